/*
 * Shows a read-only text that can be scrolled, with its own layout instead of a text document. The
 * text is split into blocks (lines, and long lines in pieces of kBlockLength), and each block is
 * laid out with QTextLayout only when first needed and then cached. A place on screen is a
 * LinePos: a block and a wrapped line within it. The top line m_top drives painting, hit-testing
 * and the scroll bar, whose value is a block number, not pixels. The selection is an anchor and a
 * caret; each method that changes them ends in notifyCursor, and cached layouts and maxTop are
 * dropped whenever the text, the width or the font changes.
 */
#include "viewer/ui/ViewerPane.h"

#include "viewer/ViewerTexts.h"
#include "viewer/ui/ViewerPaneAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace quorix {

namespace {

// lineWidth takes it off twice, and painting, positionAt and characterRect all shift x by it, so
// drawing and hit-testing stay aligned.
constexpr int kMargin = 4;            // left and right of the text, pixels
// Checked only at the start of paintEvent, which then drops every cached layout; between two
// paints the cache may grow past it.
constexpr size_t kLayoutsKept = 2048; // blocks laid out at a time, at most

} // namespace

ViewerPane::ViewerPane(QWidget* parent) : QAbstractScrollArea(parent)
{
    installViewerPaneAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // The pane takes no typed text, so no input method is needed.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Lines wrap to the viewport width, so nothing scrolls sideways; the vertical bar is always
    // there, so the width, and with it every layout, does not change with the amount of text.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Even an empty text gets one block starting at 0, so maxTop and layoutOf(last) always have a
    // block to work on.
    buildBlocks();
    updateScrollBar();
}

ViewerPane::~ViewerPane() = default;

// ---- Text and blocks ----------------------------------------------------------------------

void ViewerPane::setPlainText(QString text)
{
    // Kept so that notifyCursor can report what the new text changed.
    const int oldAnchor = m_anchor;
    const int oldCursor = m_cursor;
    m_text = std::move(text);
    buildBlocks();
    // Layouts are keyed by block number and hold pieces of the old text, so they must go before
    // anything lays out again; updateScrollBar does so through maxTop.
    dropLayouts();
    m_anchor = m_cursor = 0;
    m_preferredX = -1;
    // The view goes back to the first line, and maxTop must be found again for the new text.
    m_top = {};
    m_maxTopValid = false;
    updateScrollBar();
    viewport()->update();
    notifyCursor(oldAnchor, oldCursor);
}

void ViewerPane::clear()
{
    setPlainText(QString());
}

void ViewerPane::buildBlocks()
{
    m_starts = {}; // the blocks of a large text shown before are freed, not kept as capacity
    m_starts.push_back(0);
    const QStringView text(m_text);
    const QChar* d = text.data();
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    // Each newline starts a new block at the character after it. For example, "ab\ncd" gives
    // starts {0, 3}, and "ab\n" gives {0, 3} with an empty last block.
    while (true) {
        const qsizetype newline = text.indexOf(u'\n', lineStart);
        const qsizetype lineEnd = newline < 0 ? n : newline;
        // A long line is laid out in pieces, a surrogate pair never split.
        qsizetype piece = lineStart;
        // A line of 2·kBlockLength+5 units becomes three blocks; these cuts have no newline before
        // them, which blockEnd relies on.
        while (lineEnd - piece > kBlockLength) {
            qsizetype cut = piece + kBlockLength;
            // A high surrogate just before the cut would be split from its pair, so the cut moves
            // back one and the pair starts the next piece.
            if (d[cut - 1].isHighSurrogate())
                --cut;
            m_starts.push_back(quint32(cut));
            piece = cut;
        }
        if (newline < 0)
            break;
        lineStart = newline + 1;
        m_starts.push_back(quint32(lineStart));
    }
}

// The end leaves out a block's newline. If the next block starts right after a '\n', the block
// ends one unit earlier; after a cut inside a long line it ends where the next one starts; the
// last block ends at the end of the text. In "ab\ncd", block 0 ends at 2.
int ViewerPane::blockEnd(int block) const
{
    if (size_t(block) + 1 >= m_starts.size())
        return int(m_text.size());
    const int next = int(m_starts[size_t(block) + 1]);
    return m_text.at(next - 1) == u'\n' ? next - 1 : next;
}

// upper_bound finds the first start past the position, and the block before it holds the position;
// a newline belongs to the block before it. In "ab\ncd", position 2 gives block 0 and position 3
// gives block 1.
int ViewerPane::blockOf(int position) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), quint32(qMax(0, position)));
    return int(it - m_starts.begin()) - 1;
}

// Bounds of the whole line between newlines, not of a block or a wrapped line. The search back
// starts at position-1, so in "ab\ncd" position 3 gives start 3 and end 5.
void ViewerPane::lineBounds(int position, int* start, int* end) const
{
    position = qBound(0, position, int(m_text.size()));
    const QStringView text(m_text);
    const qsizetype before = position > 0 ? text.lastIndexOf(u'\n', position - 1) : -1;
    const qsizetype after = text.indexOf(u'\n', position);
    *start = int(before + 1);
    *end = int(after < 0 ? text.size() : after);
}

// ---- Layout -------------------------------------------------------------------------------

qreal ViewerPane::lineWidth() const
{
    // At least one pixel, so a viewport narrower than the margins still lays out.
    return qMax(1, viewport()->width() - 2 * kMargin);
}

// Lays a block out once and caches it in m_layouts; the pointer returned stays valid only until
// dropLayouts. Lines wrap at word boundaries, or anywhere inside a word too long for the width,
// and each line's y is the sum of the heights above it.
QTextLayout* ViewerPane::layoutOf(int block) const
{
    const auto found = m_layouts.find(block);
    if (found != m_layouts.end())
        return found->second.get();
    const int start = blockStart(block);
    auto layout = std::make_unique<QTextLayout>(m_text.mid(start, blockEnd(block) - start), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A tab stop every eight spaces of the current font.
    option.setTabStopDistance(8 * fontMetrics().horizontalAdvance(u' '));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    const qreal width = lineWidth();
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    QTextLayout* made = layout.get();
    m_layouts.emplace(block, std::move(layout));
    return made;
}

// Called only where no layout pointer is held.
void ViewerPane::dropLayouts() const
{
    // Every cached QTextLayout, and each QTextLine taken from one, becomes invalid here.
    m_layouts.clear();
}

QTextLine ViewerPane::lineAt(LinePos pos) const
{
    return layoutOf(pos.block)->lineAt(pos.line);
}

ViewerPane::LinePos ViewerPane::lineOf(int position) const
{
    const int block = blockOf(position);
    // The offset is relative to the block; a position Qt places on no line falls back to the
    // block's first line.
    const QTextLine line = layoutOf(block)->lineForTextPosition(position - blockStart(block));
    return {block, line.isValid() ? line.lineNumber() : 0};
}

bool ViewerPane::nextLine(LinePos* pos) const
{
    if (pos->line + 1 < layoutOf(pos->block)->lineCount()) {
        ++pos->line;
        return true;
    }
    if (pos->block + 1 >= blockCount())
        return false;
    *pos = {pos->block + 1, 0};
    return true;
}

bool ViewerPane::previousLine(LinePos* pos) const
{
    if (pos->line > 0) {
        --pos->line;
        return true;
    }
    if (pos->block == 0)
        return false;
    // Stepping back into a block lays that block out to learn its last line.
    const int block = pos->block - 1;
    *pos = {block, layoutOf(block)->lineCount() - 1};
    return true;
}

qreal ViewerPane::lineHeight(LinePos pos) const
{
    return lineAt(pos).height();
}

// The top line that shows the end of the text at the bottom of the viewport.
ViewerPane::LinePos ViewerPane::maxTop() const
{
    // Cached until the text, the size or the font changes. It walks back from the last line while
    // the heights still fit: with a 100 px viewport and 20 px lines it keeps five lines, and the
    // top is the fifth line from the end.
    if (m_maxTopValid)
        return m_maxTop;
    const qreal height = viewport()->height();
    const int last = blockCount() - 1;
    LinePos pos{last, layoutOf(last)->lineCount() - 1};
    qreal used = lineHeight(pos);
    while (true) {
        LinePos before = pos;
        if (!previousLine(&before))
            break;
        const qreal h = lineHeight(before);
        if (used + h > height)
            break;
        used += h;
        pos = before;
    }
    m_maxTop = pos;
    m_maxTopValid = true;
    return m_maxTop;
}

// Walks from m_top, adding heights, until it reaches pos or the bottom of the viewport; false when
// pos is before m_top or starts at or below the bottom.
bool ViewerPane::lineY(LinePos pos, qreal* y) const
{
    if (pos < m_top)
        return false;
    const qreal height = viewport()->height();
    LinePos at = m_top;
    qreal top = 0;
    while (top < height) {
        if (at == pos) {
            *y = top;
            return true;
        }
        top += lineHeight(at);
        if (!nextLine(&at))
            return false;
    }
    return false;
}

// Uses the font's line spacing rather than the real layout heights, so it is an estimate; at least
// 1. A 100 px viewport with 16 px spacing gives 6.
int ViewerPane::visibleLineCount() const
{
    const int lineHeight = qMax(1, fontMetrics().lineSpacing());
    return qMax(1, viewport()->height() / lineHeight);
}

// ---- Scrolling ----------------------------------------------------------------------------

void ViewerPane::setTop(LinePos top)
{
    // Never past maxTop, so the end of the text is never scrolled above the bottom of the view.
    const LinePos most = maxTop();
    if (most < top)
        top = most;
    // Bounds the block and the line, as a scroll-bar value or a line number from a different
    // wrapping may no longer exist.
    top.block = qBound(0, top.block, blockCount() - 1);
    top.line = qBound(0, top.line, layoutOf(top.block)->lineCount() - 1);
    m_top = top;
    m_settingBar = true;
    verticalScrollBar()->setValue(m_top.block);
    m_settingBar = false;
    viewport()->update();
}

// Stops at either end of the text; any lines left over are dropped.
void ViewerPane::scrollByLines(int lines)
{
    LinePos top = m_top;
    for (; lines > 0 && nextLine(&top); --lines) {
    }
    for (; lines < 0 && previousLine(&top); ++lines) {
    }
    setTop(top);
}

void ViewerPane::updateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    m_settingBar = true;
    // The bar counts blocks, up to the block of maxTop.
    bar->setRange(0, maxTop().block);
    bar->setSingleStep(1);
    bar->setPageStep(visibleLineCount());
    bar->setValue(m_top.block);
    m_settingBar = false;
}

// A value the user sets always maps to the first line of that block.
void ViewerPane::scrollContentsBy(int, int)
{
    if (m_settingBar)
        return;
    // The user moved the scroll bar: its value is the top block.
    setTop({verticalScrollBar()->value(), 0});
}

void ViewerPane::scrollLineToTop(int position)
{
    setTop(lineOf(qBound(0, position, int(m_text.size()))));
}

// Three cases: a caret above the view becomes the top line; a caret line fully inside the view
// leaves it alone; otherwise the view scrolls so the caret's line is the last one fully shown.
void ViewerPane::ensureCursorVisible()
{
    const LinePos caret = lineOf(m_cursor);
    qreal y = 0;
    if (caret < m_top) {
        setTop(caret);
        return;
    }
    // A caret line only partly visible at the bottom counts as hidden.
    if (lineY(caret, &y) && y + lineHeight(caret) <= viewport()->height())
        return;
    // The caret's line becomes the last one shown.
    LinePos top = caret;
    qreal used = lineHeight(caret);
    while (true) {
        LinePos before = top;
        if (!previousLine(&before))
            break;
        const qreal h = lineHeight(before);
        if (used + h > viewport()->height())
            break;
        used += h;
        top = before;
    }
    setTop(top);
}

int ViewerPane::firstVisiblePosition() const
{
    return blockStart(m_top.block) + lineAt(m_top).textStart();
}

// ---- Selection ----------------------------------------------------------------------------

QString ViewerPane::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

// The anchor goes at start and the caret at start+length, both bounded by the text;
// setSelection(10, 5) on a 12-character text selects 10..12. The remembered column is cleared, so
// the next Up or Down measures from the new caret.
void ViewerPane::setSelection(int start, int length)
{
    const int oldAnchor = m_anchor;
    const int oldCursor = m_cursor;
    const int size = int(m_text.size());
    m_anchor = qBound(0, start, size);
    m_cursor = qBound(0, start + length, size);
    m_preferredX = -1;
    viewport()->update();
    notifyCursor(oldAnchor, oldCursor);
}

void ViewerPane::setCursorPosition(int position)
{
    moveCursor(position, false);
}

void ViewerPane::selectAll()
{
    setSelection(0, int(m_text.size()));
}

void ViewerPane::copy() const
{
    // With nothing selected, the clipboard is left as it was.
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

// keepAnchor extends the selection, as for Shift or a drag; without it, the selection collapses
// onto the caret.
void ViewerPane::moveCursor(int position, bool keepAnchor)
{
    const int oldAnchor = m_anchor;
    const int oldCursor = m_cursor;
    m_cursor = qBound(0, position, int(m_text.size()));
    if (!keepAnchor)
        m_anchor = m_cursor;
    viewport()->update();
    notifyCursor(oldAnchor, oldCursor);
}

void ViewerPane::notifyCursor(int oldAnchor, int oldCursor)
{
    // The ranges are compared without regard to direction, so swapping the anchor and the caret
    // over the same range emits nothing; the caret event goes out only when the caret itself
    // moved.
    const bool selectionMoved = qMin(oldAnchor, oldCursor) != selectionStart() ||
                                qMax(oldAnchor, oldCursor) != selectionEnd();
    if (QAccessible::isActive()) {
        if (oldCursor != m_cursor) {
            QAccessibleTextCursorEvent event(this, m_cursor);
            QAccessible::updateAccessibility(&event);
        }
        if (selectionMoved) {
            QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
            QAccessible::updateAccessibility(&event);
        }
    }
    if (selectionMoved)
        emit selectionChanged();
}

// Moves the caret by screen lines, keeping its column; returns the new position.
int ViewerPane::verticalMove(int lines)
{
    LinePos pos = lineOf(m_cursor);
    const int start = blockStart(pos.block);
    // The caret's x is taken only once for a run of vertical moves, so moving over a short line
    // does not lose the column.
    if (m_preferredX < 0)
        m_preferredX = lineAt(pos).cursorToX(m_cursor - start);
    for (; lines > 0 && nextLine(&pos); --lines) {
    }
    for (; lines < 0 && previousLine(&pos); ++lines) {
    }
    // If the text ended before all the lines were moved, the caret lands on the first or last line
    // at that column.
    return blockStart(pos.block) + lineAt(pos).xToCursor(m_preferredX);
}

// ---- Events -------------------------------------------------------------------------------

void ViewerPane::paintEvent(QPaintEvent*)
{
    // The start of a paint is a place where no layout pointer is held, so the cache can be emptied
    // here.
    if (m_layouts.size() > kLayoutsKept)
        dropLayouts();
    QPainter painter(viewport());
    const QPalette& pal = palette();
    painter.setPen(pal.color(QPalette::Text));
    const qreal height = viewport()->height();
    const int selStart = selectionStart();
    const int selEnd = selectionEnd();
    // The caret is drawn only with focus and no selection; the focus events repaint so that it
    // appears and disappears.
    const bool caret = hasFocus() && !hasSelection();
    int block = m_top.block;
    // Starts above the viewport by the top line's offset within its block, so m_top's line is
    // drawn at y 0.
    qreal y = -layoutOf(block)->lineAt(m_top.line).y();
    while (block < blockCount() && y < height) {
        QTextLayout* layout = layoutOf(block);
        const int start = blockStart(block);
        const int end = blockEnd(block);
        QList<QTextLayout::FormatRange> selections;
        // The selection is cut to the block and given in offsets within it: a selection from 5 to
        // 20 over a block from 10 to 15 gives start 0 and length 5.
        if (selStart < selEnd && selStart <= end && selEnd > start) {
            QTextLayout::FormatRange range;
            range.start = qMax(selStart, start) - start;
            range.length = qMin(selEnd, end) - start - range.start;
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections.append(range);
        }
        const QPointF origin(kMargin, y);
        layout->draw(&painter, origin, selections);
        // At a cut inside a long line, one position is both the end of one block and the start of
        // the next; blockOf picks the later block, so the caret is drawn once.
        if (caret && m_cursor >= start && m_cursor <= end && blockOf(m_cursor) == block)
            layout->drawCursor(&painter, origin, m_cursor - start, 1);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        // Moves down by the block's full height, the bottom of its last line.
        y += last.y() + last.height();
        ++block;
    }
}

// A new width wraps every block again, so layouts and maxTop go, and the old line number means
// nothing; setTop then bounds the top against the new maxTop.
void ViewerPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    dropLayouts();
    m_maxTopValid = false;
    m_top.line = 0;
    updateScrollBar();
    setTop(m_top);
}

void ViewerPane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font changes every line's size, so it is handled as a resize, but the view is not
    // bounded again.
    if (event->type() == QEvent::FontChange) {
        dropLayouts();
        m_maxTopValid = false;
        m_top.line = 0;
        updateScrollBar();
    }
}

void ViewerPane::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Insert copies as well as the platform's copy keys.
    if (event->matches(QKeySequence::Copy) ||
        (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Alt, Meta and other keys combined with them are ignored, so they pass to the parent and its
    // shortcuts.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier)) {
        event->ignore();
        return;
    }
    const int size = int(m_text.size());
    int to = m_cursor;
    bool keepColumn = false;
    switch (event->key()) {
    case Qt::Key_Left:
        // Steps over a whole surrogate pair: a caret at 6, with the pair at 4 and 5, goes to 4.
        // moveCursor keeps the result within the text.
        to = m_cursor - (m_cursor >= 2 && m_text.at(m_cursor - 1).isLowSurrogate() &&
                                 m_text.at(m_cursor - 2).isHighSurrogate()
                             ? 2
                             : 1);
        break;
    case Qt::Key_Right:
        to = m_cursor + (m_cursor + 1 < size && m_text.at(m_cursor).isHighSurrogate() &&
                                 m_text.at(m_cursor + 1).isLowSurrogate()
                             ? 2
                             : 1);
        break;
    case Qt::Key_Up:
        // Ctrl+Up and Ctrl+Down scroll one line and leave the caret where it is.
        if (ctrl) {
            scrollByLines(-1);
            return;
        }
        to = verticalMove(-1);
        keepColumn = true;
        break;
    case Qt::Key_Down:
        if (ctrl) {
            scrollByLines(1);
            return;
        }
        to = verticalMove(1);
        keepColumn = true;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // One line less than fits, so one line stays in view; the caret and the view move by the
        // same number of lines.
        const int page = qMax(1, visibleLineCount() - 1);
        const int lines = event->key() == Qt::Key_PageUp ? -page : page;
        to = verticalMove(lines);
        keepColumn = true;
        scrollByLines(lines);
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
        if (ctrl) {
            // Ctrl+Home and Ctrl+End go to the start and end of the whole text, not of the line.
            to = event->key() == Qt::Key_Home ? 0 : size;
            break;
        }
        const LinePos pos = lineOf(m_cursor);
        const QTextLine line = lineAt(pos);
        const int start = blockStart(pos.block) + line.textStart();
        if (event->key() == Qt::Key_Home) {
            to = start;
        } else {
            to = start + line.textLength();
            // A wrapped line ends before the space it broke at.
            const bool lastLine = pos.line + 1 == layoutOf(pos.block)->lineCount();
            if (!lastLine && to > start && m_text.at(to - 1).isSpace())
                --to;
        }
        break;
    }
    default:
        event->ignore();
        return;
    }
    // Up, Down and the page keys keep the column for the next vertical move; any other key clears
    // it.
    const qreal column = m_preferredX;
    moveCursor(to, shift);
    if (keepColumn)
        m_preferredX = column;
    else
        m_preferredX = -1;
    ensureCursorVisible();
}

void ViewerPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The left button starts a drag; with Shift it extends the selection instead of starting a new
    // one.
    m_dragging = true;
    m_preferredX = -1;
    moveCursor(positionAt(event->position().toPoint()),
               event->modifiers().testFlag(Qt::ShiftModifier));
}

void ViewerPane::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Outside the viewport, each move event scrolls one line, so the drag scrolls only while the
    // mouse moves.
    if (at.y() < 0)
        scrollByLines(-1);
    else if (at.y() > viewport()->height())
        scrollByLines(1);
    moveCursor(positionAt(at), true);
}

void ViewerPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        QClipboard* clipboard = QApplication::clipboard();
        // Where the platform has a primary selection, the selection made by dragging is put there.
        if (hasSelection() && clipboard->supportsSelection())
            clipboard->setText(selectedText(), QClipboard::Selection);
    }
}

void ViewerPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Finds the word around the point within its block. In "foo bar", offset 1 selects "foo";
    // offset 4 sits on a boundary, so the start and end are both 4, and the word starting there,
    // "bar", is taken.
    const int at = positionAt(event->position().toPoint());
    const int block = blockOf(at);
    const int start = blockStart(block);
    const QString text = m_text.mid(start, blockEnd(block) - start);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(qBound(0, at - start, int(text.size())));
    const int wordEnd =
        finder.isAtBoundary() ? int(finder.position()) : int(finder.toNextBoundary());
    finder.setPosition(qBound(0, at - start, int(text.size())));
    int wordStart =
        finder.isAtBoundary() ? int(finder.position()) : int(finder.toPreviousBoundary());
    int end = wordEnd;
    if (wordStart == wordEnd) {
        finder.setPosition(wordStart);
        end = int(finder.toNextBoundary());
    }
    // A boundary search that runs off the text gives -1, and then nothing is selected.
    if (wordStart < 0 || end < 0)
        return;
    setSelection(start + wordStart, end - wordStart);
}

void ViewerPane::wheelEvent(QWheelEvent* event)
{
    // One notch of 120 times three scroll lines gives three lines; the remainder is kept, so small
    // steps from fine-grained wheels add up. A positive y scrolls up.
    m_wheelRemainder += event->angleDelta().y() * QApplication::wheelScrollLines();
    const int lines = m_wheelRemainder / 120;
    m_wheelRemainder -= lines * 120;
    if (lines != 0)
        scrollByLines(-lines);
    event->accept();
}

void ViewerPane::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ViewerPane::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ViewerPane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // Copy can be chosen only with a selection, and Select All only when there is text.
    QAction* copyAction = menu.addAction(viewertexts::kCopy, this, [this] { copy(); });
    copyAction->setEnabled(hasSelection());
    QAction* allAction = menu.addAction(viewertexts::kSelectAll, this, [this] { selectAll(); });
    allAction->setEnabled(!m_text.isEmpty());
    menu.exec(event->globalPos());
}

// ---- Geometry -----------------------------------------------------------------------------

int ViewerPane::positionAt(QPoint point) const
{
    // Walks down from m_top to the line under y; a point above the viewport maps to the top line.
    // Below the last line shown, it stays on that line, but below the end of the text it gives the
    // end.
    const qreal height = viewport()->height();
    LinePos at = m_top;
    qreal top = 0;
    if (point.y() >= 0) {
        while (true) {
            const qreal h = lineHeight(at);
            if (point.y() < top + h)
                break;
            LinePos next = at;
            if (top + h >= height || !nextLine(&next)) {
                // Below the last line shown: its end, or the end of the text.
                if (!nextLine(&next))
                    return int(m_text.size());
                break;
            }
            top += h;
            at = next;
        }
    }
    const QTextLine line = lineAt(at);
    // xToCursor places the point at the nearest cursor position on the line, with the margin taken
    // off.
    return blockStart(at.block) + line.xToCursor(point.x() - kMargin);
}

QRect ViewerPane::characterRect(int position) const
{
    // An empty rectangle for a position outside the text or on a line not shown.
    if (position < 0 || position > m_text.size())
        return {};
    const LinePos pos = lineOf(position);
    qreal y = 0;
    if (!lineY(pos, &y))
        return {};
    const QTextLine line = lineAt(pos);
    const int inBlock = position - blockStart(pos.block);
    const qreal x = line.cursorToX(inBlock);
    // At the end of a line there is no next character, so the average character width stands in;
    // the width is at least one pixel.
    qreal right = x + fontMetrics().averageCharWidth();
    if (inBlock < line.textStart() + line.textLength())
        right = line.cursorToX(inBlock + 1);
    return QRectF(kMargin + x, y, qMax<qreal>(1, right - x), line.height()).toAlignedRect();
}

} // namespace quorix
