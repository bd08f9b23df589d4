#include "fileops/ui/InputBlock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quorix {

InputBlock::InputBlock(QWidget* window) : m_window(window)
{
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!m_window || !widget || widget->window() != m_window)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the key is not taken as a shortcut (Alt+A ...) and comes as a key
        // press, which is eaten below.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        event->ignore();
        return true;
    default:
        return false;
    }
}

} // namespace quorix
