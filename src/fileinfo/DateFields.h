#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace quorix {

// The six date and time fields of the file information dialog, numbered as their shared
// key handler tells them apart.
enum DateField { YearField = 1, MonthField, DayField, HourField, MinuteField, SecondField };
inline constexpr int kDateFieldCount = 6;

using DateFieldTexts = std::array<QString, kDateFieldCount>; // index 0 is the year

// The message of a field whose value breaks its range (year below 1970, month 0 or above
// 12, day 0 or above 31, hour above 23, minute or second above 59); empty when the value
// is in range. An empty field or one that is not a number breaks no range: it fails when
// the fields are combined.
QString fieldRangeMessage(int field, const QString& text);

// The first of the six fields, in order, whose value breaks its range (a DateField), or 0.
int firstFieldOutOfRange(const DateFieldTexts& fields);

// The fields of a local date and time: four-digit year, then two digits each.
DateFieldTexts fieldTextsOf(const QDateTime& local);

// What the dialog shows: a file's time as the MS-DOS date and time hold it (seconds
// rounded down to an even number), a folder's to the second.
QDateTime shownFileTime(const QDateTime& local);
QDateTime shownFolderTime(const QDateTime& local);

// The fields as typed, combined into year/month/day hour:minute:second, and the date and
// time they name. valid is false when they name none (the 31st of April, an empty field);
// the text is then what the message quotes.
struct CombinedDateTime
{
    bool valid = false;
    QString text;
    QDate date;
    QTime time;
};
CombinedDateTime combineFields(const DateFieldTexts& fields);

// The local time to write as a file's last-write time: the MS-DOS date and time of date
// and time (seconds rounded down to an even number, no fraction). Nothing for a year the
// format cannot hold (before 1980, after 2107).
std::optional<QDateTime> dosWriteTime(QDate date, QTime time);

} // namespace quorix
