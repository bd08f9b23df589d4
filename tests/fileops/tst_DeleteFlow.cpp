#include "support/DriveSandbox.h"
#include "support/EnvironmentScope.h"
#include "support/HeldOperation.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "platform/fileops/TestHooks.h"

#include <atomic>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// D on the list: the selected entries of the shown folder go to the trash in one request.
class DeleteFlowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DriveSandbox> drives;
    std::unique_ptr<HomeData> data; // XDG_DATA_HOME: the home trash of the tests

    QStringList trashed() const
    {
        return QDir(data->filePath(u"Trash/files"_s))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QStringList onDisk(const QString& relative) const { return drives->names(u'C', relative); }

private slots:
    void init()
    {
        data = std::make_unique<HomeData>();
        drives = std::make_unique<DriveSandbox>(QStringList{u"C"_s});
        drives->mkdir(u'C', u"A/SUB"_s);
        drives->write(u'C', u"A/SUB/IN.TXT"_s);
        drives->write(u'C', u"A/ONE.TXT"_s);
        drives->write(u'C', u"A/TWO.TXT"_s);
        drives->write(u'C', u"A/ZED.TXT"_s);
        // Same names in another folder: the path box may name it without it being shown.
        drives->mkdir(u'C', u"B"_s);
        drives->write(u'C', u"B/ONE.TXT"_s);
        drives->write(u'C', u"B/TWO.TXT"_s);
    }
    void cleanup()
    {
        drives.reset();
        data.reset();
    }

    void noSelectionIsRefused()
    {
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({});
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）を選択して下さい。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        QCOMPARE(onDisk(u"A"_s).size(), 4);
    }

    void onlyParentRowDoesNothing()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A"_s);
        w.select({u".."_s});
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(script.calls().isEmpty());
        QCOMPARE(onDisk(u"A"_s).size(), 4);
    }

    // Several rows (".." among them) go in one request in list order: one question.
    void selectedRowsGoToTheTrashTogether()
    {
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        MainWindow w(u"C:\\A"_s);
        w.select({u"TWO.TXT"_s, u".."_s, u"SUB"_s, u"ONE.TXT"_s});
        QCOMPARE(w.form->CollectSelectedNames(),
                 (QStringList{u"SUB"_s, u"ONE.TXT"_s, u"TWO.TXT"_s}));
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"これらの 3 個の項目をごみ箱に移しますか？"_s);
        QCOMPARE(onDisk(u"A"_s), QStringList{u"ZED.TXT"_s});
        QCOMPARE(trashed(), (QStringList{u"ONE.TXT"_s, u"SUB"_s, u"TWO.TXT"_s}));
        // The list was read again.
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"ZED.TXT"_s}));
        QCOMPARE(onDisk(u"B"_s).size(), 2);
    }

    // The names the user selected in the shown folder are the ones deleted, whatever the
    // path box holds at that moment.
    void pathsComeFromTheShownFolderNotThePathBox()
    {
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        MainWindow w(u"C:\\A"_s);
        w.form->ComboBox1->setEditText(u"C:\\B"_s); // typed, not confirmed
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ﾌｧｲﾙ 'ONE.TXT' をごみ箱に移しますか？"_s);
        QCOMPARE(onDisk(u"B"_s), (QStringList{u"ONE.TXT"_s, u"TWO.TXT"_s}));
        QVERIFY(!onDisk(u"A"_s).contains(u"ONE.TXT"_s));
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
    }

    // A declined confirmation changes nothing: no file, and the list is not read again
    // (a file made meanwhile does not appear).
    void declinedConfirmationLeavesEverything()
    {
        ScriptedDialogs script;
        script.expectMessage(IDNO);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s, u"TWO.TXT"_s});
        const QStringList before = w.captions();
        drives->write(u'C', u"A/NEW.TXT"_s);
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(w.captions(), before);
        QCOMPARE(w.selected(), (QStringList{u"ONE.TXT"_s, u"TWO.TXT"_s}));
        QCOMPARE(onDisk(u"A"_s).size(), 5);
        QVERIFY(trashed().isEmpty());
    }

    // The tool button and the menu item run the same command, and the list is read again
    // after each.
    void buttonAndMenuRunTheDelete()
    {
        ScriptedDialogs script;
        script.expectMessage(IDYES).expectMessage(IDYES);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ZED.TXT"_s});
        w.form->tlbtnDel->click();
        QCOMPARE(trashed(), QStringList{u"ZED.TXT"_s});
        w.select({u"TWO.TXT"_s});
        drives->write(u'C', u"A/AAA.TXT"_s);
        w.form->Menu_del->trigger();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(trashed(), (QStringList{u"TWO.TXT"_s, u"ZED.TXT"_s}));
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"SUB"_s, u"AAA.TXT"_s, u"ONE.TXT"_s}));
    }

    // Select all takes every row, ".." included; the commands leave ".." out.
    void selectAllThenDelete()
    {
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        MainWindow w(u"C:\\A"_s);
        w.form->Menu_all->trigger();
        QCOMPARE(w.selected(), w.captions());
        QCOMPARE(w.form->CollectSelectedNames(),
                 (QStringList{u"SUB"_s, u"ONE.TXT"_s, u"TWO.TXT"_s, u"ZED.TXT"_s}));
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"これらの 4 個の項目をごみ箱に移しますか？"_s);
        QVERIFY(onDisk(u"A"_s).isEmpty());
        QCOMPARE(w.captions(), QStringList{u".."_s});
    }

    // While the operation runs the event loop turns; the window takes no keys and no
    // close meanwhile, so a second D cannot start a delete inside the first.
    void windowTakesNoInputWhileItRuns()
    {
        test::HeldOperation held;
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        QTimer::singleShot(0, w.form.get(), [&] {
            QTest::keyClick(w.form->ListView1, Qt::Key_D);
            w.form->close();
            held.release();
        });
        w.key(Qt::Key_D);
        QVERIFY(held.released());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(w.form->isVisible());
        QCOMPARE(trashed(), QStringList{u"ONE.TXT"_s});
    }

    // In a drive root the folder is "C:" and each path gets exactly one separator.
    void driveRootPaths()
    {
        drives->write(u'C', u"ROOT.TXT"_s);
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        MainWindow w(u"C:"_s);
        w.select({u"ROOT.TXT"_s});
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(!QFileInfo::exists(drives->native(u'C', u"ROOT.TXT"_s)));
        QCOMPARE(trashed(), QStringList{u"ROOT.TXT"_s});
    }
};

QUORIX_TEST(DeleteFlowTest)
#include "tst_DeleteFlow.moc"
