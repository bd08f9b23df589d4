#pragma once

#include <QDateTime>

#include <ctime>

namespace quorix::platform {

// Converts file times to local date-times. The value carries the local UTC offset of that
// instant (Qt::OffsetFromUTC): the same wall-clock time as Qt::LocalTime, but made and
// formatted several times faster, which matters for folders of 100 000 entries.
class LocalClock
{
public:
    QDateTime fromUnix(time_t seconds, long nanoseconds) const
    {
        if (seconds == 0 && nanoseconds == 0)
            return {};
        // Files written together share their second: its offset is asked for once.
        if (!m_known || seconds != m_second) {
            struct tm parts
            {
            };
            if (!localtime_r(&seconds, &parts))
                return {};
            m_known = true;
            m_second = seconds;
            m_offset = int(parts.tm_gmtoff);
        }
        return QDateTime::fromMSecsSinceEpoch(qint64(seconds) * 1000 + nanoseconds / 1000000,
                                              Qt::OffsetFromUTC, m_offset);
    }

private:
    mutable bool m_known = false;
    mutable time_t m_second = 0;
    mutable int m_offset = 0;
};

} // namespace quorix::platform
