/*
 * Checks the rules of the file information dialog that need no window, using Qt Test's data-driven
 * tables. It covers the size line, the range messages of the date and time fields, and the times
 * shown for files and folders. It also covers combining the six field texts into a date and the
 * time written, and rewriting a user.DOSATTRIB value. Each *_data slot fills rows of input and
 * expected result, and its paired slot runs once per row, fetching that row and comparing the
 * function's output. No state is shared between slots.
 */
#include "support/TestMain.h"

#include "fileinfo/DateFields.h"
#include "fileinfo/SizeLine.h"
#include "platform/DosAttribValue.h"
#include "platform/FileSystem.h"

#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// Builds a byte array from numbers, each converted to char, so binary records full of zeros and
// high bytes can be spelled without string escapes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

// The texts and rules of the file information dialog that need no window.
class FileInfoRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void sizeLine_data()
    {
        QTest::addColumn<quint64>("size");
        QTest::addColumn<QString>("line");
        // Up to 1024 bytes the line gives the count alone. 1536 is the first row with a unit: 1536
        // / 1024 = 1.5, shown as 1.500KB with the byte count grouped by commas.
        QTest::newRow("0") << quint64(0) << u"サイズ :　　0ﾊﾞｲﾄ"_s;
        QTest::newRow("512") << quint64(512) << u"サイズ :　　512ﾊﾞｲﾄ"_s;
        QTest::newRow("1024") << quint64(1024) << u"サイズ :　　1024ﾊﾞｲﾄ"_s;
        QTest::newRow("1536") << quint64(1536) << u"サイズ :　　1.500KB (1,536ﾊﾞｲﾄ)"_s;
        // 1048576 is exactly 1024 KiB yet reads 1024.000KB, while 3145728 reads 3.000MB, so
        // exactly 1 MiB still stays in KB.
        QTest::newRow("1048576") << quint64(1048576) << u"サイズ :　　1024.000KB (1,048,576ﾊﾞｲﾄ)"_s;
        QTest::newRow("3145728") << quint64(3145728) << u"サイズ :　　3.000MB (3,145,728ﾊﾞｲﾄ)"_s;
        QTest::newRow("1 GiB + 1")
            << quint64(1073741825) << u"サイズ :　　1.000GB (1,073,741,825ﾊﾞｲﾄ)"_s;
        // The whole size, not its low 32 bits (which would read 2,048 bytes).
        QTest::newRow("4 GiB + 2 KiB")
            << quint64(4294969344) << u"サイズ :　　4.000GB (4,294,969,344ﾊﾞｲﾄ)"_s;
    }
    void sizeLine()
    {
        QFETCH(quint64, size);
        QFETCH(QString, line);
        QCOMPARE(sizeLineText(size), line);
    }

    void fieldRanges_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString year = u"年数は1970以降でお願いします。"_s;
        const QString month = u"１から１２までしか入力出来ません"_s;
        const QString day = u"１から３１までしか入力出来ません"_s;
        const QString hour = u"０から２３までしか入力出来ません"_s;
        const QString sixty = u"０から５９までしか入力出来ません"_s;
        // Only 1969 is refused for the year. 1975 passes here even though combinedAndWritten gives
        // it no write time.
        QTest::newRow("1969") << int(YearField) << u"1969"_s << year;
        QTest::newRow("1970") << int(YearField) << u"1970"_s << QString();
        QTest::newRow("1975") << int(YearField) << u"1975"_s << QString();
        QTest::newRow("month 0") << int(MonthField) << u"0"_s << month;
        QTest::newRow("month 13") << int(MonthField) << u"13"_s << month;
        QTest::newRow("month 12") << int(MonthField) << u"12"_s << QString();
        // Texts are read as numbers, so "00" counts as 0 and is refused, while "059" counts as 59
        // and passes.
        QTest::newRow("day 0") << int(DayField) << u"00"_s << day;
        QTest::newRow("day 32") << int(DayField) << u"32"_s << day;
        QTest::newRow("day 31") << int(DayField) << u"31"_s << QString();
        QTest::newRow("hour 24") << int(HourField) << u"24"_s << hour;
        QTest::newRow("hour 0") << int(HourField) << u"0"_s << QString();
        QTest::newRow("minute 60") << int(MinuteField) << u"60"_s << sixty;
        QTest::newRow("second 60") << int(SecondField) << u"60"_s << sixty;
        QTest::newRow("second 59") << int(SecondField) << u"059"_s << QString();
        // Twenty digits overflow any integer type; the hour must still be refused rather than wrap
        // into range.
        QTest::newRow("long hour") << int(HourField) << u"99999999999999999999"_s << hour;
        // An empty field gets no range message; combineFields marks such a set invalid instead.
        QTest::newRow("empty") << int(MonthField) << QString() << QString();
    }
    void fieldRanges()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(fieldRangeMessage(field, text), message);
    }

    // A file shows its time as the MS-DOS format holds it, a folder to the second.
    void shownTimes()
    {
        // At 57.640 seconds the file time drops to the two-second step, 56, while the folder keeps
        // the whole second, 57, without the milliseconds.
        const QDateTime t(QDate(2021, 5, 6), QTime(12, 34, 57, 640), Qt::LocalTime);
        const DateFieldTexts file = fieldTextsOf(shownFileTime(t));
        const DateFieldTexts folder = fieldTextsOf(shownFolderTime(t));
        QCOMPARE(QStringList(file.begin(), file.end()),
                 (QStringList{u"2021"_s, u"05"_s, u"06"_s, u"12"_s, u"34"_s, u"56"_s}));
        // Index 5 is the seconds text.
        QCOMPARE(folder[5], u"57"_s);
    }

    void combinedAndWritten_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("written"); // invalid: the time stays
        // The text keeps each field as typed ("2" stays "2"), but the written time loses an odd
        // second: 59 becomes 58, and in the 1980 row 00:00:01 becomes 00:00:00.
        QTest::newRow("odd second")
            << QStringList{u"2020"_s, u"2"_s, u"29"_s, u"13"_s, u"45"_s, u"59"_s} << true
            << u"2020/2/29 13:45:59"_s
            << QDateTime(QDate(2020, 2, 29), QTime(13, 45, 58), Qt::LocalTime);
        // A date the calendar lacks (31 April, 29 February of a non-leap year) or an empty field
        // makes the set invalid, though its text is still built.
        QTest::newRow("31 April") << QStringList{u"2021"_s, u"04"_s, u"31"_s,
                                                 u"10"_s,   u"00"_s, u"00"_s}
                                  << false << u"2021/04/31 10:00:00"_s << QDateTime();
        QTest::newRow("29 February 2021")
            << QStringList{u"2021"_s, u"02"_s, u"29"_s, u"10"_s, u"00"_s, u"00"_s} << false
            << u"2021/02/29 10:00:00"_s << QDateTime();
        QTest::newRow("empty field")
            << QStringList{u"2021"_s, QString(), u"1"_s, u"10"_s, u"00"_s, u"00"_s} << false
            << u"2021//1 10:00:00"_s << QDateTime();
        // 1975 and 2108 combine validly but get no write time; 1980-01-01 and 2107-12-31 are the
        // ends that do.
        QTest::newRow("1975 is no MS-DOS year")
            << QStringList{u"1975"_s, u"01"_s, u"01"_s, u"00"_s, u"00"_s, u"00"_s} << true
            << u"1975/01/01 00:00:00"_s << QDateTime();
        QTest::newRow("1980") << QStringList{u"1980"_s, u"01"_s, u"01"_s, u"00"_s, u"00"_s, u"01"_s}
                              << true << u"1980/01/01 00:00:01"_s
                              << QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0), Qt::LocalTime);
        QTest::newRow("2107") << QStringList{u"2107"_s, u"12"_s, u"31"_s, u"23"_s, u"59"_s, u"59"_s}
                              << true << u"2107/12/31 23:59:59"_s
                              << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58), Qt::LocalTime);
        QTest::newRow("2108") << QStringList{u"2108"_s, u"01"_s, u"01"_s, u"00"_s, u"00"_s, u"00"_s}
                              << true << u"2108/01/01 00:00:00"_s << QDateTime();
    }
    void combinedAndWritten()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        QFETCH(QDateTime, written);
        DateFieldTexts f;
        // Every row gives six texts, year to second, in the order shownTimes reads from
        // DateFieldTexts.
        std::copy(fields.begin(), fields.end(), f.begin());
        const CombinedDateTime c = combineFields(f);
        QCOMPARE(c.valid, valid);
        QCOMPARE(c.text, text);
        // Only a valid set is passed to dosWriteTime; an invalid one counts as no write, matching
        // the invalid QDateTime in its row.
        const std::optional<QDateTime> w = valid ? dosWriteTime(c.date, c.time) : std::nullopt;
        QCOMPARE(w.has_value(), written.isValid());
        if (w)
            QCOMPARE(*w, written);
    }

    // user.DOSATTRIB as Samba, ksmbd and Wine leave it: the text is rewritten, the binary
    // record after it keeps every field and gets the same attributes.
    void dosAttribValue_data()
    {
        using namespace quorix::platform;
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<quint32>("attributes");
        QTest::addColumn<QByteArray>("expected");
        // With no old value, hidden gives "0x2", but read-only alone gives an empty result, so
        // nothing is stored.
        QTest::newRow("none, hidden") << QByteArray() << quint32(FA_HIDDEN) << QByteArray("0x2");
        QTest::newRow("none, read-only alone stores nothing")
            << QByteArray() << quint32(FA_READONLY) << QByteArray();
        QTest::newRow("cleared text is removed") << QByteArray("0x20") << 0u << QByteArray();
        QTest::newRow("read-only bit kept while ticked")
            << QByteArray("0x21") << quint32(FA_READONLY | FA_ARCHIVE) << QByteArray("0x21");
        // Read-only follows the argument, while some old bits outlive it: "0x2010" with hidden
        // gives "0x12", and "0x820" with nothing gives "0x800".
        QTest::newRow("stale read-only bit cleared")
            << QByteArray("0x21") << quint32(FA_ARCHIVE) << QByteArray("0x20");
        QTest::newRow("directory kept, not-indexed cleared")
            << QByteArray("0x2010") << quint32(FA_HIDDEN) << QByteArray("0x12");
        QTest::newRow("compressed kept") << QByteArray("0x820") << 0u << QByteArray("0x800");
        // An old text that carried its NUL, five bytes for "0x20", leaves the new text with one
        // too: "0x4" plus NUL in four bytes.
        QTest::newRow("text with its NUL")
            << QByteArray("0x20", 5) << quint32(FA_SYSTEM) << QByteArray("0x4", 4);
        // Samba, record version 5: flags, attributes, creation time.
        QTest::newRow("Samba v5") << QByteArray("0x20", 5) +
                                         bytes({0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x20,
                                                0, 0, 0, 8, 7, 6, 5, 4,    3, 2, 1})
                                  << quint32(FA_HIDDEN)
                                  << QByteArray("0x2", 4) +
                                         bytes({5, 0, 5, 0, 0x11, 0, 0, 0, 2, 0,
                                                0, 0, 8, 7, 6,    5, 4, 3, 2, 1});
        // ksmbd, record version 4 with an empty text and attribute flag missing.
        QTest::newRow("ksmbd v4, empty text")
            << bytes({0, 0, 4, 0, 4, 0, 0, 0, 0x10, 0, 0, 0, 0x22, 0, 0, 0}) +
                   QByteArray(16, '\x5a')
            << quint32(FA_ARCHIVE)
            << QByteArray("0x20", 5) + bytes({0, 4, 0, 4, 0, 0, 0, 0x11, 0, 0, 0, 0x20, 0, 0, 0}) +
                   QByteArray(16, '\x5a');
        // A record of an unknown version is copied unchanged after the new text; one too short to
        // hold anything is dropped, leaving the text alone.
        QTest::newRow("unknown version: record kept as it is")
            << QByteArray("0x2", 4) + bytes({9, 0, 9, 0, 1, 2, 3, 4}) << quint32(FA_ARCHIVE)
            << QByteArray("0x20", 5) + bytes({0, 9, 0, 9, 0, 0, 0, 1, 2, 3, 4});
        QTest::newRow("a cut record holds nothing")
            << QByteArray("0x2", 4) + bytes({3}) << quint32(FA_ARCHIVE) << QByteArray("0x20", 5);
    }
    void dosAttribValue()
    {
        QFETCH(QByteArray, old);
        QFETCH(quint32, attributes);
        QFETCH(QByteArray, expected);
        // Comparing spaced hex makes a failure print both values byte by byte instead of as
        // unreadable raw bytes.
        QCOMPARE(platform::updatedDosAttrib(old, attributes).toHex(' '), expected.toHex(' '));
    }
};

QUORIX_CORE_TEST(FileInfoRulesTest)
#include "tst_FileInfoRules.moc"
