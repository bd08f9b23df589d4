/*
 * Formats the cells of a list row from the raw numbers they are stored as: sizes rounded up to
 * kilobytes, local times cut to the minute, attribute bits as letters, plus the free-space and
 * reading-progress texts.
 */
#include "listing/RowTexts.h"

#include <QLocale>

#include <iterator>

namespace quorix {

qint64 sizeKilobytes(qint64 bytes)
{
    // Unsigned 32-bit on purpose: the rounding wraps for the last kilobyte below 4 GiB
    // exactly as the column always showed it.
    const quint32 low = quint32(quint64(bytes) & 0xFFFFFFFFu);
    // Rounds up: 1 byte gives 1, 1024 gives 1, 1025 gives 2, 0 gives 0.
    return quint32(low + 1023u) / 1024u;
}

QString kilobyteText(qint64 kilobytes)
{
    // Written by hand: this runs for every file row drawn or read.
    quint64 rest = quint64(kilobytes);
    char16_t buffer[24];
    char16_t* end = buffer + std::size(buffer);
    char16_t* p = end;
    *--p = u'B';
    *--p = u'K';
    // Digits are written from the end backwards, and the do/while gives "0KB" for zero.
    do {
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest);
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString sizeText(qint64 bytes)
{
    return kilobyteText(sizeKilobytes(bytes));
}

std::optional<qint64> localMinuteOf(const QDateTime& localTime)
{
    if (!localTime.isValid())
        return std::nullopt;
    // Adding the UTC offset counts local minutes; the negative branch rounds down, so -1 ms gives
    // minute -1, not 0.
    const qint64 local = localTime.toMSecsSinceEpoch() + qint64(localTime.offsetFromUtc()) * 1000;
    return local >= 0 ? local / 60000 : (local - 59999) / 60000;
}

QString localMinuteText(qint64 minute)
{
    constexpr qint64 perDay = 24 * 60;
    // Floor division again: minute -1 gives day -1 and ofDay 1439, that is 23:59 of the day before
    // 1970-01-01.
    const qint64 day = minute >= 0 ? minute / perDay : (minute - perDay + 1) / perDay;
    const int ofDay = int(minute - day * perDay);
    const QDate d = QDate::fromJulianDay(day + 2440588); // 1970-01-01
    const QTime t(ofDay / 60, ofDay % 60);
    const int year = d.year();
    // Years that do not fit four digits go through QDateTime's formatting; the rest are filled in
    // by hand.
    if (year < 0 || year > 9999)
        return QDateTime(d, t, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    auto two = [](char16_t* at, int v) {
        at[0] = char16_t(u'0' + v / 10);
        at[1] = char16_t(u'0' + v % 10);
    };
    char16_t text[17] = u"0000-00-00 00:00";
    two(text, year / 100);
    two(text + 2, year % 100);
    two(text + 5, d.month());
    two(text + 8, d.day());
    two(text + 11, t.hour());
    two(text + 14, t.minute());
    return QString(reinterpret_cast<const QChar*>(text), 16);
}

QString timeText(const QDateTime& localTime)
{
    const std::optional<qint64> minute = localMinuteOf(localTime);
    return minute ? localMinuteText(*minute) : QString();
}

// Letters always come in the order R, H, S, A; e.g. 0x21 gives "RA".
QString attributeText(quint32 attributes)
{
    QString letters;
    if (attributes & 0x01)
        letters += u'R';
    if (attributes & 0x02)
        letters += u'H';
    if (attributes & 0x04)
        letters += u'S';
    if (attributes & 0x20)
        letters += u'A';
    return letters;
}

QString attributeLetters(qint64 attributes)
{
    return attributeText(quint32(attributes));
}

QString freeSpaceText(std::optional<quint64> freeBytes)
{
    // No value gives an empty text. Below 1024 bytes the number is whole; otherwise it is divided
    // by 1024 until under 1024 and shown with three decimals, e.g. 1536 bytes gives "/ 1.500KB
    // Free" where the locale's decimal sign is a dot; 1024 GB or more gives an empty text.
    if (!freeBytes)
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    double f = double(*freeBytes);
    if (f < 1024)
        return u"/ " + locale.toString(f, 'f', 0) + u"ﾊﾞｲﾄ Free";
    static const char16_t* const units[] = {u"KB Free", u"MB Free", u"GB Free"};
    for (const char16_t* unit : units) {
        f /= 1024;
        if (f < 1024)
            return u"/ " + locale.toString(f, 'f', 3) + QString::fromUtf16(unit);
    }
    return {};
}

QString readingText(qint64 entriesRead)
{
    return u"読み込み中… " + QString::number(entriesRead) + u" (Esc: 中止)";
}

} // namespace quorix
