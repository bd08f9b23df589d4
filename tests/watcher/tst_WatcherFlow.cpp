#include "support/DriveSandbox.h"
#include "support/EnvironmentScope.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/Watchdog.h"

#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "navigation/TFolderCheck.h"
#include "platform/DriveTable.h"
#include "platform/FileSystem.h"
#include "platform/FolderNotifier.h"
#include "platform/PathMapping.h"
#include "platform/fileops/FileOperation.h"
#include "platform/fileops/TestHooks.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <atomic>
#include <cerrno>
#include <memory>
#include <unistd.h>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// The refresh interval of these tests: they wait on the list, not on the clock (the one
// second is timed in the watcher's own test).
constexpr int ShortInterval = 50;

bool selectCaption(TForm1& form, const QString& caption)
{
    const int row = rowOf(form, caption);
    if (row < 0)
        return false;
    const QModelIndex index = form.ListModel->index(row, 0);
    form.ListView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    return selectedCaptions(form) == QStringList{caption};
}

} // namespace

// The main window with its watcher on drives in a temporary folder: files changed from
// outside the program show up in the list once the refresh timer expires (a second in the
// program, shortened here).
class WatcherFlowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> m_drives;
    std::unique_ptr<TForm1> m_form;

    QString native(const QString& relative) const { return m_drives->native(u'C', relative); }

    // Makes the window's refresh timer short; the watcher makes it when the window shows.
    bool shortenRefresh()
    {
        if (!m_form->RefreshTimer)
            return false;
        m_form->RefreshTimer->setInterval(ShortInterval);
        return true;
    }

    // Shows the main window on `folder` and waits for the first listing and the watch. The
    // test owns the window from then on: some destroy it themselves.
    bool showOn(const QString& folder)
    {
        MainWindow window(folder, WindowOptions().firstListingOnly().watched().withMask(u"*.*"_s));
        m_form = std::move(window.form);
        return !QTest::currentTestFailed() && m_form && shortenRefresh();
    }

    // Lets the watcher thread handle every change the kernel has reported so far: it is
    // moved to another folder and back, which it does only after reading what came before.
    bool settle()
    {
        TFolderCheck* check = m_form->FolderCheck;
        for (const QString& folder : {u"C:\\Z"_s, m_form->CurrentDir}) {
            check->followFolder(folder);
            if (!QTest::qWaitFor([&] { return check->watchedFolder() == folder; }, 10000))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        m_drives = std::make_unique<DriveSandbox>(QStringList{u"C"_s, u"A=removable:"_s});
    }

    void cleanupTestCase() { m_drives.reset(); }

    void init()
    {
        for (const QString& folder : {u"X"_s, u"Y"_s, u"Z"_s}) {
            QDir(native(folder)).removeRecursively();
            QVERIFY(QDir().mkpath(native(folder + u"/sub")));
        }
        for (const QString& name : {u"b.txt"_s, u"keep.txt"_s, u"m.dat"_s})
            QVERIFY(writeFile(native(u"X/"_s + name)));
    }

    void cleanup() { m_form.reset(); }

    void externalChangeIsListedWithSelectionKept_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("appears");
        QTest::addColumn<QString>("vanishes");
        QTest::newRow("created") << u"create"_s << u"a.txt"_s << QString();
        QTest::newRow("renamed") << u"rename"_s << u"a.txt"_s << u"m.dat"_s;
        QTest::newRow("deleted") << u"delete"_s << QString() << u"b.txt"_s;
    }

    void externalChangeIsListedWithSelectionKept()
    {
        QFETCH(QString, op);
        QFETCH(QString, appears);
        QFETCH(QString, vanishes);
        QVERIFY(showOn(u"C:\\X"_s));
        QVERIFY(selectCaption(*m_form, u"keep.txt"_s));
        QSignalSpy fired(m_form->RefreshTimer, &QTimer::timeout);
        if (op == u"create")
            QVERIFY(writeFile(native(u"X/a.txt"_s)));
        else if (op == u"rename")
            QVERIFY(QFile::rename(native(u"X/m.dat"_s), native(u"X/a.txt"_s)));
        else
            QVERIFY(QFile::remove(native(u"X/b.txt"_s)));
        QTRY_VERIFY((appears.isEmpty() || captions(*m_form->ListModel).contains(appears)) &&
                    (vanishes.isEmpty() || !captions(*m_form->ListModel).contains(vanishes)));
        QVERIFY(settle());
        QCOMPARE(fired.count(), 1);
        QCOMPARE(selectedCaptions(*m_form), QStringList{u"keep.txt"_s});
    }

    void suspendedRefreshIsDropped()
    {
        QVERIFY(showOn(u"C:\\X"_s));
        QSignalSpy fired(m_form->RefreshTimer, &QTimer::timeout);
        m_form->SuspendAutoRefresh = true;
        QVERIFY(writeFile(native(u"X/a.txt"_s)));
        QVERIFY(fired.wait(2000));
        QVERIFY(!captions(*m_form->ListModel).contains(u"a.txt"_s));
        // The change is not picked up later either; the next one is.
        m_form->SuspendAutoRefresh = false;
        QVERIFY(settle());
        QVERIFY(!m_form->RefreshTimer->isActive());
        QVERIFY(!captions(*m_form->ListModel).contains(u"a.txt"_s));
        QVERIFY(writeFile(native(u"X/next.txt"_s)));
        QTRY_VERIFY(captions(*m_form->ListModel).contains(u"next.txt"_s));
        QVERIFY(captions(*m_form->ListModel).contains(u"a.txt"_s));
    }

    void filterIsLostAtTheNextAutomaticRefresh()
    {
        QVERIFY(showOn(u"C:\\X"_s));
        m_form->SearchPattern = u"C:\\X\\*.txt"_s;
        m_form->RefreshFileList(true, false, false);
        QVERIFY(!captions(*m_form->ListModel).contains(u"m.dat"_s));
        QVERIFY(writeFile(native(u"X/new.txt"_s)));
        QTRY_VERIFY(captions(*m_form->ListModel).contains(u"m.dat"_s));
        QVERIFY(captions(*m_form->ListModel).contains(u"new.txt"_s));
    }

    void watcherFollowsTheFolderShown()
    {
        QVERIFY(showOn(u"C:\\X"_s));
        m_form->CurrentDir = u"C:\\Y"_s;
        m_form->RefreshFileList(false, false, false);
        QTRY_COMPARE(m_form->FolderCheck->watchedFolder(), u"C:\\Y"_s);
        QCOMPARE(m_form->FolderCheck->currentDir(), u"C:\\Y"_s);
        // The folder left behind is no longer watched.
        QVERIFY(writeFile(native(u"X/left-behind.txt"_s)));
        QVERIFY(settle());
        QCOMPARE(m_form->FolderCheck->timerRequests(), 0);
        QVERIFY(writeFile(native(u"Y/new.txt"_s)));
        QTRY_VERIFY(captions(*m_form->ListModel).contains(u"new.txt"_s));
    }

    // A folder whose native name is not UTF-8 is watched under its own bytes.
    void folderNamedInOtherBytes()
    {
        const QByteArray nativeName("\x93\xfa\x96\x7b"); // Shift-JIS, not UTF-8
        const QString folder = u"C:\\"_s + platform::nameFromNative(nativeName);
        QVERIFY(platform::makeFolder(folder));
        QVERIFY(showOn(folder));
        // The file is made through its byte path, as another program would.
        const QByteArray file = m_drives->bytes(u'C', nativeName + "/new.txt");
        QVERIFY(writeFile(file, {}));
        QTRY_VERIFY(captions(*m_form->ListModel).contains(u"new.txt"_s));
        // The folder is renamed by its name in the program.
        QVERIFY(::unlink(file.constData()) == 0);
        QVERIFY(platform::renameNoReplace(folder, u"C:\\Y\\moved"_s).ok);
    }

    // Leaving a drive without a medium for another drive: the one watcher moves along, no
    // second one is started, and a change gives one refresh.
    void leavingDriveAStartsNoSecondWatcher()
    {
        ScriptedDialogs script;
        script.expectMessage(IDOK); // the listing reports the drive without a medium
        m_form = std::make_unique<TForm1>();
        m_form->CurrentDir = u"A:"_s;
        m_form->FileMask = u"*.*"_s;
        m_form->show();
        QTRY_VERIFY(m_form->firstListingMade());
        QVERIFY(m_form->FolderCheck && shortenRefresh());
        QTRY_VERIFY(m_form->FolderCheck->armAttempts() >= 1);
        QCOMPARE(m_form->FolderCheck->watchedFolder(), QString());
        QUORIX_VERIFY_SCRIPT(script);
        m_form->CurrentDir = u"C:\\X"_s;
        m_form->RefreshFileList(false, false, false);
        QTRY_COMPARE(m_form->FolderCheck->watchedFolder(), u"C:\\X"_s);
        QCOMPARE(m_form->findChildren<TFolderCheck*>().size(), 1);
        QSignalSpy fired(m_form->RefreshTimer, &QTimer::timeout);
        QVERIFY(writeFile(native(u"X/a.txt"_s)));
        QTRY_VERIFY(captions(*m_form->ListModel).contains(u"a.txt"_s));
        QVERIFY(settle());
        QCOMPARE(fired.count(), 1);
    }

    void closesCleanlyWhileTheWatcherWaits()
    {
        QVERIFY(showOn(u"C:\\X"_s));
        QPointer<TFolderCheck> check = m_form->FolderCheck;
        QVERIFY(check->isRunning());
        {
            const Watchdog dog("destroying the window while its watcher waits");
            m_form.reset();
        }
        QVERIFY(check.isNull());
    }

    // A delete turns the event loop while it works. The watcher's timer expires meanwhile
    // (another program adds a file) and must not re-read the list in the middle of it; the
    // delete's own re-read shows every change, and the watcher's refresh of the same
    // changes then reads nothing.
    void noRefreshInsideAFileOperation()
    {
        const HomeData data; // the home trash of this test
        QVERIFY(showOn(u"C:\\X"_s));
        QVERIFY(selectCaption(*m_form, u"b.txt"_s));
        int resets = 0;
        int resetsInside = 0;
        connect(m_form->ListModel, &QAbstractItemModel::modelReset, this, [&] {
            ++resets;
            if (platform::fileOperationRunning())
                ++resetsInside;
        });
        TFolderCheck* check = m_form->FolderCheck;
        const QString late = native(u"X/late.txt"_s);
        namespace fo = platform::fileops;
        fo::TestHooks hooks;
        hooks.fault = [&](fo::FaultPoint p, const QByteArray&, const std::atomic<bool>&) {
            if (p != fo::FaultPoint::TrashRename)
                return 0;
            // Another program's change, then time for the timer to expire twice.
            const int before = check->timerExpiries();
            if (!writeFile(late))
                return EIO;
            QDeadlineTimer deadline(30000);
            while (check->timerExpiries() < before + 2 && !deadline.hasExpired())
                QThread::msleep(5);
            return 0;
        };
        fo::setTestHooks(&hooks);
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        m_form->tlbtnDelClick();
        fo::setTestHooks(nullptr);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(check->heldExpiries() >= 2);
        QCOMPARE(resetsInside, 0);
        QCOMPARE(resets, 1);
        QVERIFY(captions(*m_form->ListModel).contains(u"late.txt"_s));
        QVERIFY(!captions(*m_form->ListModel).contains(u"b.txt"_s));
        QTRY_COMPARE(check->skippedRefreshes(), 1);
        QVERIFY(settle());
        QCOMPARE(resets, 1);
    }

    // After the program's own change the window reads the list at once (as the renames,
    // the move and the delete do). The watcher's refresh of the same change a second later
    // would replace every row once more, so that a screen reader loses its place: it is
    // skipped, unless something changed after the window's read.
    void ownChangeIsReadOnce_data()
    {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("nothing changed since") << false;
        QTest::newRow("changed since") << true;
    }
    void ownChangeIsReadOnce()
    {
        QFETCH(bool, changedSince);
        QVERIFY(showOn(u"C:\\X"_s));
        QSignalSpy resets(m_form->ListModel, &QAbstractItemModel::modelReset);
        TFolderCheck* check = m_form->FolderCheck;
        QVERIFY(platform::renameNoReplace(u"C:\\X\\m.dat"_s, u"C:\\X\\n.dat"_s).ok);
        m_form->RefreshFileList(false, true, false);
        QCOMPARE(resets.count(), 1);
        if (changedSince) {
            QVERIFY(writeFile(native(u"X/late.txt"_s)));
            QTRY_VERIFY(captions(*m_form->ListModel).contains(u"late.txt"_s));
            QCOMPARE(resets.count(), 2);
        } else {
            QTRY_COMPARE(check->timerExpiries(), 1);
            QCOMPARE(check->skippedRefreshes(), 1);
            QVERIFY(settle());
            QCOMPARE(resets.count(), 1);
        }
        QVERIFY(captions(*m_form->ListModel).contains(u"n.dat"_s));
    }

    // A folder the kernel cannot watch (the per-user watch limit reached) is polled: the
    // list still follows it, and the status bar says so once.
    void unwatchableFolderIsPolledAndSaidSo()
    {
        struct Failures
        {
            Failures() { platform::FolderNotifier::setFailuresForTests(0, ENOSPC); }
            ~Failures() { platform::FolderNotifier::setFailuresForTests(0, 0); }
        } failures;
        QVERIFY(showOn(u"C:\\X"_s));
        QTRY_VERIFY(m_form->FolderCheck->isPolling());
        const auto* notice = m_form->findChild<QLabel*>(u"WatcherNotice"_s);
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"変更通知が使えないため、1秒ごとにﾌｫﾙﾀﾞを確認しています"_s);
        // The key bar stays above the status bar.
        const QWidget* keyBar = m_form->HeaderControl2;
        QVERIFY(keyBar->mapTo(m_form.get(), QPoint(0, keyBar->height())).y() <=
                m_form->statusBar()->geometry().top());
        QVERIFY(writeFile(native(u"X/a.txt"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(captions(*m_form->ListModel).contains(u"a.txt"_s), 30000);
        QCOMPARE(m_form->findChildren<QLabel*>(u"WatcherNotice"_s).size(), 1);
    }
};

QUORIX_TEST(WatcherFlowTest)
#include "tst_WatcherFlow.moc"
