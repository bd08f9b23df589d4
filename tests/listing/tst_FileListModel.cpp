/*
 * Unit tests for FileListModel used directly, with no window. Each slot builds its own model and
 * attaches a QAbstractItemModelTester, which fails the test on any breach of the model contract.
 * Slots fill the model with ListRow values from the fileRow helper, then check column headers,
 * per-role data and the signals that setRows, takeRows and setRow emit. No slot shares state with
 * another.
 */
#include "support/TestMain.h"

#include "listing/FileListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace quorix;

class FileListModelTest : public QObject
{
    Q_OBJECT

    static ListRow fileRow(const QString& name, const QString& size, RowColour colour)
    {
        // Every row gets the same type, time and attribute texts and image index 18, so a slot
        // only varies caption, size and colour; rolesCarryTextsImageAndColour reads these fixed
        // values back per column.
        ListRow r;
        r.caption = name;
        r.sizeText = size;
        r.typeText = QStringLiteral("TXT ﾌｧｲﾙ");
        r.timeText = QStringLiteral("2024-01-02 03:04");
        r.attributeText = QStringLiteral("RA");
        r.imageIndex = 18;
        r.colour = colour;
        return r;
    }

private slots:
    void columnsAndHeaders()
    {
        FileListModel model;
        // The tester checks the model's consistency as it is used and reports through QtTest, so a
        // bad header or index fails here rather than later in a view.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 5);
        const QStringList titles{QStringLiteral("名前"), QStringLiteral("ｻｲｽﾞ"),
                                 QStringLiteral("種類"), QStringLiteral("更新日時"),
                                 QStringLiteral("属性")};
        // Default widths belong to the column, not to a model instance, which is why
        // defaultColumnWidth is called on the class.
        const QList<int> widths{180, 60, 140, 120, 40};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(FileListModel::defaultColumnWidth(c), widths[c]);
        }
        // Only the right-alignment bit is compared, so the size header may also carry a vertical
        // alignment flag without failing the check.
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                     Qt::AlignRight,
                 int(Qt::AlignRight));
    }

    void rowsArriveInOneReset()
    {
        FileListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);

        std::vector<ListRow> rows;
        for (int i = 0; i < 1000; ++i)
            rows.push_back(fileRow(QStringLiteral("f%1.txt").arg(i), QStringLiteral("1KB"),
                                   RowColour::MaroonStruck));
        // setRows must replace the whole list with one modelReset and no rowsInserted, so 1000
        // rows cost a view one relayout instead of 1000 insert notifications.
        model.setRows(std::move(rows));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(inserts.size(), 0);
        QCOMPARE(model.rowCount(), 1000);

        // takeRows hands the vector back, leaves the model empty and emits a second reset, so a
        // caller can edit the rows and give them back through setRows.
        std::vector<ListRow> back = model.takeRows();
        QCOMPARE(back.size(), size_t(1000));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(resets.size(), 2);
    }

    void rolesCarryTextsImageAndColour()
    {
        FileListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The caption starts with a private-use character and differs from displayName, so each
        // role's return value shows which of the two it reads.
        ListRow odd =
            fileRow(QStringLiteral("\uE0A0x.txt"), QStringLiteral("12KB"), RowColour::Grey);
        odd.displayName = QStringLiteral("表示.txt");
        model.setRows(
            {odd, fileRow(QStringLiteral("b.txt"), QStringLiteral("1KB"), RowColour::Navy)});

        const QModelIndex name = model.index(0, FileListModel::NameColumn);
        // Drawn and read-out texts use the friendly form; commands read the caption.
        QCOMPARE(name.data().toString(), QStringLiteral("表示.txt"));
        QCOMPARE(name.data(Qt::AccessibleTextRole).toString(), QStringLiteral("表示.txt"));
        QCOMPARE(name.data(Qt::ToolTipRole).toString(), QStringLiteral("表示.txt"));
        QCOMPARE(name.data(FileListModel::CaptionRole).toString(), QStringLiteral("\uE0A0x.txt"));
        // A row with no displayName falls back to its caption for display.
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("b.txt"));
        QCOMPARE(name.data(FileListModel::ImageIndexRole).toInt(), 18);
        QCOMPARE(name.data(FileListModel::ColourRole).toInt(), int(RowColour::Grey));
        // ColourRole answers on any column, here the time column, so a whole row can be coloured
        // alike.
        QCOMPARE(model.index(1, 3).data(FileListModel::ColourRole).toInt(), int(RowColour::Navy));

        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("12KB"));
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 int(Qt::AlignRight));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("TXT ﾌｧｲﾙ"));
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("2024-01-02 03:04"));
        QCOMPARE(model.index(0, 4).data(Qt::AccessibleTextRole).toString(), QStringLiteral("RA"));
    }

    void setRowChangesOneLine()
    {
        FileListModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows({fileRow(QStringLiteral("a"), {}, RowColour::WindowText),
                       fileRow(QStringLiteral("b"), {}, RowColour::WindowText)});
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Replacing one row emits exactly one dataChanged and no reset.
        model.setRow(1, fileRow(QStringLiteral("c"), {}, RowColour::Purple));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("c"));
        model.setRow(5,
                     fileRow(QStringLiteral("x"), {}, RowColour::Purple)); // out of range: ignored
        // An index past the end changes nothing and emits no signal, so the count stays at one.
        QCOMPARE(changed.size(), 1);
    }
};

QUORIX_CORE_TEST(FileListModelTest)
#include "tst_FileListModel.moc"
