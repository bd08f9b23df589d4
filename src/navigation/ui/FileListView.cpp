#include "navigation/ui/FileListView.h"

#include "navigation/KeyMap.h"
#include "platform/ui/KeyState.h"

#include <QKeyEvent>

namespace quorix {

namespace {

// The key of an event as the hold tracker knows it: its scan code (X11 key code) where
// the platform gives one, else the toolkit's key code.
int holdKey(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    return scanCode != 0 ? int(scanCode) : event.key();
}

} // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent), m_keyState(&x11KeyState) {}

PhysicalKey FileListView::x11KeyState(const QKeyEvent& event)
{
    switch (platform::keyDownNow(event.nativeScanCode())) {
    case platform::KeyDown::Yes:
        return PhysicalKey::Down;
    case platform::KeyDown::No:
        return PhysicalKey::Up;
    case platform::KeyDown::Unknown:
        break;
    }
    return PhysicalKey::Unknown;
}

void FileListView::keyUp(const HeldRelease& release)
{
    if (!m_handlers.keyUp)
        return;
    int key = release.key;
    m_handlers.keyUp(key, Qt::KeyboardModifiers(release.modifiers));
}

void FileListView::keyPressEvent(QKeyEvent* event)
{
    // A release held back from an earlier hold of this key may turn out to be due now.
    if (const std::optional<HeldRelease> due =
            m_holds.press(holdKey(*event), event->isAutoRepeat(), qint64(event->timestamp())))
        keyUp(*due);

    const QString text = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Tab moves the focus before any character is made of it (QWidget::event does that
    // before this handler); Alt keys belong to the window's hook and shortcuts.
    if (isEditingName() || !m_handlers.keyPress || text.size() > 1 ||
        modifiers.testFlag(Qt::AltModifier) || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Backtab) {
        QTreeView::keyPressEvent(event);
        return;
    }
    // Ctrl+H, Ctrl+M, Ctrl+[ ... become their control characters (navigation/KeyMap).
    const int code =
        characterCode(event->key(), modifiers, text.isEmpty() ? QChar() : text.front());
    if (code == 0) {
        QTreeView::keyPressEvent(event);
        return;
    }
    QChar typed{char16_t(code)};
    m_handlers.keyPress(typed);
    if (typed.isNull()) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FileListView::keyReleaseEvent(QKeyEvent* event)
{
    const PhysicalKey physical = m_keyState ? m_keyState(*event) : PhysicalKey::Unknown;
    const std::optional<HeldRelease> due =
        m_holds.release(holdKey(*event), event->isAutoRepeat(), qint64(event->timestamp()),
                        physical, HeldRelease{event->key(), int(event->modifiers())});
    if (due && m_handlers.keyUp) {
        int key = due->key;
        m_handlers.keyUp(key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTreeView::keyReleaseEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_handlers.click)
        m_handlers.click();
    QTreeView::mouseReleaseEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_handlers.doubleClick)
        m_handlers.doubleClick();
    QTreeView::mouseDoubleClickEvent(event);
}

void FileListView::focusOutEvent(QFocusEvent* event)
{
    // The releases of keys held now go to the control that has the focus.
    m_holds.reset();
    QTreeView::focusOutEvent(event);
}

} // namespace quorix
