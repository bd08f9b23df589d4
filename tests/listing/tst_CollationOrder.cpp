// The name order of the list against the collator's own order, on generated names: plain
// ASCII names are compared without collation keys, and that must never change an order.

#include "listing/AsciiCollation.h"
#include "listing/SortCompare.h"
#include "support/TestMain.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace quorix;

namespace {

// Pieces names are made of, one class per line.
const QStringList& pieces()
{
    static const QStringList all{
        u"a"_qs,      u"B"_qs,      u"z"_qs,  u"Z"_qs,    u"i"_qs,  u"I"_qs,  u"ch"_qs,
        u"Ch"_qs,     u"aa"_qs,     u"0"_qs,  u"1"_qs,    u"9"_qs,  u"10"_qs, u"007"_qs, // digits
        u" "_qs,      u"_"_qs,      u"-"_qs,  u"."_qs,    u"~"_qs,  u"("_qs,  u"'"_qs,
        u"!"_qs,      u"@"_qs,                                                          // marks
        u"あ"_qs,     u"ア"_qs,     u"ｱ"_qs,  u"報告"_qs, u"ー"_qs, u"が"_qs, u"ｶﾞ"_qs, // Japanese
        u"\u0308"_qs, u"\u0301"_qs, u"é"_qs,  u"ß"_qs,    u"ı"_qs,  u"İ"_qs,            // Latin
        u"Ａ"_qs,     u"１"_qs,     u"\t"_qs,                                           // others
    };
    return all;
}

QStringList generatedNames(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList names;
    for (int n = 0; n < count; ++n) {
        // Every third name starts with a long stem, so that names tie over their first
        // characters and the rest decides.
        static const QStringList stems{
            u"Data File_000001"_qs,
            u"Screenshot from 2024-01-0"_qs,   // 25 characters
            u"Screenshot from 2024-01-01"_qs,  // 26
            u"screenshot FROM 2024-01-01 "_qs, // 27
            u"Screenshot from 2024-01-01 1"_qs // 28
        };
        QString name = n % 3 == 1 ? stems[random.bounded(int(stems.size()))] : QString();
        const int length = 1 + random.bounded(5);
        // Most names are plain ASCII, as in real folders; every fourth may hold anything.
        const int classes = n % 4 == 0 ? int(pieces().size()) : 23;
        for (int i = 0; i < length; ++i)
            name += pieces()[random.bounded(classes)];
        names << name;
    }
    return names;
}

std::vector<ListRow> rowsOf(const QStringList& names)
{
    std::vector<ListRow> rows;
    for (const QString& name : names) {
        ListRow row;
        row.caption = name;
        row.typeText = name; // the type order takes the same path through distinct texts
        rows.push_back(row);
    }
    return rows;
}

QStringList captions(const std::vector<ListRow>& rows)
{
    QStringList out;
    for (const ListRow& row : rows)
        out << row.caption;
    return out;
}

// The order one stable sort with the collator gives.
QStringList collatorOrder(QStringList names, bool descending)
{
    const QCollator& collator = listCollator();
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    return names;
}

} // namespace

class CollationOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

    void sameOrderAsTheCollator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("plainTable"); // the locale orders ASCII letter by letter
        QTest::newRow("Japanese") << u"ja_JP"_qs << true;
        QTest::newRow("English") << u"en_US"_qs << true;
        QTest::newRow("C") << u"C"_qs << true;
        QTest::newRow("German") << u"de_DE"_qs << true;
        QTest::newRow("Turkish (dotless i)") << u"tr_TR"_qs << true;
        QTest::newRow("Czech (ch is a letter)") << u"cs_CZ"_qs << false;
        QTest::newRow("Danish (aa is a letter)") << u"da_DK"_qs << false;
    }

    void sameOrderAsTheCollator()
    {
        QFETCH(QString, locale);
        QFETCH(bool, plainTable);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(asciiCollation() != nullptr, plainTable);

        const QStringList names = generatedNames(3000, 20261213);
        for (const bool descending : {false, true}) {
            const QStringList expected = collatorOrder(names, descending);
            std::vector<ListRow> rows = rowsOf(names);
            sortFileRows(rows, SortByName, descending);
            QCOMPARE(captions(rows), expected);
            // Sorting again takes the kept keys of the names that needed them.
            sortFileRows(rows, SortByName, descending);
            QCOMPARE(captions(rows), expected);

            std::vector<ListRow> byType = rowsOf(names);
            sortFileRows(byType, SortByType, descending);
            QCOMPARE(captions(byType), expected);
        }
    }

    // Every pair of generated names the table decides, it decides as the collator does.
    void plainMeansPrintableAscii()
    {
        // Every UTF-16 unit at every place of names up to nine long (the check reads four
        // at a time, then the rest one by one).
        for (int length = 1; length <= 9; ++length) {
            for (int at = 0; at < length; ++at) {
                QString name(length, u'a');
                for (char32_t c = 0; c <= 0xFFFF; ++c) {
                    name[at] = QChar(char16_t(c));
                    if (AsciiCollation::isPlain(name) != (c >= 0x20 && c <= 0x7E))
                        QFAIL(qPrintable(u"length %1, place %2, unit %3"_qs.arg(length).arg(at).arg(
                            uint(c), 4, 16, QChar(u'0'))));
                }
            }
        }
        QVERIFY(AsciiCollation::isPlain(QString()));
    }

    void tableAgreesOnEveryPair_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("Japanese") << u"ja_JP"_qs;
        QTest::newRow("English") << u"en_US"_qs;
        QTest::newRow("Turkish") << u"tr_TR"_qs;
    }

    void tableAgreesOnEveryPair()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const AsciiCollation* table = asciiCollation();
        QVERIFY(table);
        const QCollator& collator = listCollator();
        const QStringList names = generatedNames(400, 7);
        int decided = 0;
        for (const QString& a : names) {
            for (const QString& b : names) {
                const int fast = table->compare(a, b);
                if (fast == AsciiCollation::kUndecided)
                    continue;
                ++decided;
                const int slow = collator.compare(a, b);
                if (fast != (slow < 0 ? -1 : slow > 0 ? 1 : 0))
                    QFAIL(qPrintable(
                        u"%1 / %2: table %3, collator %4"_qs.arg(a, b).arg(fast).arg(slow)));
            }
        }
        QVERIFY(decided > names.size() * names.size() / 4);
    }
};

QUORIX_CORE_TEST(CollationOrderTest)
#include "tst_CollationOrder.moc"
