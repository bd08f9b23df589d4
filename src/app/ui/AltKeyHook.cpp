/*
 * Watches the widget for its Show event and the widget's QWindow for key presses, calling the hook
 * for Alt keys. attach moves the key filter to a new QWindow when the handle changes; QPointer
 * lets a destroyed handle read as null.
 */
#include "app/ui/AltKeyHook.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quorix {

AltKeyHook::AltKeyHook(QWidget* window, std::function<void(QKeyEvent*)> hook)
    : QObject(window), m_window(window), m_hook(std::move(hook))
{
    // The window's own show event says when its QWindow exists (again).
    m_window->installEventFilter(this);
    attach();
}

bool AltKeyHook::isAltKey(const QKeyEvent& event)
{
    return event.modifiers().testFlag(Qt::AltModifier) || event.key() == Qt::Key_Alt;
}

void AltKeyHook::attach()
{
    QWindow* handle = m_window->windowHandle();
    // Before the first show there is no handle, and a handle already watched is not filtered
    // twice.
    if (!handle || handle == m_attachedTo)
        return;
    if (m_attachedTo)
        m_attachedTo->removeEventFilter(this);
    handle->installEventFilter(this);
    m_attachedTo = handle;
}

bool AltKeyHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            attach();
        // Returning false everywhere lets every event go on to its normal handling.
        return false;
    }
    if (watched == m_attachedTo && event->type() == QEvent::KeyPress && m_hook) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isAltKey(*key))
            m_hook(key);
    }
    return false;
}

} // namespace quorix
