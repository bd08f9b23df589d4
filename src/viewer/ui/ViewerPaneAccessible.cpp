/*
 * Gives the accessibility bus a text-field view of a ViewerPane: a factory registered once with Qt
 * builds a ViewerPaneAccessible for each pane, and every query is answered by asking the pane for
 * its text, caret, selection, line bounds and character geometry. Offsets are the pane's text
 * positions. Selection index 0 is the only selection. Line boundaries come from the pane's
 * lineBounds and include the line end. Other boundary kinds fall back to Qt's default helpers.
 */
#include "viewer/ui/ViewerPaneAccessible.h"

#include "viewer/ui/ViewerPane.h"

#include <QWidget>

namespace quorix {

namespace {

QAccessibleInterface* viewerPaneFactory(const QString& className, QObject* object)
{
    // Qt passes the class name from the object's meta-object, which carries the namespace.
    if (className == QLatin1String("quorix::ViewerPane") && object && object->isWidgetType())
        return new ViewerPaneAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installViewerPaneAccessibility()
{
    // A function-local static runs its initializer once, even with concurrent calls, so the
    // factory is never installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(viewerPaneFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ViewerPaneAccessible::ViewerPaneAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::EditableText)
{
}

ViewerPane* ViewerPaneAccessible::pane() const
{
    // The factory only builds this object for a ViewerPane, which is what makes the static_cast
    // valid.
    return static_cast<ViewerPane*>(widget());
}

void* ViewerPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The static_cast shifts the pointer to the QAccessibleTextInterface base, which sits at a
    // different address under multiple inheritance.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ViewerPaneAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString ViewerPaneAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return pane()->text();
    return QAccessibleWidget::text(type);
}

void ViewerPaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // The outputs are zeroed first, so any other index, or a pane with no selection, reports the
    // range 0 to 0.
    if (selectionIndex == 0 && pane()->hasSelection()) {
        *startOffset = pane()->selectionStart();
        *endOffset = pane()->selectionEnd();
    }
}

int ViewerPaneAccessible::selectionCount() const
{
    return pane()->hasSelection() ? 1 : 0;
}

void ViewerPaneAccessible::addSelection(int startOffset, int endOffset)
{
    // There is never more than one selection, so adding one replaces the existing one.
    setSelection(0, startOffset, endOffset);
}

void ViewerPaneAccessible::removeSelection(int selectionIndex)
{
    // Sets the caret to where it already is, leaving it in place.
    if (selectionIndex == 0)
        pane()->setCursorPosition(pane()->cursorPosition());
}

void ViewerPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The pane takes a start and a length, so the end offset is turned into a length.
    if (selectionIndex == 0)
        pane()->setSelection(startOffset, endOffset - startOffset);
}

int ViewerPaneAccessible::cursorPosition() const
{
    return pane()->cursorPosition();
}

void ViewerPaneAccessible::setCursorPosition(int position)
{
    pane()->setCursorPosition(position);
    // Also scrolls, so the caret the reader moved to is on screen.
    pane()->ensureCursorVisible();
}

QString ViewerPaneAccessible::text(int startOffset, int endOffset) const
{
    const QString& all = pane()->text();
    startOffset = qBound(0, startOffset, int(all.size()));
    // A negative end means up to the end of the text. For example, with 10 characters, text(3, -1)
    // returns the last 7 characters.
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

// Lines are answered from the pane's own line ends; other boundaries from the default
// helpers, which look at the whole text.
QString ViewerPaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                               int* startOffset, int* endOffset) const
{
    if (type != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
    int start = 0;
    int end = 0;
    pane()->lineBounds(offset, &start, &end);
    // The line holding offset starts the text, so there is no line before it.
    if (start == 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // start - 1 is the previous line's line end, which belongs to that line. For example, in
    // "ab\ncd" at offset 4, the line starts at 3; lineBounds(2) gives 0 and 2, the end becomes 3,
    // and the result is "ab\n".
    pane()->lineBounds(start - 1, startOffset, endOffset);
    *endOffset = start;
    return text(*startOffset, *endOffset);
}

QString ViewerPaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                              int* startOffset, int* endOffset) const
{
    if (type != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
    int start = 0;
    int end = 0;
    pane()->lineBounds(offset, &start, &end);
    // end is at or past the text's length only on the last line, so there is no line after it.
    if (end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // end + 1 steps past this line's line end. In "ab\ncd" from offset 0, end is 2, lineBounds(3)
    // gives 3 and 5, and 5 equals the length, so "cd" is returned without a line end.
    pane()->lineBounds(end + 1, startOffset, endOffset);
    if (*endOffset < characterCount())
        ++*endOffset; // the line end belongs to its line
    return text(*startOffset, *endOffset);
}

QString ViewerPaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                           int* startOffset, int* endOffset) const
{
    if (type != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
    pane()->lineBounds(offset, startOffset, endOffset);
    // A line ends with its line end character unless it is the last line of the text.
    if (*endOffset < characterCount())
        ++*endOffset;
    return text(*startOffset, *endOffset);
}

int ViewerPaneAccessible::characterCount() const
{
    return int(pane()->text().size());
}

QRect ViewerPaneAccessible::characterRect(int offset) const
{
    const QRect r = pane()->characterRect(offset);
    // The pane returns an empty rectangle for characters that are off screen.
    if (r.isEmpty())
        return {};
    QWidget* viewport = pane()->viewport();
    // Assistive tools expect screen coordinates, while the pane works in viewport coordinates.
    return QRect(viewport->mapToGlobal(r.topLeft()), r.size());
}

int ViewerPaneAccessible::offsetAtPoint(const QPoint& point) const
{
    QWidget* viewport = pane()->viewport();
    const QPoint local = viewport->mapFromGlobal(point);
    // Points outside the viewport, including the scroll bar and frame, have no offset.
    if (!viewport->rect().contains(local))
        return -1;
    return pane()->positionAt(local);
}

void ViewerPaneAccessible::scrollToSubstring(int startIndex, int)
{
    // endIndex is not used; bringing the start to view is done by moving the caret there.
    pane()->setCursorPosition(startIndex);
    pane()->ensureCursorVisible();
}

QString ViewerPaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    // No text attributes are reported; the range is left empty at offset.
    return {};
}

} // namespace quorix
