#pragma once

// The window system's side of the keyboard: what the toolkit's key events do not say.

#include <QtGlobal>

namespace quorix::platform {

enum class KeyDown {
    Unknown, // the window system cannot tell (no X11 server, no native key code)
    Yes,
    No,
};

// Whether the key of that native scan code (the X11 key code of a key event) is physically
// down now: on X11 the server's key map (QueryKeymap, asked on the toolkit's own
// connection); Unknown on other window systems.
KeyDown keyDownNow(quint32 nativeScanCode);

} // namespace quorix::platform
