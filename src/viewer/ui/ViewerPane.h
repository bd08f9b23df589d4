#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

class QTextLayout;
class QTextLine;

namespace quorix {

// The viewer's read-only text pane. It holds one text and an offset per block (a line of
// the text, or a piece of at most kBlockLength characters of a longer line) and lays out
// only the blocks it draws, so a text of millions of lines costs little more than its
// characters. Word wrap, a vertical scroll bar, a caret, selection with the mouse and the
// keyboard, copy; the accessibility bus reads the text through ViewerPaneAccessible.
//
// Positions are offsets into text(). The scroll bar counts blocks; the top of the view is a
// screen line of a block, so wheel and arrow keys move through wrapped lines one by one.
class ViewerPane : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kBlockLength = 4096;

    explicit ViewerPane(QWidget* parent = nullptr);
    ~ViewerPane() override;

    void setPlainText(QString text);
    void clear();
    const QString& text() const { return m_text; }
    bool isReadOnly() const { return true; }
    int blockCount() const { return int(m_starts.size()); }

    int cursorPosition() const { return m_cursor; }
    int selectionStart() const { return qMin(m_anchor, m_cursor); }
    int selectionEnd() const { return qMax(m_anchor, m_cursor); }
    bool hasSelection() const { return m_anchor != m_cursor; }
    QString selectedText() const;
    // Selects [start, start + length) with the caret at its end.
    void setSelection(int start, int length);
    void setCursorPosition(int position);
    void selectAll();
    void copy() const;

    // Scrolls so that the screen line holding position is the first one shown (as far as
    // the end of the text allows).
    void scrollLineToTop(int position);
    // Scrolls as little as needed to show the caret.
    void ensureCursorVisible();
    // Position of the first character of the first screen line shown.
    int firstVisiblePosition() const;

    // Viewport coordinates of a character; empty when it is not on screen.
    QRect characterRect(int position) const;
    // Position nearest to a point of the viewport.
    int positionAt(QPoint point) const;
    // Start and end (before its line end) of the text line holding position.
    void lineBounds(int position, int* start, int* end) const;

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A screen line: the block and the line of its layout.
    struct LinePos
    {
        int block = 0;
        int line = 0;
        bool operator==(const LinePos&) const = default;
        bool operator<(const LinePos& o) const
        {
            return block < o.block || (block == o.block && line < o.line);
        }
    };

    void buildBlocks();
    int blockStart(int block) const { return int(m_starts[size_t(block)]); }
    int blockEnd(int block) const; // before the block's line end
    int blockOf(int position) const;
    QTextLayout* layoutOf(int block) const;
    void dropLayouts() const;
    QTextLine lineAt(LinePos pos) const;
    LinePos lineOf(int position) const;
    bool nextLine(LinePos* pos) const;
    bool previousLine(LinePos* pos) const;
    qreal lineHeight(LinePos pos) const;
    qreal lineWidth() const;
    LinePos maxTop() const;
    // y of a screen line relative to the top of the viewport, when it is on screen.
    bool lineY(LinePos pos, qreal* y) const;
    int visibleLineCount() const;

    void setTop(LinePos top);
    void scrollByLines(int lines);
    void updateScrollBar();
    void moveCursor(int position, bool keepAnchor);
    int verticalMove(int lines);
    void notifyCursor(int oldAnchor, int oldCursor);

    QString m_text;
    std::vector<quint32> m_starts; // first position of each block
    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> m_layouts;
    mutable LinePos m_maxTop;
    mutable bool m_maxTopValid = false;
    LinePos m_top;
    int m_anchor = 0;
    int m_cursor = 0;
    qreal m_preferredX = -1; // caret column kept by Up/Down
    int m_wheelRemainder = 0;
    bool m_dragging = false;
    bool m_settingBar = false;
};

} // namespace quorix
