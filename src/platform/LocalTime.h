#pragma once

#include <QDateTime>

#include <ctime>
#include <limits>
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
    // The offset is asked for once per hour of file times: when it is the same at the
    // hour's first and last second, the hour holds no change of offset (no zone changes
    // twice within an hour) and every time in it has that offset. An hour with a change
    // is asked for second by second, and so are times no file has (near the ends of
    // time_t, where the hour's bounds would not fit).
    bool offsetAt(time_t seconds) const
    {
        const bool hourly = seconds > -kFar && seconds < kFar;
        time_t hour = 0;
        if (hourly)
            hour = seconds >= 0 ? seconds / 3600 : (seconds - 3599) / 3600;
        if (hourly && m_known && hour == m_hour)
            return true;
        int offset = 0;
        if (!offsetOf(seconds, &offset))
            return false;
        m_offset = offset;
        int first = 0;
        int last = 0;
        m_known = hourly && offsetOf(hour * 3600, &first) && offsetOf(hour * 3600 + 3599, &last) &&
                  first == offset && last == offset;
        m_hour = hour;
        return true;
    }

    static bool offsetOf(time_t seconds, int* offset)
    {
        struct tm parts
        {
        };
        if (!localtime_r(&seconds, &parts))
            return false;
        *offset = int(parts.tm_gmtoff);
        return true;
    }

    static constexpr time_t kFar = std::numeric_limits<time_t>::max() / 2;

    mutable bool m_known = false;
    mutable time_t m_hour = 0;
    mutable int m_offset = 0;
};

} // namespace quorix::platform
