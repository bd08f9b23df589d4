/*
 * Checks, formats and combines the six date and time fields of the file information dialog, and
 * turns a chosen time into what the dialog shows and what it writes. fieldValue parses a field's
 * digits, and both the range check and the combining rest on it. The times shown drop their
 * milliseconds. A file's shown time and the time written also drop an odd second.
 */
#include "fileinfo/DateFields.h"

#include "fileinfo/FileInfoTexts.h"

namespace quorix {

namespace texts = fileinfo_texts;

namespace {

constexpr int kFirstYear = 1970;
constexpr int kFirstDosYear = 1980;
constexpr int kLastDosYear = 2107;

// The value of a field made of digits; nothing for an empty field or another character.
// A value too large for an int reads as INT_MAX, which every range refuses.
std::optional<int> fieldValue(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Capping at each step keeps the value from overflowing: "00012" reads as 12, while eleven
        // nines stop at INT_MAX.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return int(value);
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString fieldRangeMessage(int field, const QString& text)
{
    const std::optional<int> value = fieldValue(text);
    if (!value)
        return {};
    const int v = *value;
    switch (field) {
    case YearField:
        return v < kFirstYear ? texts::kYearRange : QString();
    case MonthField:
        return v == 0 || v > 12 ? texts::kMonthRange : QString();
    case DayField:
        return v == 0 || v > 31 ? texts::kDayRange : QString();
    case HourField:
        return v > 23 ? texts::kHourRange : QString();
    case MinuteField:
    case SecondField:
        return v > 59 ? texts::kMinuteSecondRange : QString();
    default:
        return {};
    }
}

int firstFieldOutOfRange(const DateFieldTexts& fields)
{
    for (int i = 0; i < kDateFieldCount; ++i) {
        // Index i holds field i + 1, which matches the DateField numbering, so index 1 is checked
        // as MonthField.
        if (!fieldRangeMessage(i + 1, fields[size_t(i)]).isEmpty())
            return i + 1;
    }
    return 0;
}

DateFieldTexts fieldTextsOf(const QDateTime& local)
{
    // The text "yyyy-mm-dd hh:mm:ss" taken apart, one part per field.
    const QDate d = local.date();
    const QTime t = local.time();
    return {QString::number(d.year()).rightJustified(4, u'0'),
            twoDigits(d.month()),
            twoDigits(d.day()),
            twoDigits(t.hour()),
            twoDigits(t.minute()),
            twoDigits(t.second())};
}

QDateTime shownFileTime(const QDateTime& local)
{
    QDateTime shown = shownFolderTime(local);
    // Example: 12:34:57.600 becomes 12:34:57 and then 12:34:56, while an even second is left as it
    // is.
    return shown.addSecs(-(shown.time().second() % 2));
}

QDateTime shownFolderTime(const QDateTime& local)
{
    return local.addMSecs(-local.time().msec());
}

CombinedDateTime combineFields(const DateFieldTexts& f)
{
    CombinedDateTime c;
    // The text is built before any field is parsed, so it can be quoted even when a field is empty
    // and the loop returns early with valid still false.
    c.text = f[0] + u'/' + f[1] + u'/' + f[2] + u' ' + f[3] + u':' + f[4] + u':' + f[5];
    std::array<int, kDateFieldCount> v{};
    for (int i = 0; i < kDateFieldCount; ++i) {
        const std::optional<int> value = fieldValue(f[size_t(i)]);
        if (!value)
            return c;
        v[size_t(i)] = *value;
    }
    c.date = QDate(v[0], v[1], v[2]);
    c.time = QTime(v[3], v[4], v[5]);
    // QDate gives an invalid value for numbers that name no day, such as month 4 with day 31, even
    // though each field alone passed its range check.
    c.valid = c.date.isValid() && c.time.isValid();
    return c;
}

std::optional<QDateTime> dosWriteTime(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid() || date.year() < kFirstDosYear ||
        date.year() > kLastDosYear)
        return std::nullopt;
    // Second 59 becomes 58, and the fraction is dropped because only the hour, minute and second
    // are copied.
    const QTime even(time.hour(), time.minute(), time.second() - time.second() % 2);
    return QDateTime(date, even, Qt::LocalTime);
}

} // namespace quorix
