#include "platform/ui/KeyState.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>

namespace quorix::platform {

namespace {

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

KeyDown keyDownNow(quint32 nativeScanCode)
{
#if QT_CONFIG(xcb)
    const quint32 code = nativeScanCode;
    if (code == 0 || code > 255 || !qGuiApp)
        return KeyDown::Unknown;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return KeyDown::Unknown;
    const KeymapCalls& calls = keymapCalls();
    if (!calls.query || !calls.reply)
        return KeyDown::Unknown;
    // The server answers after it has handled every event it sent before: a repeat
    // release and its press are made together, so a held key reads as down here.
    xcb_connection_t* connection = x11->connection();
    KeymapReply* reply = calls.reply(connection, calls.query(connection), nullptr);
    if (!reply)
        return KeyDown::Unknown;
    const bool down = (reply->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    return down ? KeyDown::Yes : KeyDown::No;
#else
    Q_UNUSED(nativeScanCode);
    return KeyDown::Unknown;
#endif
}

} // namespace quorix::platform
