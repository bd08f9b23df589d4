// The main window on a share that hangs (the FUSE slow folder of the fixture): the window
// stays alive while a read is held, Esc puts back what it showed, start-up shows the window,
// and the close box ends the program.

#include "support/DriveSandbox.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/SlowFolder.h"
#include "support/TestMain.h"

#include "app/ui/AppWindows.h"
#include "app/ui/Startup.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "listing/RowTexts.h"
#include "platform/DiskTask.h"
#include "platform/ProgramPath.h"
#include "settings/Settings.h"
#include "ui/DiskWait.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <future>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

const QString kReading = readingText(0).section(u' ', 0, 0); // "読み込み中…"

// Drive C: with three files, D: the slow folder with a folder SUB holding two files.
struct Drives
{
    SlowFolder slow;
    std::unique_ptr<DriveSandbox> sandbox;

    bool make()
    {
        if (!slow.isMounted())
            return false;
        makeDir(slow.backing() + "/SUB");
        writeFile(slow.backing() + "/SUB/d1.doc", "x");
        writeFile(slow.backing() + "/SUB/d2.doc", "x");
        sandbox =
            std::make_unique<DriveSandbox>(QStringList{u"C"_s, u"D=remote:"_s + slow.mountPoint()});
        for (const QString& name : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s})
            sandbox->write(u'C', name);
        return true;
    }
};

} // namespace

class SlowShareTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Every read given up ends once its folder is released (by the fixture going).
        QTRY_COMPARE_WITH_TIMEOUT(platform::unfinishedDiskTasks(), 0, 20000);
    }

    // While a read hangs the window's loop turns (a 50 ms timer keeps firing), the counts
    // label shows the read going on, and the steps after the read run once it answers.
    void windowLivesWhileReadHangs()
    {
        Drives drives;
        QUORIX_REQUIRE_SLOW_FOLDER(drives.slow);
        QVERIFY(drives.make());
        ScriptedDialogs dialogs;
        auto form = unshownWindow();
        form->CurrentDir = u"C:"_s;
        form->RefreshFileList(false, false, false);

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        drives.slow.block(SlowFolder::List);
        int ticksWhenHeld = -1;
        QString shownWhileHeld;
        whenReady(
            form.get(), [&] { return drives.slow.entered(SlowFolder::List); },
            [&] {
                ticksWhenHeld = ticks;
                whenReady(
                    form.get(),
                    [&] {
                        return ticks >= ticksWhenHeld + 10 &&
                               form->Label2->text().startsWith(kReading);
                    },
                    [&] {
                        shownWhileHeld = form->Label2->text();
                        drives.slow.release(SlowFolder::List);
                    });
            });
        form->CurrentDir = u"D:\\SUB"_s;
        form->RefreshFileList(false, false, false);

        QVERIFY(ticksWhenHeld >= 0);
        QVERIFY2(ticks >= ticksWhenHeld + 10, qPrintable(QString::number(ticks)));
        QCOMPARE(shownWhileHeld, readingText(0));
        QCOMPARE(captions(*form->ListModel), (QStringList{u".."_s, u"d1.doc"_s, u"d2.doc"_s}));
        QVERIFY(form->Label2->text().startsWith(u"2 Files"_s));
        QCOMPARE(form->Label1->text(), u"D:\\SUB\\*.*"_s);
        QUORIX_VERIFY_SCRIPT(dialogs);
    }

    // Esc gives the read up: the folder, its pattern and mask, the rows, the selection and
    // both boxes are what they were before the request, and nothing is said.
    void escapePutsBackWhatWasShown()
    {
        Drives drives;
        QUORIX_REQUIRE_SLOW_FOLDER(drives.slow);
        QVERIFY(drives.make());
        ScriptedDialogs dialogs;
        auto form = unshownWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->firstListingMade());
        form->CurrentDir = u"C:"_s;
        form->ComboBox1->setEditText(u"C:"_s);
        form->ComboBox2->setEditText(u"*.*"_s);
        form->RefreshFileList(false, false, false);
        const QStringList rows = captions(*form->ListModel);
        QCOMPARE(rows, (QStringList{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}));
        QItemSelectionModel* selection = form->ListView1->selectionModel();
        selection->clearSelection();
        selection->select(form->ListModel->index(1, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->setCurrentIndex(form->ListModel->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QString counts = form->Label2->text();
        const QString label = form->Label1->text();

        // The request, as the path box and the mask box make it.
        drives.slow.block(SlowFolder::List);
        form->CurrentDir = u"D:\\SUB\\"_s;
        form->FileMask = u"*.DOC"_s;
        form->ComboBox1->setEditText(u"D:\\SUB\\"_s);
        form->ComboBox2->setEditText(u"*.DOC"_s);
        bool readingShown = false;
        whenReady(
            form.get(),
            [&] {
                return drives.slow.entered(SlowFolder::List) &&
                       form->Label2->text().startsWith(kReading);
            },
            [&] {
                readingShown = true;
                QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            });
        form->RefreshFileList(false, false, false);

        QVERIFY(readingShown);
        QCOMPARE(form->CurrentDir, u"C:"_s);
        QCOMPARE(form->SearchPattern, u"C:\\*.*"_s);
        QCOMPARE(form->FileMask, u"*.*"_s);
        QCOMPARE(form->ComboBox1->currentText(), u"C:"_s);
        QCOMPARE(form->ComboBox2->currentText(), u"*.*"_s);
        QCOMPARE(captions(*form->ListModel), rows);
        QCOMPARE(selectedCaptions(*form), (QStringList{u"b.txt"_s, u"c.txt"_s}));
        QCOMPARE(selection->currentIndex().row(), 2);
        QCOMPARE(form->Label1->text(), label);
        QCOMPARE(form->Label2->text(), counts);
        QUORIX_VERIFY_SCRIPT(dialogs);

        // Once the share answers, the same request lists it.
        drives.slow.release(SlowFolder::List);
        QTRY_COMPARE(platform::unfinishedDiskTasks(), 0);
        form->CurrentDir = u"D:\\SUB"_s;
        form->RefreshFileList(false, false, false);
        QCOMPARE(captions(*form->ListModel), (QStringList{u".."_s, u"d1.doc"_s, u"d2.doc"_s}));
    }

    // Too many reads hang: the next one is refused at once with a message naming the drive,
    // and the list stays as it was.
    void refusedWhenTooManyHang()
    {
        Drives drives;
        QUORIX_REQUIRE_SLOW_FOLDER(drives.slow);
        QVERIFY(drives.make());
        ScriptedDialogs dialogs;
        auto form = unshownWindow();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTRY_VERIFY(form->firstListingMade());
        form->CurrentDir = u"C:"_s;
        form->RefreshFileList(false, false, false);
        const QStringList rows = captions(*form->ListModel);

        // Eight reads of D: given up, all still held by the share.
        drives.slow.block(SlowFolder::List);
        for (int i = 0; i < platform::kMaxUnfinishedDiskTasks; ++i) {
            whenReady(
                form.get(), [&] { return drives.slow.enteredCount(SlowFolder::List) > i; },
                [&] { QTest::keyClick(form->windowHandle(), Qt::Key_Escape); });
            form->CurrentDir = u"D:\\SUB"_s;
            form->RefreshFileList(false, false, false);
            QCOMPARE(form->CurrentDir, u"C:"_s);
        }
        QCOMPARE(platform::unfinishedDiskTasks(), platform::kMaxUnfinishedDiskTasks);

        dialogs.expectMessage();
        form->CurrentDir = u"D:\\SUB"_s;
        form->RefreshFileList(false, false, false);
        QUORIX_VERIFY_SCRIPT(dialogs);
        QCOMPARE(dialogs.lastCall().text, platform::tooManyDiskTasksText(u"D:"_s));
        QCOMPARE(form->CurrentDir, u"C:"_s);
        QCOMPARE(captions(*form->ListModel), rows);
    }

    // Start-up on a folder that hangs, in its check or in its first listing: the window is
    // on screen in the reading state, and Esc leads to drive C, as for a missing start
    // folder the user did not make.
    void startUpOnHungFolder_data()
    {
        QTest::addColumn<int>("held");
        QTest::newRow("folder check") << int(SlowFolder::Lookup);
        QTest::newRow("first listing") << int(SlowFolder::List);
    }

    void startUpOnHungFolder()
    {
        QFETCH(int, held);
        const auto call = SlowFolder::Call(held);
        Drives drives;
        QUORIX_REQUIRE_SLOW_FOLDER(drives.slow);
        QVERIFY(drives.make());
        ScriptedDialogs dialogs;
        drives.slow.block(call);
        auto form = unshownWindow();
        form->CurrentDir = u"D:\\SUB"_s;
        bool onScreen = false;
        whenReady(
            form.get(),
            [&] {
                return drives.slow.entered(call) && ui::diskWaitActive() &&
                       form->Label2->text().startsWith(kReading);
            },
            [&] {
                onScreen = form->isVisible() && form->windowHandle()->isExposed();
                QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            });
        form->show();
        QTRY_COMPARE_WITH_TIMEOUT(form->CurrentDir, u"c:"_s, 20000);
        QTRY_COMPARE(captions(*form->ListModel), (QStringList{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}));
        QVERIFY(onScreen);
        QCOMPARE(form->ComboBox1->currentText(), u"c:"_s);
        QUORIX_VERIFY_SCRIPT(dialogs);
    }

    // The close box while the first listing hangs: the settings are saved and the program
    // ends although the read never answers.
    void closeBoxEndsTheProgram()
    {
        Drives drives;
        QUORIX_REQUIRE_SLOW_FOLDER(drives.slow);
        QVERIFY(drives.make());
        drives.slow.block(SlowFolder::List);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkpath(u"tmp"_s));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QUORIX_CHILD_FOLDER"_s, folder.path());
        env.insert(u"TMPDIR"_s, folder.filePath(u"tmp"_s)); // the child never cleans up
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {u"SlowShareCloseChild"_s});
        QVERIFY(program.waitForStarted(10000));
        QByteArray said;
        QVERIFY(QTest::qWaitFor(
            [&] {
                said += program.readAllStandardOutput();
                return said.contains("closing") || program.state() == QProcess::NotRunning;
            },
            60000));
        QVERIFY2(said.contains("closing"), said.constData());
        // Generous: the program ends at once, but CI machines are loaded.
        QVERIFY(program.waitForFinished(10000));
        said += program.readAllStandardOutput();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!said.contains("ended normally"), said.constData());
        // The read is still held: the program did not wait for it.
        QVERIFY(drives.slow.entered(SlowFolder::List));
        const settings::Settings saved =
            settings::loadSettings(settings::settingsFilePathFor(folder.filePath(u"quorix"_s)));
        QCOMPARE(saved.dirPath, u"D:"_s);
        QCOMPARE(saved.fileMask, u"*.TXT"_s);
    }
};

// The program's main window in a process of its own (SlowShareTest::closeBoxEndsTheProgram):
// its start folder's listing hangs; once the read has waited a while it closes the window
// as the close box does.
class SlowShareCloseChild : public QObject
{
    Q_OBJECT

private slots:
    void run()
    {
        const QString folder = qEnvironmentVariable("QUORIX_CHILD_FOLDER");
        QVERIFY(!folder.isEmpty());
        platform::setProgramFilePathForTests(folder + u"/quorix"_s);
        settings::Settings start;
        start.dirPath = u"D:\\"_s;
        start.fileMask = u"*.TXT"_s;
        QVERIFY(settings::saveSettings(start, settings::settingsFilePath()).ok);
        int waited = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (!ui::diskWaitActive() || ++waited < 5)
                return;
            closer.stop();
            std::printf("closing\n");
            std::fflush(stdout);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<TForm1*>(window))
                    form->close();
            }
        });
        closer.start(50);
        runMainWindow();
        std::printf("ended normally\n");
    }
};

QUORIX_TEST(SlowShareTest)
QUORIX_WIDGETS_CHILD_TEST(SlowShareCloseChild)
#include "tst_SlowShare.moc"
