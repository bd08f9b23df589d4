/*
 * Checks the list-row cell layer. Minute counts made from dates must print exactly as QDateTime
 * formats them. A cell built from a number must equal the same text set as a string. Copies share
 * one text block until one side is reassigned, and sortFileRows treats number cells and text cells
 * as equals. The last test runs buildListRows over many files and checks each row against a
 * one-at-a-time FileTypeName lookup on a fresh TypeCache and image counter, so the batch path must
 * ask the cache in entry order.
 */
#include "support/FileHelpers.h"
#include "support/TestMain.h"

#include "listing/FolderListing.h"
#include "listing/RowTexts.h"
#include "listing/SortCompare.h"
#include "platform/FileSystem.h"

#include <QTest>

using namespace quorix;
using namespace Qt::StringLiterals;
using quorix::test::captions;

namespace {

// Stands in for the main image list: every type with an icon name gets the next picture.
class CountingImages : public TypeImageSink
{
public:
    // An empty icon name returns -1 and uses no number, so only types with a picture move the
    // counter on.
    int appendTypeIcon(const QString& iconName, const QString&) override
    {
        return iconName.isEmpty() ? -1 : next++;
    }
    int appendProgramIcon(const QByteArray&) override { return next++; }
    int next = 18;
};

// Only the name and a size of 100 are set; every other field keeps its default.
platform::DirEntry fileEntry(const QString& name)
{
    platform::DirEntry e;
    e.name = name;
    e.size = 100;
    return e;
}

} // namespace

// The cells of a list row: numbers turned into the texts the columns always showed, texts
// shared between copies, and the sorts that read them.
class RowCellsTest : public QObject
{
    Q_OBJECT

private slots:
    void minuteTextsMatchTheDateTimeText_data()
    {
        QTest::addColumn<QDateTime>("when");
        // Seconds are dropped, not rounded: 08:09:59 must print as 08:09.
        QTest::newRow("Tokyo afternoon")
            << QDateTime(QDate(2021, 6, 7), QTime(8, 9, 59), Qt::OffsetFromUTC, 9 * 3600);
        QTest::newRow("UTC midnight") << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        // Rounding 23:59:30 up would cross into the next day and year; the expected text stays
        // 1969-12-31 23:59.
        QTest::newRow("before 1970, last minute of a day")
            << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 30), Qt::OffsetFromUTC, -5 * 3600);
        QTest::newRow("1601") << QDateTime(QDate(1601, 1, 1), QTime(0, 0, 1), Qt::UTC);
        QTest::newRow("leap day") << QDateTime(QDate(2000, 2, 29), QTime(12, 34), Qt::UTC);
        QTest::newRow("year 9999")
            << QDateTime(QDate(9999, 12, 31), QTime(23, 59), Qt::OffsetFromUTC, 3600);
        QTest::newRow("year 10000") << QDateTime(QDate(10000, 1, 1), QTime(0, 1), Qt::UTC);
        QTest::newRow("before year 1") << QDateTime(QDate(-1, 3, 4), QTime(5, 6), Qt::UTC);
        QTest::newRow("local time") << QDateTime(QDate(2023, 7, 1), QTime(10, 20), Qt::LocalTime);
    }

    void minuteTextsMatchTheDateTimeText()
    {
        QFETCH(QDateTime, when);
        // The count carries the wall-clock time in the datetime's own offset, because toString
        // formats in that offset: the Tokyo row must give 2021-06-07 08:09, not the UTC time 23:09
        // of the day before.
        const std::optional<qint64> minute = localMinuteOf(when);
        QVERIFY(minute);
        // QDateTime's own formatting is the reference for every row, including year 10000 and
        // negative years.
        const QString expected = when.toString(u"yyyy-MM-dd hh:mm"_s);
        QCOMPARE(localMinuteText(*minute), expected);
        QCOMPARE(TimeText::number(*minute), expected);
        QCOMPARE(timeText(when), expected);
        // An invalid QDateTime yields no minute count at all.
        QVERIFY(!localMinuteOf(QDateTime()));
    }

    void cellsCopyShareAndCompareAsTexts()
    {
        ListRow row;
        QVERIFY(row.sizeText.isEmpty() && row.typeText.isEmpty() && row.timeText.isEmpty());
        row.sizeText = SizeText::number(12);
        row.attributeText = AttributeText::number(0x21);
        row.typeText = u"TXT ﾌｧｲﾙ"_s;
        QCOMPARE(row.sizeText, u"12KB"_s);
        QCOMPARE(row.attributeText, u"RA"_s);
        QVERIFY(row.attributeText.contains(u'A') && !row.attributeText.contains(u'H'));
        // A number and the same text set as text are the same cell text.
        QCOMPARE(row.sizeText, SizeText(u"12KB"_s));

        ListRow copy = row;
        QCOMPARE(copy.typeText.bits(), row.typeText.bits()); // one shared block
        // Reassigning the copy's cell must leave the original's text untouched even though the two
        // shared one block.
        copy.typeText = u"別の種類"_s;
        const ListRow& same = copy;
        copy = same; // copied onto itself: stays
        QCOMPARE(row.typeText, u"TXT ﾌｧｲﾙ"_s);
        QCOMPARE(copy.typeText, u"別の種類"_s);
        ListRow moved = std::move(copy);
        moved.typeText = moved.typeText.text(); // its own text, set again
        QCOMPARE(moved.typeText, u"別の種類"_s);
        QCOMPARE(moved.sizeText, u"12KB"_s);
        // An empty QString empties the cell, and bits() then reads zero.
        moved.typeText = QString();
        QVERIFY(moved.typeText.isEmpty());
        QCOMPARE(moved.typeText.bits(), quint64(0));
    }

    void textSortsPlaceNumbersAndEqualTextsAlike()
    {
        // Rows whose cells hold a number sort with rows that hold the same text as text,
        // as equals: ties keep their order.
        const qint64 minute = *localMinuteOf(QDateTime(QDate(2023, 1, 1), QTime(10, 0), Qt::UTC));
        // Each sort below starts from the order the previous one left, so ties are checked against
        // that order.
        std::vector<ListRow> rows(5);
        const QStringList names{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
        for (int i = 0; i < 5; ++i)
            rows[size_t(i)].caption = names[i];
        rows[0].timeText = TimeText::number(minute + 1);
        rows[1].timeText = localMinuteText(minute);
        rows[2].timeText = TimeText::number(minute);
        rows[3].timeText = u"2022-12-31 23:59"_s;
        rows[4].timeText = TimeText::number(minute);
        rows[0].attributeText = AttributeText::number(0x02);
        rows[1].attributeText = u"A"_s;
        rows[2].attributeText = AttributeText::number(0x20);
        rows[3].attributeText = u"RA"_s;
        rows[4].attributeText = AttributeText::number(0);
        rows[0].sizeText = SizeText::number(10);
        rows[1].sizeText = u"9KB"_s;
        rows[2].sizeText = SizeText::number(9);
        rows[3].sizeText = u"100KB"_s;
        // Ascending by time: d is earliest, then b, c and e tie and keep row order, and a is one
        // minute later.
        sortFileRows(rows, SortByTime, false);
        QCOMPARE(captions(rows), (QStringList{u"d"_s, u"b"_s, u"c"_s, u"e"_s, u"a"_s}));
        // Starting from d, b, c, e, a: e has no attributes and goes first, b and c keep their
        // order, and d with RA goes last.
        sortFileRows(rows, SortByAttributes, false);
        QCOMPARE(captions(rows), (QStringList{u"e"_s, u"b"_s, u"c"_s, u"a"_s, u"d"_s}));
        // Size compares numbers, not text: 100KB, then 10KB, then the 9KB tie b, c in its earlier
        // order, and e, whose size cell is empty, last.
        sortFileRows(rows, SortBySize, true);
        QCOMPARE(captions(rows), (QStringList{u"d"_s, u"a"_s, u"b"_s, u"c"_s, u"e"_s}));
    }

    void typesOfManyExtensionsAsTheCacheGivesThem()
    {
        // More extensions than the listing keeps apart, in mixed case, with programs
        // between them: every row gets what asking the cache for it alone gives, and the
        // cache numbers its types in the same order.
        std::vector<platform::DirEntry> entries;
        for (int i = 0; i < 150; ++i) {
            // 37 shares no factor with 80, so the first 80 values of i cover each extension x0 to
            // x79, and the rest repeat them.
            const int n = (i * 37) % 80;
            QString name = u"f%1.x%2"_s.arg(i).arg(n);
            if (i % 3 == 0)
                name = name.toUpper();
            // For multiples of 10, i%20 is 0 or 10, and tool0 always falls on i%4 == 0, so only
            // tool0.EXE and tool10.exe appear, each many times.
            if (i % 10 == 0)
                name = u"tool%1.%2"_s.arg(i % 20).arg(i % 4 ? u"exe"_s : u"EXE"_s);
            entries.push_back(fileEntry(name));
        }
        entries.push_back(fileEntry(u"noextension"_s));
        entries.push_back(fileEntry(u"readme.txt"_s));
        entries.push_back(fileEntry(u"README.TXT"_s));

        TypeCache cache;
        CountingImages images;
        RowBuildContext context;
        context.currentDir = u"C:\\DIR"_s;
        context.typeCache = &cache;
        context.images = &images;
        std::vector<ListRow> files;
        FolderStaging folders;
        buildListRows(entries, context, files, folders);

        // Reference side: a fresh cache and image counter, asked about each name alone in entry
        // order.
        TypeCache expectedCache;
        CountingImages expectedImages;
        QCOMPARE(files.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const TypeLookup one = FileTypeName(expectedCache, entries[i].name, context.currentDir,
                                                &expectedImages, {});
            QCOMPARE(files[i].typeText, one.typeName);
            QCOMPARE(files[i].imageIndex, one.imageIndex);
        }
        // Equal counts and equal keys at every number show that the batch adds types in the same
        // order as single lookups.
        QCOMPARE(cache.count(), expectedCache.count());
        for (int number = TypeCache::kFirstNumber; number <= cache.count(); ++number)
            QCOMPARE(cache.entry(number).key, expectedCache.entry(number).key);
    }
};

QUORIX_CORE_TEST(RowCellsTest)
#include "tst_RowCells.moc"
