#include "navigation/ui/FileListView.h"

#include "navigation/KeyMap.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibrary>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>

namespace quorix {

namespace {

// The key of an event as the hold tracker knows it: its scan code (X11 key code) where
// the platform gives one, else the toolkit's key code.
int holdKey(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    return scanCode != 0 ? int(scanCode) : event.key();
}

#if QT_CONFIG(xcb)
// QueryKeymap of the X protocol, taken from the libxcb the xcb platform plugin has already
// loaded (the build needs no X headers or libraries of its own).
struct KeymapCookie
{
    unsigned int sequence;
};
struct KeymapReply
{
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint8_t keys[32]; // one bit per key code, set while the key is down
};
using QueryKeymap = KeymapCookie (*)(xcb_connection_t*);
using QueryKeymapReply = KeymapReply* (*)(xcb_connection_t*, KeymapCookie, void** error);

struct KeymapCalls
{
    QueryKeymap query = nullptr;
    QueryKeymapReply reply = nullptr;
};

const KeymapCalls& keymapCalls()
{
    static const KeymapCalls calls = [] {
        KeymapCalls c;
        QLibrary xcb(QStringLiteral("xcb"), 1);
        c.query = reinterpret_cast<QueryKeymap>(xcb.resolve("xcb_query_keymap"));
        c.reply = reinterpret_cast<QueryKeymapReply>(xcb.resolve("xcb_query_keymap_reply"));
        return c;
    }();
    return calls;
}
#endif

} // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent), m_keyState(&x11KeyState) {}

PhysicalKey FileListView::x11KeyState(const QKeyEvent& event)
{
#if QT_CONFIG(xcb)
    const quint32 code = event.nativeScanCode();
    if (code == 0 || code > 255 || !qGuiApp)
        return PhysicalKey::Unknown;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return PhysicalKey::Unknown;
    const KeymapCalls& calls = keymapCalls();
    if (!calls.query || !calls.reply)
        return PhysicalKey::Unknown;
    // The server answers after it has handled every event it sent before: a repeat
    // release and its press are made together, so a held key reads as down here.
    xcb_connection_t* connection = x11->connection();
    KeymapReply* reply = calls.reply(connection, calls.query(connection), nullptr);
    if (!reply)
        return PhysicalKey::Unknown;
    const bool down = (reply->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    return down ? PhysicalKey::Down : PhysicalKey::Up;
#else
    Q_UNUSED(event);
    return PhysicalKey::Unknown;
#endif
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
