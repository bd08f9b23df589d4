/*
 * Table-driven tests of the pure listing rules, with no window or drive. They cover how a file
 * mask splits into patterns and which names those patterns admit. They also cover how byte counts,
 * attribute bits, times and free space become column and label texts, and which RowColour a type
 * text and attribute text give. Each slot ending in _data feeds its rows through QFETCH to the
 * slot of the same name without the suffix.
 */
#include "support/TestMain.h"

#include "listing/FileMask.h"
#include "listing/RowColourRule.h"
#include "listing/RowTexts.h"

#include <QTest>

using namespace quorix;

class ListingRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void maskPatterns_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("patterns");
        // Splitting is at commas whenever a comma is present, so bars then stay inside a pattern;
        // a mask with no comma splits at bars.
        QTest::newRow("comma before bar") << u"A|B,C"_qs << QStringList{u"A|B"_qs, u"C"_qs};
        QTest::newRow("bars") << u"*.TXT|*.DOC"_qs << QStringList{u"*.TXT"_qs, u"*.DOC"_qs};
        QTest::newRow("commas") << u"*.TXT,*.DOC"_qs << QStringList{u"*.TXT"_qs, u"*.DOC"_qs};
        // An empty pattern between two separators is kept, while the empty one after a trailing
        // separator is dropped.
        QTest::newRow("empty between")
            << u"*.TXT,,*.DOC"_qs << QStringList{u"*.TXT"_qs, u""_qs, u"*.DOC"_qs};
        QTest::newRow("trailing separator") << u"*.TXT,"_qs << QStringList{u"*.TXT"_qs};
        // Only the first five patterns are kept, so *.F and *.G are discarded.
        QTest::newRow("more than five")
            << u"*.A,*.B,*.C,*.D,*.E,*.F,*.G"_qs
            << QStringList{u"*.A"_qs, u"*.B"_qs, u"*.C"_qs, u"*.D"_qs, u"*.E"_qs};
    }

    void maskPatterns()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, patterns);
        QCOMPARE(splitMaskPatterns(mask), patterns);
    }

    void maskMatching_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("skipped");
        // *.* also lists a name with no dot and a name starting with a dot.
        QTest::newRow("all") << u"*.*"_qs << QStringList{u"a.txt"_qs, u"t"_qs, u".x"_qs}
                             << QStringList{};
        // Matching ignores case and the extension is anchored at the end, so a.txt.bak and z.text
        // are skipped.
        QTest::newRow("star dot txt") << u"*.TXT"_qs << QStringList{u"x.txt"_qs, u"Y.TXT"_qs}
                                      << QStringList{u"z.text"_qs, u"t"_qs, u"a.txt.bak"_qs};
        // The test expects ?.TXT to list a name whose stem is many characters long.
        QTest::newRow("question mark")
            << u"?.TXT"_qs << QStringList{u"long name.txt"_qs} << QStringList{u"x.doc"_qs};
        // A lone star lists only names without a dot.
        QTest::newRow("single star")
            << u"*"_qs << QStringList{u"t"_qs, u"README"_qs} << QStringList{u"x.txt"_qs};
        // A*.TXT lists nothing at all, not even a.txt or A.TXT.
        QTest::newRow("second char no dot")
            << u"A*.TXT"_qs << QStringList{} << QStringList{u"a.txt"_qs, u"A.TXT"_qs};
        // The empty middle pattern admits c, a name without a dot, beside the names the two real
        // patterns admit.
        QTest::newRow("multi with empty")
            << u"*.TXT,,*.DOC"_qs << QStringList{u"a.txt"_qs, u"b.DOC"_qs, u"c"_qs}
            << QStringList{u"d.xls"_qs};
        // The Kelvin sign is its own upper case, so only a name with it matches.
        QTest::newRow("kelvin sign")
            << u"*.\u212A"_qs << QStringList{u"a.\u212A"_qs} << QStringList{u"a.k"_qs, u"b.K"_qs};
        // With a comma present, *.A|*.B stays one pattern with a literal bar, so neither x.a nor
        // x.b is listed.
        QTest::newRow("bar inside pattern")
            << u"*.A|*.B,*.C"_qs << QStringList{u"x.c"_qs} << QStringList{u"x.a"_qs, u"x.b"_qs};
    }

    void maskMatching()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, skipped);
        const FileMaskMatcher matcher(mask);
        for (const QString& name : listed)
            QVERIFY2(matcher.matches(name), qPrintable(name));
        for (const QString& name : skipped)
            QVERIFY2(!matcher.matches(name), qPrintable(name));
    }

    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Sizes are shown in whole kilobytes rounded up, so 0 bytes gives 0KB, 1 byte gives 1KB,
        // 1024 gives 1KB and 1025 gives 2KB.
        QTest::newRow("0") << qint64(0) << u"0KB"_qs;
        QTest::newRow("1") << qint64(1) << u"1KB"_qs;
        QTest::newRow("1024") << qint64(1024) << u"1KB"_qs;
        QTest::newRow("1025") << qint64(1025) << u"2KB"_qs;
        // Only the low 32-bit word counts: 0x100000800 has low word 0x800, which is 2048 bytes and
        // hence 2KB, and the expected 0KB for 0xFFFFFFFF shows the rounding wrapping within 32
        // bits.
        QTest::newRow("4 GiB - 1 wraps") << qint64(0xFFFFFFFFLL) << u"0KB"_qs;
        QTest::newRow("4 GiB + 2048: low word") << qint64(0x100000800LL) << u"2KB"_qs;
    }

    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(sizeText(bytes), text);
    }

    void attributesAndTimes()
    {
        // The bits are the Windows attribute flags read-only 0x01, hidden 0x02, system 0x04 and
        // archive 0x20, printed in the order R, H, S, A; 0x27|0x10 is 0x37, and the directory bit
        // 0x10 adds no letter, so on its own it gives an empty text.
        QCOMPARE(attributeText(0x01 | 0x20), u"RA"_qs);
        QCOMPARE(attributeText(0x02 | 0x04), u"HS"_qs);
        QCOMPARE(attributeText(0x27 | 0x10), u"RHSA"_qs);
        QCOMPARE(attributeText(0x10), QString());
        // Times are printed to the minute, dropping the 59 seconds, and an invalid QDateTime gives
        // an empty text.
        QCOMPARE(timeText(QDateTime(QDate(2024, 3, 9), QTime(7, 5, 59))), u"2024-03-09 07:05"_qs);
        QCOMPARE(timeText(QDateTime()), QString());
    }

    void freeSpace_data()
    {
        QTest::addColumn<std::optional<quint64>>("bytes");
        QTest::addColumn<QString>("text");
        // Amounts are divided by 1024 per unit step and printed with three decimals, so 1536 bytes
        // is 1.5 KB and shows as 1.500KB; amounts under one KB are printed as whole bytes.
        QTest::newRow("500 bytes") << std::optional<quint64>(500) << u"/ 500ﾊﾞｲﾄ Free"_qs;
        QTest::newRow("1536 bytes") << std::optional<quint64>(1536) << u"/ 1.500KB Free"_qs;
        QTest::newRow("12.5 MB") << std::optional<quint64>(12.5 * 1024 * 1024)
                                 << u"/ 12.500MB Free"_qs;
        // 1000ull << 30 is 1000 GiB, printed without a thousands separator.
        QTest::newRow("1000 GB no grouping")
            << std::optional<quint64>(1000ull << 30) << u"/ 1000.000GB Free"_qs;
        // Two TiB and a failed query both give an empty text.
        QTest::newRow("2 TB") << std::optional<quint64>(2ull << 40) << QString();
        QTest::newRow("query failed") << std::optional<quint64>() << QString();
    }

    void freeSpace()
    {
        QFETCH(std::optional<quint64>, bytes);
        QFETCH(QString, text);
        QCOMPARE(freeSpaceText(bytes), text);
    }

    void freeSpaceUsesLocaleDecimalSeparator()
    {
        // The default locale is saved and restored so later slots still format with it; under
        // German only the decimal separator changes, to a comma.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(freeSpaceText(1536), u"/ 1,500KB Free"_qs);
        QLocale::setDefault(saved);
    }

    void rowColours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<RowColour>("colour");
        // The type texts come from the same functions the listing uses, so the rules are checked
        // on exactly the strings it produces.
        const QString folder = folderTypeText(), program = programTypeText();
        const QString text = u"TXT"_qs + generatedTypeSuffix();
        // A folder keeps the window text colour whatever its attributes.
        QTest::newRow("hidden folder") << folder << u"HS"_qs << RowColour::WindowText;
        QTest::newRow("program") << program << u"RHSA"_qs << RowColour::Navy;
        QTest::newRow("program without icon")
            << programWithoutIconText() << u"R"_qs << RowColour::MaroonStruck;
        // System outranks hidden, hidden with read-only gives grey, and read-only with archive is
        // struck through in maroon.
        QTest::newRow("system beats hidden") << text << u"RHS"_qs << RowColour::Purple;
        QTest::newRow("hidden read-only") << text << u"RH"_qs << RowColour::Grey;
        QTest::newRow("read-only archive") << text << u"RA"_qs << RowColour::MaroonStruck;
        QTest::newRow("archive") << text << u"A"_qs << RowColour::WindowText;
        // The parent row has neither type nor attributes and gets the plain colour.
        QTest::newRow("parent row") << QString() << QString() << RowColour::WindowText;
    }

    void rowColours()
    {
        QFETCH(QString, type);
        QFETCH(QString, attributes);
        QFETCH(RowColour, colour);
        QCOMPARE(rowColourFor(type, attributes), colour);
    }
};

QUORIX_CORE_TEST(ListingRulesTest)
#include "tst_ListingRules.moc"
