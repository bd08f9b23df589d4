#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorix {

// Size column: kilobytes rounded up, computed on the low 32 bits of the size in unsigned
// 32-bit arithmetic, followed by "KB" (0 bytes 0KB, 1 to 1024 bytes 1KB).
QString sizeText(qint64 bytes);

// The kilobytes the size column shows for a size (see sizeText).
qint64 sizeKilobytes(qint64 bytes);
// Size column text of a number of kilobytes: "12KB".
QString kilobyteText(qint64 kilobytes);

// Modified column: "yyyy-mm-dd hh:mm" of a local time; empty when the time is unknown.
QString timeText(const QDateTime& localTime);
// The minute of a local time, counted from 1970-01-01 00:00 of the same wall clock;
// nullopt when the time is unknown.
std::optional<qint64> localMinuteOf(const QDateTime& localTime);
// Modified column text of a minute counted as localMinuteOf() counts it.
QString localMinuteText(qint64 minute);

// Attribute column: the letters R, H, S and A, in that order, for the bits that are set.
QString attributeText(quint32 attributes);
// The same for bits held in a wider number (a row's attribute cell).
QString attributeLetters(qint64 attributes);

// Free-space text of a number of free bytes ("/ 1.500KB Free"); empty from 1024 GB on and
// when the amount is unknown.
QString freeSpaceText(std::optional<quint64> freeBytes);

// The counts label while a folder is read: "読み込み中… 12345 (Esc: 中止)".
QString readingText(qint64 entriesRead);

} // namespace quorix
