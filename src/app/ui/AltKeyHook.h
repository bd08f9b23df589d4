#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace quorix {

// The window-wide part of the main window's key handling, and nothing else: every key
// pressed in one top-level window while Alt is held (Alt itself included), whichever of its
// controls has the focus, goes to one function, once, before the focused control sees it.
// The function cannot eat the key: the event goes on to the focused control afterwards
// (the hook always passes the notification on to the default handling).
//
// How: an event filter on the window's QWindow, which the window system's key events pass
// on their way to the focus widget. So:
//  - a key that is a shortcut in force (Alt+A .. Alt+Z while enabled) is taken by the
//    shortcut first and never reaches the function;
//  - keys of other top-level windows (dialogs, the drop-down lists of combo boxes, pop-up
//    menus) never reach it;
//  - a key sent straight to a widget (QTest::keyClick(widget, ...)) bypasses the window:
//    tests send keys to the window, QTest::keyClick(window->windowHandle(), ...), as the
//    window system does.
// The filter attaches itself whenever the window is shown (its QWindow exists from then).
class AltKeyHook : public QObject
{
public:
    AltKeyHook(QWidget* window, std::function<void(QKeyEvent*)> hook);

    // True for the keys the hook receives: Alt held, or the Alt key itself.
    static bool isAltKey(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();

    QWidget* m_window;
    QPointer<QObject> m_attachedTo;
    std::function<void(QKeyEvent*)> m_hook;
};

} // namespace quorix
