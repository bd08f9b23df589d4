#pragma once

#include "navigation/KeyHold.h"

#include <QTreeView>

#include <functional>

class QKeyEvent;

namespace quorix {

// The main window's file list (ListView1). It turns its own key and mouse events into the
// four list events of the key map and hands them to the handlers set with setHandlers (the
// main window sets ListView1KeyPress, ListView1KeyUp, ListView1Click, ListView1DblClick):
//
//  - keyPress: a key press as one character (navigation/KeyMap.h, characterCode): the
//    printable characters, and Backspace, Enter, Esc, Space and Ctrl+letter as their
//    control characters. The handler sets the character to QChar() to eat the key; the
//    tree view never sees it then. Tab and Backtab (the focus chain), keys with Alt held
//    (the window's dialog-key hook and shortcuts), keys whose text is longer than one
//    character and keys without a character go to the tree view alone.
//  - keyUp: a key release, once per physical hold of the key (KeyHoldTracker: the
//    platform's auto-repeat flag is not trusted alone; on X11 the key's physical state
//    decides). The handler sets the key to 0 to eat the release.
//  - click: every mouse button release in the rows area, before the tree view handles it.
//  - doubleClick: a double click in the rows area, before the tree view handles it.
//
// While a row's name editor is open (state() == EditingState) the key presses that reach
// the view (the editor passed them on) stay the tree view's: F2 and the editor's keys are
// never swallowed. Releases still go to keyUp, whose table keeps its commands off while
// EditingName is set.
class FileListView : public QTreeView
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void(QChar&)> keyPress;
        std::function<void(int&, Qt::KeyboardModifiers)> keyUp;
        std::function<void()> click;
        std::function<void()> doubleClick;
    };
    // The physical state of the key of an event, read when its release is handled.
    using KeyStateProbe = std::function<PhysicalKey(const QKeyEvent&)>;

    explicit FileListView(QWidget* parent = nullptr);

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // A row's name editor is open.
    bool isEditingName() const { return state() == EditingState; }

    // Where the physical key state comes from: by default the X server's key map on X11
    // (x11KeyState) and "unknown" on other platforms. Tests put a probe of their own.
    void setKeyStateProbe(KeyStateProbe probe) { m_keyState = std::move(probe); }
    static PhysicalKey x11KeyState(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void keyUp(const HeldRelease& release);

    Handlers m_handlers;
    KeyStateProbe m_keyState;
    KeyHoldTracker m_holds;
};

} // namespace quorix
