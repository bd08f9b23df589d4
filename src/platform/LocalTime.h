#pragma once

#include <QDateTime>

#include <ctime>
#include <optional>

namespace quorix::platform {

// Converts file times to local date-times. The value carries the local UTC offset of that
// instant (Qt::OffsetFromUTC): the same wall-clock time as Qt::LocalTime, but made and
// formatted several times faster, which matters for folders of 100 000 entries.
class LocalClock
{
public:
    QDateTime fromUnix(time_t seconds, long nanoseconds) const
    {
        if ((seconds == 0 && nanoseconds == 0) || !offsetAt(seconds))
            return {};
        return QDateTime::fromMSecsSinceEpoch(qint64(seconds) * 1000 + nanoseconds / 1000000,
                                              Qt::OffsetFromUTC, m_offset);
    }

    // The minute of the same time on the local wall clock, counted from 1970-01-01 00:00;
    // nullopt where fromUnix() gives an invalid date-time.
    std::optional<qint64> minuteOf(time_t seconds, long nanoseconds) const
    {
        if ((seconds == 0 && nanoseconds == 0) || !offsetAt(seconds))
            return std::nullopt;
        const qint64 local = qint64(seconds) + m_offset;
        return local >= 0 ? local / 60 : (local - 59) / 60;
    }

private:
    // Files written together share their second: its offset is asked for once.
    bool offsetAt(time_t seconds) const
    {
        if (m_known && seconds == m_second)
            return true;
        struct tm parts
        {
        };
        if (!localtime_r(&seconds, &parts))
            return false;
        m_known = true;
        m_second = seconds;
        m_offset = int(parts.tm_gmtoff);
        return true;
    }

    mutable bool m_known = false;
    mutable time_t m_second = 0;
    mutable int m_offset = 0;
};

} // namespace quorix::platform
