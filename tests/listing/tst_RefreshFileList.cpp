/*
 * Integration tests of TForm1::RefreshFileList against a sandboxed drive. Each slot lays out
 * folders and files through DriveSandbox and creates an unshown main window. It then sets
 * CurrentDir, FileMask or the sort fields, refreshes, and checks the captions, counts, labels,
 * selection and per-row texts, images and colours of the listing. Column clicks and the sort
 * dialog, scripted through ScriptedDialogs, must re-sort while keeping the selected row, and a
 * folder that cannot be listed must bring back the last good one. ProbeDelegate exposes the
 * delegate's style option so colour and strike-out can be checked without painting.
 */
#include "support/DriveSandbox.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "PeBuilder.h"
#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "listing/FolderListing.h"
#include "listing/RowColourRule.h"
#include "listing/ui/RowColourDelegate.h"
#include "navigation/ui/TSortForm.h"
#include "platform/DriveTable.h"
#include "platform/FileSystem.h"

#include <QAbstractItemModelTester>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

using namespace quorix;
using namespace quorix::test;

namespace {

// Returns the row when exactly one row is selected; otherwise it returns minus the selection count
// minus one, so no selection gives -1 and two rows give -3, never a valid row number.
int selectedRow(const TForm1& form)
{
    const QModelIndexList rows = form.ListView1->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -rows.size() - 1;
}

// Exposes the delegate's style option for one cell.
class ProbeDelegate : public ui::RowColourDelegate
{
public:
    using RowColourDelegate::RowColourDelegate;
    // The font is set before initStyleOption, so a test can see whether the delegate adds
    // strike-out to the font it starts from.
    QStyleOptionViewItem option(const QModelIndex& index) const
    {
        QStyleOptionViewItem o;
        o.font = QFont(QStringLiteral("IPAGothic"), 9);
        initStyleOption(&o, index);
        return o;
    }
};

} // namespace

class RefreshFileListTest : public QObject
{
    Q_OBJECT

private slots:
    void subFolderListsParentFoldersThenFiles()
    {
        // Each slot makes its own sandbox with drives C and Q, so a listing never sees files from
        // another slot.
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        for (const QString& f : {u"SUB/gamma"_qs, u"SUB/Alpha"_qs, u"SUB/beta"_qs})
            drive.mkdir(u'Q', f);
        // Files are created from f11 down to f00, each i*100 bytes long, so the name order checked
        // later comes from sorting and not from creation; the two-digit padding keeps f10 after
        // f09.
        for (int i = 11; i >= 0; --i)
            drive.file(u'Q', u"SUB/f%1.txt"_qs.arg(i, 2, 10, QLatin1Char('0')), i * 100);
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\SUB"_qs;
        QAbstractItemModelTester tester(form->ListModel,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(form->ListModel, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(form->ListModel, &QAbstractItemModel::rowsInserted);
        form->RefreshFileList(false, false, false);
        form->RefreshFileList(false, true, false);
        form->RefreshFileList(false, true, true);
        QCOMPARE(resets.size(), 3); // one reset per refresh, full or re-sort
        QCOMPARE(inserts.size(), 0);

        // The '..' row comes first, then the folders in case-insensitive name order (Alpha, beta,
        // gamma), then the files.
        QStringList expected{u".."_qs, u"Alpha"_qs, u"beta"_qs, u"gamma"_qs};
        for (int i = 0; i < 12; ++i)
            expected.append(u"f%1.txt"_qs.arg(i, 2, 10, QLatin1Char('0')));
        QCOMPARE(captions(*form->ListModel), expected);
        QCOMPARE(form->FileCount, 12);
        // FolderCount includes the '..' row, so it is 4 while Label2 reports +3 folders.
        QCOMPARE(form->FolderCount, 4);
        QCOMPARE(form->SearchPattern, u"Q:\\SUB\\*.*"_qs);
        QCOMPARE(form->Label1->text(), u"Q:\\SUB\\*.*"_qs);
        QVERIFY2(form->Label2->text().startsWith(u"12 Files ( +3 Folder) / "_qs),
                 qPrintable(form->Label2->text()));
        QCOMPARE(form->Label3->text(), u"ソートタイプ： 名前   向き： 昇順"_qs);
        // The first file row, index 4 after '..' and the three folders, is both the selection and
        // the current index.
        QCOMPARE(selectedRow(*form), 4); // the first file row
        QCOMPARE(form->ListView1->currentIndex().row(), 4);

        const ListRow& parent = form->ListModel->row(0);
        // The parent row uses image 1 and has empty type and time texts; a real folder uses image
        // 16 and the folder type text, with no size.
        QCOMPARE(parent.imageIndex, 1);
        QVERIFY(parent.typeText.isEmpty() && parent.timeText.isEmpty());
        const ListRow& folder = form->ListModel->row(1);
        QCOMPARE(folder.typeText, folderTypeText());
        QCOMPARE(folder.imageIndex, 16);
        QVERIFY(folder.sizeText.isEmpty());
        // Row 5 is f01.txt, 100 bytes, which rounds up to 1KB.
        QCOMPARE(form->ListModel->row(5).sizeText, u"1KB"_qs); // 100 bytes
    }

    void rootsAndEmptyFolders()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.mkdir(u'Q', u"EMPTY"_qs);
        auto form = unshownWindow();

        // An empty drive root: nothing matches, the labels say so.
        form->CurrentDir = u"Q:\\"_qs;
        form->RefreshFileList(false, false, false);
        // The trailing backslash on a drive root is stripped from CurrentDir.
        QCOMPARE(form->CurrentDir, u"Q:"_qs);
        // A drive root has no '..' row, so the lone folder is the whole list and is selected at
        // row 0 when there is no file row.
        QCOMPARE(captions(*form->ListModel), QStringList{u"EMPTY"_qs});
        QVERIFY2(form->Label2->text().startsWith(u"0 Files ( +1 Folder) "_qs),
                 qPrintable(form->Label2->text()));
        QCOMPARE(selectedRow(*form), 0);

        // A folder holding only "." and "..": the ".." row alone, selected.
        form->CurrentDir = u"Q:\\EMPTY"_qs;
        form->RefreshFileList(false, false, false);
        QCOMPARE(captions(*form->ListModel), QStringList{u".."_qs});
        QVERIFY(form->Label2->text().startsWith(u"0 Files ( +0 Folder) "_qs));
        QCOMPARE(selectedRow(*form), 0);
    }

    void emptyDriveRootMatchesNothing()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        auto form = unshownWindow();
        form->CurrentDir = u"Q:"_qs;
        form->RefreshFileList(false, false, false);
        // An empty root lists no rows at all and both counts stay at zero.
        QCOMPARE(form->ListModel->rowCount(), 0);
        QCOMPARE(form->Label1->text(), u"Q:\\*.*"_qs);
        QVERIFY2(form->Label2->text().startsWith(u"0 files "_qs), qPrintable(form->Label2->text()));
        QCOMPARE(form->FileCount, 0);
        QCOMPARE(form->FolderCount, 0);
    }

    void maskFiltersFilesOnly()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        // sub.dir contains a dot yet is still listed under *.TXT, because the mask filters files
        // only.
        drive.mkdir(u'Q', u"M/sub.dir"_qs);
        for (const QString& f : {u"M/x.txt"_qs, u"M/Y.TXT"_qs, u"M/z.text"_qs, u"M/t"_qs})
            drive.write(u'Q', f, {});
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\M"_qs;
        form->FileMask = u"*.TXT"_qs;
        form->RefreshFileList(false, false, false);
        // z.text and t are dropped, and the remaining files are in case-insensitive order, with
        // x.txt before Y.TXT.
        QCOMPARE(captions(*form->ListModel),
                 (QStringList{u".."_qs, u"sub.dir"_qs, u"x.txt"_qs, u"Y.TXT"_qs}));
        QCOMPARE(form->Label1->text(), u"Q:\\M\\*.TXT"_qs);

        // The empty middle pattern admits t, a file with no dot, while *.X adds nothing.
        form->FileMask = u"*.TXT,,*.X"_qs;
        form->RefreshFileList(false, false, false);
        QCOMPARE(captions(*form->ListModel),
                 (QStringList{u".."_qs, u"sub.dir"_qs, u"t"_qs, u"x.txt"_qs, u"Y.TXT"_qs}));
    }

    void rowTextsAndColours()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        const QDateTime when(QDate(2021, 6, 7), QTime(8, 9, 10));
        drive.mkdir(u'Q', u"C/hidden.dir"_qs);
        // ra.txt is 1025 bytes, read-only and archive, with a fixed time, so its size, attribute
        // and time texts are known in advance.
        drive.file(u'Q', u"C/ra.txt"_qs, 1025, platform::FA_READONLY | platform::FA_ARCHIVE, when);
        drive.file(u'Q', u"C/hs.txt"_qs, 1024, platform::FA_HIDDEN | platform::FA_SYSTEM);
        drive.file(u'Q', u"C/rh.txt"_qs, 0, platform::FA_HIDDEN | platform::FA_READONLY);
        // tool.exe holds a PE image with an icon from buildPeWithIcon, so it is listed with the
        // program type and an image of its own.
        drive.file(u'Q', u"C/tool.exe"_qs, 0, 0, {}, buildPeWithIcon(0x2040C0));
        // dos.exe is 10 bytes and has no built image, so it gets the program-without-icon type and
        // image 15.
        drive.file(u'Q', u"C/dos.exe"_qs, 10);
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\C"_qs;
        form->RefreshFileList(false, false, false);
        // The hidden bit is set on the folder after the first listing and picked up by the second
        // refresh; the hidden folder keeps the plain colour although its attribute text contains
        // H.
        QVERIFY(platform::setAttributes(u"Q:\\C\\hidden.dir"_qs,
                                        platform::FA_DIRECTORY | platform::FA_HIDDEN)
                    .ok);
        form->RefreshFileList(false, false, false);

        // Rows are looked up by caption, so the checks do not depend on sort position.
        auto rowOf = [&](const QString& name) -> const ListRow& {
            const int at = int(captions(*form->ListModel).indexOf(name));
            return form->ListModel->row(at);
        };
        const ListRow& ra = rowOf(u"ra.txt"_qs);
        // 1025 bytes round up to 2KB, and the time keeps the minutes but drops the 10 seconds.
        QCOMPARE(ra.sizeText, u"2KB"_qs);
        QCOMPARE(ra.attributeText, u"RA"_qs);
        QCOMPARE(ra.timeText, u"2021-06-07 08:09"_qs);
        QCOMPARE(ra.colour, RowColour::MaroonStruck);
        QCOMPARE(rowOf(u"hs.txt"_qs).attributeText, u"HS"_qs);
        QCOMPARE(rowOf(u"hs.txt"_qs).colour, RowColour::Purple);
        QCOMPARE(rowOf(u"rh.txt"_qs).colour, RowColour::Grey);
        QCOMPARE(rowOf(u"hidden.dir"_qs).colour, RowColour::WindowText);
        QVERIFY(rowOf(u"hidden.dir"_qs).attributeText.contains(u'H'));
        const ListRow& tool = rowOf(u"tool.exe"_qs);
        QCOMPARE(tool.typeText, programTypeText());
        QCOMPARE(tool.colour, RowColour::Navy);
        // The test expects an extracted program icon to have an image index of 18 or more.
        QVERIFY(tool.imageIndex >= 18);
        QCOMPARE(rowOf(u"dos.exe"_qs).typeText, programWithoutIconText());
        QCOMPARE(rowOf(u"dos.exe"_qs).imageIndex, 15);

        // The delegate draws the colour and the strike-out and starts from the list's font
        // on every row.
        ProbeDelegate probe(&form->ImageList1);
        const int raRow = int(captions(*form->ListModel).indexOf(u"ra.txt"_qs));
        const int hsRow = int(captions(*form->ListModel).indexOf(u"hs.txt"_qs));
        // The size column is probed to show that colour and strike-out also apply outside the name
        // column.
        const QStyleOptionViewItem struck = probe.option(form->ListModel->index(raRow, 2));
        QVERIFY(struck.font.strikeOut());
        // MaroonStruck is drawn as RGB 128,0,0 with strike-out, and Purple as 128,0,128 without
        // it.
        QCOMPARE(struck.palette.color(QPalette::Text), QColor(128, 0, 0));
        const QStyleOptionViewItem plain = probe.option(form->ListModel->index(hsRow, 0));
        QVERIFY(!plain.font.strikeOut());
        QCOMPARE(plain.palette.color(QPalette::Text), QColor(128, 0, 128));
        // The name cell carries a decoration for the row's image.
        QVERIFY(plain.features & QStyleOptionViewItem::HasDecoration);
        // The accessible text is the plain caption even though the row is drawn struck through.
        QCOMPARE(form->ListModel->index(raRow, 0).data(Qt::AccessibleTextRole).toString(),
                 u"ra.txt"_qs);
    }

    void programIconsOnlyFromPlainFiles()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.file(u'Q', u"P/good.exe"_qs, 0, 0, {}, buildPeWithIcon(0x102030));
        drive.mkdir(u'Q', u"P/dir.exe"_qs);
        // A FIFO would block a plain open until a writer comes; it must be refused at once.
        QVERIFY(::mkfifo(QFile::encodeName(drive.native(u'Q', u"P/pipe.exe"_qs)).constData(),
                         0600) == 0);
        // readProgramIcon gives a value only for the real program file; the directory, the FIFO
        // and the missing path all give none.
        QVERIFY(readProgramIcon(u"Q:\\P\\good.exe"_qs).has_value());
        QVERIFY(!readProgramIcon(u"Q:\\P\\dir.exe"_qs).has_value());
        QVERIFY(!readProgramIcon(u"Q:\\P\\pipe.exe"_qs).has_value());
        QVERIFY(!readProgramIcon(u"Q:\\P\\missing.exe"_qs).has_value());

        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\P"_qs;
        form->RefreshFileList(false, false, false);
        // FileCount is 2 because dir.exe is listed as a folder; pipe.exe still gets a row, row 3
        // after '..', dir.exe and good.exe, with the no-icon type.
        QCOMPARE(form->FileCount, 2);
        QCOMPARE(form->ListModel->row(3).caption, u"pipe.exe"_qs);
        QCOMPARE(form->ListModel->row(3).typeText, programWithoutIconText());
    }

    void typeCacheSharedAcrossFolders()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.write(u'Q', u"ONE/a.txt"_qs, {});
        drive.write(u'Q', u"ONE/B.TXT"_qs, {});
        drive.write(u'Q', u"TWO/c.txt"_qs, {});
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\ONE"_qs;
        form->RefreshFileList(false, false, false);
        // The type cache holds 17 entries after the first listing, and a.txt and B.TXT share one
        // image index.
        QCOMPARE(form->TypeCache.count(), 17);
        QCOMPARE(form->ListModel->row(1).imageIndex, form->ListModel->row(2).imageIndex);
        const qsizetype images = form->ImageList1.size();
        form->CurrentDir = u"Q:\\TWO"_qs;
        form->RefreshFileList(false, false, false);
        // Listing another folder of .txt files adds no cache entry and no image, because cache and
        // image list are members of the form and live across refreshes.
        QCOMPARE(form->TypeCache.count(), 17);
        QCOMPARE(form->ImageList1.size(), images);
    }

    void columnClickKeepsSelection()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.mkdir(u'Q', u"S/zdir"_qs);
        drive.mkdir(u'Q', u"S/adir"_qs);
        drive.file(u'Q', u"S/a.txt"_qs, 20 * 1024);
        drive.file(u'Q', u"S/b.txt"_qs, 9 * 1024);
        drive.file(u'Q', u"S/c.txt"_qs, 10 * 1024);
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\S"_qs;
        form->RefreshFileList(false, false, false);
        // Row 3 is a.txt, the first file by name after '..' and the two folders.
        QCOMPARE(selectedRow(*form), 3);
        QCOMPARE(form->ListModel->row(3).caption, u"a.txt"_qs);

        // Sorting by size orders the files b.txt (9 KB), c.txt (10 KB), a.txt (20 KB), while the
        // folders keep their name order at the top.
        form->ListView1ColumnClick(FileListModel::SizeColumn);
        QCOMPARE(captions(*form->ListModel), (QStringList{u".."_qs, u"adir"_qs, u"zdir"_qs,
                                                          u"b.txt"_qs, u"c.txt"_qs, u"a.txt"_qs}));
        QCOMPARE(selectedRow(*form), 5); // a.txt, still selected
        // FolderCount still includes the '..' row.
        QCOMPARE(form->FolderCount, 3);
        QCOMPARE(form->Label3->text(), u"ソートタイプ： サイズ   向き： 昇順"_qs);

        // A second click on the same column flips files to descending order; the folder block
        // stays ascending by name.
        form->ListView1ColumnClick(FileListModel::SizeColumn);
        QCOMPARE(captions(*form->ListModel).mid(3),
                 (QStringList{u"a.txt"_qs, u"c.txt"_qs, u"b.txt"_qs}));
        QCOMPARE(form->SortMuki, SortDirection::Descending);
        QCOMPARE(captions(*form->ListModel).mid(0, 3),
                 (QStringList{u".."_qs, u"adir"_qs, u"zdir"_qs}));

        // A row that is gone after a refresh: the default rule picks the first file row.
        form->ListView1->selectionModel()->clearSelection();
        // After the descending sort, row 5 is b.txt; deleting it and refreshing with the second
        // flag set leaves no selected row to keep.
        form->ListView1->selectionModel()->select(
            form->ListModel->index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QFile::remove(drive.native(u'Q', u"S/b.txt"_qs));
        form->RefreshFileList(false, true, false);
        QCOMPARE(selectedRow(*form), 3);
    }

    void sortDialogDateDescending()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.file(u'Q', u"D/old.txt"_qs, 0, 0, QDateTime(QDate(2001, 1, 1), QTime(1, 0)));
        drive.file(u'Q', u"D/new.txt"_qs, 0, 0, QDateTime(QDate(2024, 1, 1), QTime(1, 0)));
        drive.file(u'Q', u"D/mid.txt"_qs, 0, 0, QDateTime(QDate(2010, 1, 1), QTime(1, 0)));
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\D"_qs;
        form->RefreshFileList(false, false, false);

        ScriptedDialogs script;
        // The script stands in for the modal sort dialog: it picks the date key and descending
        // order, presses OK and returns IDOK only if the dialog was accepted.
        script.expectModal(u"TSortForm"_qs, [](QObject* dialog) {
            auto* f = qobject_cast<TSortForm*>(dialog);
            f->show();
            f->RadioGroup1->buttons()->button(3)->click(); // 日付
            f->RadioGroup2->buttons()->button(0)->click(); // 降順
            f->Button1->click();
            f->hide();
            return f->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        form->ShowSortForm();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(form->FileSort, u"D"_qs);
        QCOMPARE(form->SortMuki, SortDirection::Descending);
        QCOMPARE(form->Label3->text(), u"ソートタイプ： 更新日時   向き： 降順"_qs);
        // Newest first: 2024, then 2010, then 2001.
        QCOMPARE(captions(*form->ListModel),
                 (QStringList{u".."_qs, u"new.txt"_qs, u"mid.txt"_qs, u"old.txt"_qs}));
        // mid.txt, the first file by name before the sort and so the one selected, is still
        // selected afterwards.
        QCOMPARE(form->ListModel->row(selectedRow(*form)).caption, u"mid.txt"_qs); // kept
    }

    void unknownSortLetterKeepsEnumerationOrder()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.write(u'Q', u"U/b"_qs, {});
        drive.write(u'Q', u"U/a"_qs, {});
        auto form = unshownWindow();
        // With SortKind 0 and a sort letter outside the known set, the refresh leaves SortKind at
        // 0 and the sort type in Label3 blank.
        form->SortKind = 0;
        form->FileSort = u"Q"_qs;
        form->CurrentDir = u"Q:\\U"_qs;
        form->RefreshFileList(false, false, false);
        QCOMPARE(form->SortKind, 0);
        QCOMPARE(form->Label3->text(), u"ソートタイプ：   向き： 昇順"_qs);
        QCOMPARE(form->FileCount, 2);
    }

    void enumerationErrorRestoresPreviousFolder()
    {
        DriveSandbox drive({u"C"_qs, u"Q"_qs});
        drive.write(u'Q', u"GOOD/a.txt"_qs, {});
        auto form = unshownWindow();
        form->CurrentDir = u"Q:\\GOOD"_qs;
        form->RefreshFileList(false, false, false);

        ScriptedDialogs script;
        script.expectMessage(IDOK);
        form->CurrentDir = u"Q:\\MISSING"_qs;
        form->RefreshFileList(false, false, false);
        QUORIX_VERIFY_SCRIPT(script);
        // The message is the system error text for code 3, the Windows path-not-found error, shown
        // with flags 0.
        QCOMPARE(script.calls().first().text, platform::systemErrorText(3));
        QCOMPARE(script.calls().first().flags, 0);
        // After the message, CurrentDir and the combo box are back at the last good folder, while
        // the list holds only the '..' row.
        QCOMPARE(form->CurrentDir, u"Q:\\GOOD"_qs);
        QCOMPARE(form->ComboBox1->currentText(), u"Q:\\GOOD"_qs);
        QCOMPARE(captions(*form->ListModel), QStringList{u".."_qs});
        QCOMPARE(form->Label1->text(), u"Q:\\GOOD\\*.*"_qs);
    }
};

QUORIX_TEST(RefreshFileListTest)
#include "tst_RefreshFileList.moc"
