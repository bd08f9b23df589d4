#include "support/DriveSandbox.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "navigation/ui/TSortForm.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// The selected rows' captions in name order, whatever the order of the list.
QStringList selectedByName(const TForm1& form)
{
    QStringList captions = selectedCaptions(form);
    captions.sort();
    return captions;
}

void ctrlClick(TForm1& form, const QString& caption)
{
    const QRect cell = form.ListView1->visualRect(form.ListModel->index(rowOf(form, caption), 0));
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cell.center());
}

} // namespace

// A new order of the same rows changes nothing about which rows are selected.
class ResortSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void resortKeepsEverySelectedRow_data()
    {
        QTest::addColumn<bool>("byDialog");
        QTest::newRow("column header click") << false;
        QTest::newRow("sort dialog, OK") << true;
    }

    void resortKeepsEverySelectedRow()
    {
        QFETCH(bool, byDialog);
        DriveSandbox drives;
        drives.mkdir(u'C', u"W/FOLDER1"_s);
        drives.mkdir(u'C', u"W/FOLDER2"_s);
        const QList<std::pair<QString, int>> files{
            {u"a.txt"_s, 3000}, {u"b.txt"_s, 1000}, {u"c.txt"_s, 5000}, {u"d.txt"_s, 2000}};
        for (const auto& [name, size] : files)
            drives.write(u'C', u"W/"_s + name, QByteArray(size, 'x'));
        ScriptedDialogs script;
        MainWindow window(u"C:\\W"_s);
        TForm1& form = *window.form;
        QTRY_COMPARE(form.ListModel->rowCount(), 7);

        // Three files and a folder, picked with Ctrl+click (the first file was selected by
        // the listing and is taken off again).
        form.ListView1->clearSelection();
        for (const QString& caption : {u"b.txt"_s, u"d.txt"_s, u"c.txt"_s, u"FOLDER2"_s})
            ctrlClick(form, caption);
        const QStringList chosen{u"FOLDER2"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s};
        QCOMPARE(selectedByName(form), chosen);

        if (byDialog) {
            script.expectModal(u"TSortForm"_s, [](QObject* dialog) {
                auto* sort = qobject_cast<TSortForm*>(dialog);
                sort->show();
                sort->RadioGroup1->buttons()->button(1)->click(); // size
                sort->RadioGroup2->buttons()->button(0)->click(); // descending
                sort->Button1->click();
                sort->hide();
                return int(IDOK);
            });
            QTest::keyClick(form.ListView1, Qt::Key_S);
        } else {
            QHeaderView* header = form.ListView1->header();
            const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        }
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(form.FileSort, u"S"_s);
        QCOMPARE(form.ListModel->row(3).caption, byDialog ? u"c.txt"_s : u"b.txt"_s);
        QCOMPARE(selectedByName(form), chosen);
        // The first selected row before the re-sort is the current one after it.
        QCOMPARE(form.ListView1->currentIndex().row(), rowOf(form, u"FOLDER2"_s));
    }

    // SortKind starts at 0: with a sort letter that is none of N, S, T, D, A in the
    // settings file no key is named, from the very first listing on.
    void unknownSortLetterAtStart()
    {
        DriveSandbox drives;
        drives.mkdir(u'C', u"U"_s);
        drives.write(u'C', u"U/b.txt"_s, QByteArray(2000, 'b'));
        drives.write(u'C', u"U/a.txt"_s, QByteArray(1000, 'a'));
        const QString ini = settings::settingsFilePath();
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Main]\r\nDirPath=C:\\U\r\n[Setting]\r\nFileSort=Q\r\nSortMuki=D\r\n");
        f.close();
        const auto removeIni = qScopeGuard([&] { QFile::remove(ini); });

        ScriptedDialogs script;
        TForm1 form;
        createDialogs(&form);
        QCOMPARE(form.SortKind, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.ListModel->rowCount(), 3);
        QCOMPARE(form.SortKind, 0);
        QCOMPARE(form.Label3->text(), u"ソートタイプ：   向き： 降順"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A folder that cannot be listed is reported under the program's title.
    void enumerationErrorHasTheProgramTitle()
    {
        DriveSandbox drives;
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        TForm1 form;
        form.CurrentDir = u"C:\\MISSING"_s;
        form.RefreshFileList(false, false, false);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().caption, u"Quorix"_s);
    }
};

QUORIX_TEST(ResortSelectionTest)
#include "tst_ResortSelection.moc"
