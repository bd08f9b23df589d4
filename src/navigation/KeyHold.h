#pragma once

// One physical hold of a key, one key release for the list: holding the left
// arrow down goes up one level only, when the key is released.
//
// While a key is held the window system repeats it as release/press pairs. The toolkit is
// meant to flag those as auto-repeat, but on X11 it flags a release only when the matching
// press is already queued, so some (under Xvfb: all) repeat releases arrive as real ones.
// The tracker therefore asks one more witness: the key's physical state at the moment the
// release is handled (on X11 the server's key map, which shows a repeated key as down).
//
// Rules, per key:
//  - A release flagged auto-repeat never ends a hold.
//  - A release while the key is physically down is held back: a repeat release, unless
//    the next press of the key comes later than a repeat pair would (more than
//    kRepeatPairGapMs after it): then the user had let go and pressed again, and the
//    held-back release is due when that press arrives.
//  - A press flagged auto-repeat, or one that follows a release of the key within
//    kRepeatPairGapMs, continues the hold; any other press starts a new hold.
//  - A release while the key is physically up ends the hold; it is due unless an earlier
//    release of the same hold was let through already (the key was let go between a repeat
//    pair and the state query: the hold's one release came early, at that pair). A release
//    with no press seen since the last one let through (a shortcut took the press) ends a
//    hold of its own.
//  - Where the physical state is unknown (no X11 server; synthetic events) the flag alone
//    decides and the timestamps are not used: every release without the flag is due.
//    An event with the timestamp 0 is such an event: X stamps a key sent to a window by
//    another program (XSendEvent: on-screen keyboards, input methods, xdotool --window)
//    with CurrentTime, 0, and the key is never down in the server's key map. Taken as
//    times, every press would look like the second half of a repeat pair made together
//    with the last release, and join a hold that has ended.
// X11 delivers a repeat pair release first; the rules rely on that order.

#include <QtGlobal>

#include <map>
#include <optional>

namespace quorix {

enum class PhysicalKey {
    Unknown, // the platform cannot tell
    Down,
    Up,
};

// A key release as the list's handler gets it.
struct HeldRelease
{
    int key = 0;       // the toolkit's key code
    int modifiers = 0; // the toolkit's modifier flags
};

class KeyHoldTracker
{
public:
    // A repeat pair is made at one instant (one timestamp); the toolkit allows 10 ms.
    static constexpr qint64 kRepeatPairGapMs = 10;
    // The timestamp of an event that no keyboard made (X's CurrentTime).
    static constexpr qint64 kNoTime = 0;

    // A key press. `key` identifies the physical key (its scan code where there is one);
    // `timeMs` is the event's timestamp. Returns a release held back earlier that this
    // press shows to have been real: it is due now, before the press is handled.
    std::optional<HeldRelease> press(int key, bool autoRepeat, qint64 timeMs);

    // A key release; `physical` is the key's state when the release is handled. Returns
    // `release` when it is due (the end of a hold whose release has not been let through).
    std::optional<HeldRelease> release(int key, bool autoRepeat, qint64 timeMs,
                                       PhysicalKey physical, HeldRelease release);

    // Forget every hold (the keyboard focus left: the releases go elsewhere).
    void reset() { m_keys.clear(); }

private:
    struct Hold
    {
        bool released = false;               // a release of the key has been seen
        qint64 lastReleaseMs = 0;            // its timestamp
        bool letThrough = false;             // this hold's release was due already
        bool pressedSince = false;           // a press continued the hold after that
        std::optional<HeldRelease> heldBack; // a release while physically down
    };
    std::map<int, Hold> m_keys;
};

} // namespace quorix
