#include "navigation/KeyHold.h"

namespace quorix {

std::optional<HeldRelease> KeyHoldTracker::press(int key, bool autoRepeat, qint64 timeMs)
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end())
        return std::nullopt; // a new hold with nothing before it
    Hold& hold = found->second;
    const qint64 sinceRelease = timeMs - hold.lastReleaseMs;
    const bool continues = autoRepeat || (timeMs != kNoTime && hold.released && sinceRelease >= 0 &&
                                          sinceRelease <= kRepeatPairGapMs);
    if (continues) {
        hold.heldBack.reset();
        hold.pressedSince = true;
        return std::nullopt;
    }
    // A new hold: a release held back from the previous one was its real end.
    std::optional<HeldRelease> due;
    if (hold.heldBack && !hold.letThrough)
        due = hold.heldBack;
    m_keys.erase(found);
    return due;
}

std::optional<HeldRelease> KeyHoldTracker::release(int key, bool autoRepeat, qint64 timeMs,
                                                   PhysicalKey physical, HeldRelease release)
{
    if (physical == PhysicalKey::Unknown || timeMs == kNoTime) {
        // The flag alone decides; timestamps of synthetic events mean nothing.
        m_keys.erase(key);
        if (autoRepeat)
            return std::nullopt;
        return release;
    }
    Hold& hold = m_keys[key];
    // A release after a let-through one with no press seen in between ends a hold whose
    // press never reached the list (a shortcut took it): a hold of its own.
    if (hold.letThrough && !hold.pressedSince)
        hold = Hold{};
    hold.released = true;
    hold.lastReleaseMs = timeMs;
    if (autoRepeat)
        return std::nullopt;
    if (physical == PhysicalKey::Down) {
        hold.heldBack = release;
        return std::nullopt;
    }
    hold.heldBack.reset();
    if (hold.letThrough)
        return std::nullopt;
    hold.letThrough = true;
    hold.pressedSince = false;
    return release;
}

} // namespace quorix
