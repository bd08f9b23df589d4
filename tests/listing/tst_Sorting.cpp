/*
 * Checks how list rows are ordered. CompareAscending and CompareDescending are tested on single
 * pairs, and sortFileRows on whole lists with stable ties. Also covered: the letter and
 * column-click rules that set FileSort and the direction, and the label for a sort. Kinds appear
 * as plain numbers: 1 name, 2 size, 3 type, 4 modified time and 5 attributes, while 0 and 7
 * compare every pair as equal. Larger tests cover the two-thread sort, name keys made in the
 * background, keys kept on rows, and the name-ordered folder staging list.
 */
#include "support/FileHelpers.h"
#include "support/TestMain.h"

#include "listing/FolderStaging.h"
#include "listing/SortCompare.h"

#include <QTest>

using namespace quorix;
using quorix::test::captions;

namespace {

ListRow row(const QString& caption, const QString& size = {}, const QString& type = {},
            const QString& time = {}, const QString& attributes = {})
{
    ListRow r;
    r.caption = caption;
    r.sizeText = size;
    r.typeText = type;
    r.timeText = time;
    r.attributeText = attributes;
    return r;
}

int sign(int v)
{
    // Gives -1, 0 or 1, so comparisons are checked by sign only.
    return (v > 0) - (v < 0);
}

} // namespace

class SortingTest : public QObject
{
    Q_OBJECT

private slots:
    void orders_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");
        // Names equal apart from case put lower case first: a goes before A although A comes first
        // in the input.
        QTest::newRow("name: case only decides ties")
            << 1 << false << QStringList{u"a"_qs, u"A"_qs, u"b.txt"_qs, u"B.txt"_qs, u"c"_qs};
        // Sizes compare as numbers, so 9KB sorts before 10KB though it is greater as text; equal
        // sizes keep input order.
        QTest::newRow("size ascending: 9KB before 10KB, ties stay")
            << 2 << false << QStringList{u"c"_qs, u"b.txt"_qs, u"B.txt"_qs, u"A"_qs, u"a"_qs};
        // Descending reverses the sizes but not the ties: A still precedes a, and b.txt precedes
        // B.txt.
        QTest::newRow("size descending")
            << 2 << true << QStringList{u"A"_qs, u"a"_qs, u"b.txt"_qs, u"B.txt"_qs, u"c"_qs};
        QTest::newRow("modified descending: newest first")
            << 4 << true << QStringList{u"B.txt"_qs, u"a"_qs, u"c"_qs, u"b.txt"_qs, u"A"_qs};
        // Attribute texts compare as plain text: the empty cell comes first, then A, H, HA and RA.
        QTest::newRow("attributes: A < H < HA < RA")
            << 5 << false << QStringList{u"c"_qs, u"B.txt"_qs, u"b.txt"_qs, u"a"_qs, u"A"_qs};
        QTest::newRow("unknown kind keeps order")
            << 0 << false << QStringList{u"b.txt"_qs, u"A"_qs, u"c"_qs, u"a"_qs, u"B.txt"_qs};
    }

    void orders()
    {
        QFETCH(int, kind);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        std::vector<ListRow> rows{
            row(u"b.txt"_qs, u"9KB"_qs, {}, u"2023-01-01 00:00"_qs, u"H"_qs),
            row(u"A"_qs, u"10KB"_qs, {}, u"2022-12-31 23:59"_qs, u"RA"_qs),
            row(u"c"_qs, u"0KB"_qs, {}, u"2023-01-01 10:00"_qs, {}),
            row(u"a"_qs, u"10KB"_qs, {}, u"2023-05-01 00:00"_qs, u"HA"_qs),
            row(u"B.txt"_qs, u"9KB"_qs, {}, u"2024-02-01 00:00"_qs, u"A"_qs),
        };
        // The one-off comparisons agree with the key-based sort everywhere.
        for (const ListRow& x : rows) {
            for (const ListRow& y : rows) {
                // For every pair, a row with itself included, descending on x, y must have the
                // sign of ascending on y, x.
                QCOMPARE(sign(CompareDescending(x, y, kind)), sign(CompareAscending(y, x, kind)));
            }
        }
        sortFileRows(rows, kind, descending);
        QCOMPARE(captions(rows), expected);
        // Each neighbour pair in the result compares at most 0 under the comparison the sort used.
        for (size_t i = 1; i < rows.size(); ++i) {
            const int c = descending ? CompareDescending(rows[i - 1], rows[i], kind)
                                     : CompareAscending(rows[i - 1], rows[i], kind);
            QVERIFY(c <= 0);
        }
    }

    void comparisons()
    {
        // Kind 2 compares sizes numerically, equal sizes give exactly 0, and descending flips the
        // sign.
        QVERIFY(CompareAscending(row(u"x"_qs, u"9KB"_qs), row(u"y"_qs, u"10KB"_qs), 2) < 0);
        QCOMPARE(CompareAscending(row(u"x"_qs, u"1KB"_qs), row(u"y"_qs, u"1KB"_qs), 2), 0);
        QVERIFY(CompareDescending(row(u"x"_qs, u"9KB"_qs), row(u"y"_qs, u"10KB"_qs), 2) > 0);
        // Names compare without regard to case: abc sorts before ABD.
        QVERIFY(CompareAscending(row(u"abc"_qs), row(u"ABD"_qs), 1) < 0);
        QVERIFY(CompareAscending(row(u"x"_qs, {}, u"b"_qs), row(u"y"_qs, {}, u"A"_qs), 3) > 0);
        QCOMPARE(CompareAscending(row(u"a"_qs), row(u"b"_qs), 0), 0);
        QCOMPARE(CompareAscending(row(u"a"_qs), row(u"b"_qs), 7), 0);
    }

    void sortKindFromLetter_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("kind");
        // Only a single upper-case N, S or A sets a kind; anything else returns previous
        // unchanged.
        QTest::newRow("N") << u"N"_qs << 0 << 1;
        QTest::newRow("S") << u"S"_qs << 4 << 2;
        QTest::newRow("A") << u"A"_qs << 0 << 5;
        QTest::newRow("lower case n keeps") << u"n"_qs << 3 << 3;
        QTest::newRow("other letter keeps") << u"X"_qs << 4 << 4;
        QTest::newRow("two letters keep") << u"NS"_qs << 0 << 0;
    }

    void sortKindFromLetter()
    {
        QFETCH(QString, letter);
        QFETCH(int, previous);
        QFETCH(int, kind);
        QCOMPARE(sortKindForLetter(letter, previous), kind);
    }

    void columnClicks()
    {
        QString fileSort = u"N"_qs;
        SortDirection direction = SortDirection::Ascending;
        const auto sort = [&]() -> QString { return fileSort + sortDirectionLetter(direction); };
        // From N with ascending, column 1 gives S and keeps U; clicking the same column again
        // flips to D, then back to U.
        applyColumnClick(1, fileSort, direction);
        QCOMPARE(sort(), u"SU"_qs);
        applyColumnClick(1, fileSort, direction);
        QCOMPARE(sort(), u"SD"_qs);
        applyColumnClick(1, fileSort, direction);
        QCOMPARE(sort(), u"SU"_qs);
        // A new column sets its own letter, and here the direction stays ascending.
        applyColumnClick(3, fileSort, direction);
        QCOMPARE(sort(), u"DU"_qs);
        direction = sortDirectionForLetter(u"?"_qs); // any text other than "D" is ascending
        applyColumnClick(3, fileSort, direction);
        QCOMPARE(sort(), u"DD"_qs);
    }

    void labels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("muki");
        QTest::addColumn<QString>("label");
        QTest::newRow("modified descending")
            << 4 << u"D"_qs << u"ソートタイプ： 更新日時   向き： 降順"_qs;
        QTest::newRow("name ascending") << 1 << u"U"_qs << u"ソートタイプ： 名前   向き： 昇順"_qs;
        QTest::newRow("size, other direction")
            << 2 << u"x"_qs << u"ソートタイプ： サイズ   向き： 昇順"_qs;
        // Kind 0 leaves the key part empty but keeps the spacing around it.
        QTest::newRow("no key") << 0 << u"D"_qs << u"ソートタイプ：   向き： 降順"_qs;
    }

    void labels()
    {
        QFETCH(int, kind);
        QFETCH(QString, muki);
        QFETCH(QString, label);
        QCOMPARE(sortLabelText(kind, sortDirectionForLetter(muki)), label);
    }

    void largeListsSortOnTwoThreadsAlike()
    {
        // Above the size where a second thread makes half of the keys and sorts half.
        std::vector<ListRow> rows;
        for (int i = 0; i < 30000; ++i) {
            // 7919 shares no factor with 30000, so n takes each value 0 to 29999 once and no two
            // captions are equal; the stability check can therefore demand a strict <.
            const int n = (i * 7919) % 30000;
            rows.push_back(row(u"%1name%2"_qs.arg(n % 2 ? u"N"_qs : u"n"_qs).arg(n), {},
                               u"type %1"_qs.arg(n % 37)));
        }
        for (int kind : {int(SortByName), int(SortByType)}) {
            // Name ascending first, then type descending, so rows of equal type must keep the name
            // order.
            sortFileRows(rows, kind, kind == SortByType);
            for (size_t i = 1; i < rows.size(); ++i) {
                const int c = kind == SortByType ? CompareDescending(rows[i - 1], rows[i], kind)
                                                 : CompareAscending(rows[i - 1], rows[i], kind);
                QVERIFY2(c <= 0, qPrintable(rows[i - 1].caption + u" / "_qs + rows[i].caption));
                // Equal types keep the name order of the sort before (a stable sort).
                if (c == 0 && kind == SortByType)
                    QVERIFY2(CompareAscending(rows[i - 1], rows[i], SortByName) < 0,
                             qPrintable(rows[i - 1].caption + u" / "_qs + rows[i].caption));
            }
        }
    }

    void backgroundNameKeysBelongToTheirNames()
    {
        // Made by the helper thread and by the thread that takes them, in blocks. (Names
        // that are not plain ASCII: plain ones sort without keys.)
        std::vector<QString> names;
        for (int i = 0; i < 6000; ++i)
            names.push_back(u"%1 名前 %2"_qs.arg(i % 3 ? u"b"_qs : u"A"_qs).arg((i * 7919) % 6000));
        BackgroundNameKeys background(names);
        std::vector<std::optional<QCollatorSortKey>> keys = background.take();
        QCOMPARE(keys.size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            QVERIFY2(keys[i], qPrintable(names[i]));
            QCOMPARE(keys[i]->compare(listCollator().sortKey(names[i])), 0);
        }
    }

    void keptNameKeysFollowRenames()
    {
        // Japanese names: plain ASCII names sort without keys.
        std::vector<ListRow> rows{row(u"い"_qs), row(u"う"_qs), row(u"あ"_qs)};
        sortFileRows(rows, SortByName, false);
        QCOMPARE(captions(rows), (QStringList{u"あ"_qs, u"い"_qs, u"う"_qs}));
        QVERIFY(rows[0].cachedNameKey());
        // A row renamed in place keeps its old key struct; the key must not be used.
        rows[0].caption = u"ん"_qs;
        // The stale key is not reported once the caption changes, so the next sort must place ん by
        // its new name.
        QVERIFY(!rows[0].cachedNameKey());
        sortFileRows(rows, SortByName, false);
        QCOMPARE(captions(rows), (QStringList{u"い"_qs, u"う"_qs, u"ん"_qs}));
    }

    void folderStagingKeepsNameOrder()
    {
        FolderStaging staging;
        // Alpha is added before alpha, yet alpha comes first: staging orders by name, with lower
        // case first on ties, not by arrival.
        for (const QString& name : {u"zeta"_qs, u"Alpha"_qs, u"beta"_qs, u"alpha"_qs})
            staging.add(row(name));
        QCOMPARE(captions(staging.rows()),
                 (QStringList{u"alpha"_qs, u"Alpha"_qs, u"beta"_qs, u"zeta"_qs}));
        staging.add(row(u"gamma"_qs));
        // A later add is placed by name rather than appended: gamma lands between beta and zeta.
        QCOMPARE(staging.rows()[3].caption, u"gamma"_qs);
        staging.clear();
        QCOMPARE(staging.size(), 0);
    }
};

QUORIX_CORE_TEST(SortingTest)
#include "tst_Sorting.moc"
