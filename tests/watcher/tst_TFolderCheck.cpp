#include "support/DriveSandbox.h"
#include "support/TestMain.h"
#include "support/Watchdog.h"

#include "navigation/TFolderCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <thread>

using quorix::TFolderCheck;
using namespace quorix::test;

namespace {

// A refresh interval short enough that a test waits on the refresh itself, not on the clock.
constexpr int ShortInterval = 50;

// How often the kernel has switched the watcher thread (named after its object) in or out
// so far: a thread blocked in its wait is not scheduled at all. -1 when it is not found.
qint64 watcherSwitches()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (readAll(tasks.filePath(task + u"/comm")).trimmed() != "TFolderCheck")
            continue;
        qint64 switches = 0;
        for (const QByteArray& line : readAll(tasks.filePath(task + u"/status")).split('\n')) {
            if (line.contains("ctxt_switches:")) // voluntary and nonvoluntary
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        return switches;
    }
    return -1;
}

} // namespace

// The watcher thread with its timer, on real folders; the re-read of the list is a
// counting hook here. What the main window makes of it (the list, the selection, suspended
// refreshes, the folder followed, closing) is tested in the whole-flow tests.
class TFolderCheckTest : public QObject
{
    Q_OBJECT

    TempFolder m_root;
    QString m_x, m_z;
    std::unique_ptr<TFolderCheck> m_check;
    int m_refreshes = 0;
    QElapsedTimer m_clock;
    qint64 m_firstRefreshAt = -1;

    // Starts the watcher on folder; its refresh timer runs interval milliseconds (0: as
    // the watcher sets it).
    void startOn(const QString& folder, int interval = ShortInterval)
    {
        m_check = std::make_unique<TFolderCheck>(
            [](const QString& logical) { return QFile::encodeName(logical); });
        m_check->setRefresh([this] {
            if (m_refreshes++ == 0)
                m_firstRefreshAt = m_clock.elapsed();
        });
        if (interval > 0)
            m_check->RefreshTimer->setInterval(interval);
        m_check->followFolder(folder);
        m_check->start();
    }

    // Moves the watch to `to` and waits until the thread has armed there. Every change the
    // kernel reported before has been handled by the thread once this returns.
    bool moveTo(const QString& to)
    {
        m_check->followFolder(to);
        return QTest::qWaitFor([&] { return m_check->watchedFolder() == to; }, 10000);
    }

    // Lets the thread handle everything queued so far and comes back to `folder`.
    bool settle(const QString& folder) { return moveTo(m_z) && moveTo(folder); }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_x = QFile::decodeName(m_root / "X");
        m_z = QFile::decodeName(m_root / "Z");
        for (const QString& dir : {m_x, m_z}) {
            QDir(dir).removeRecursively();
            QVERIFY(QDir().mkpath(dir + u"/sub"));
            QVERIFY(writeFile(dir + u"/a.txt"));
        }
        m_refreshes = 0;
        m_firstRefreshAt = -1;
    }

    void cleanup() { m_check.reset(); }

    void refreshAboutOneSecondAfterChange_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("created") << QStringLiteral("create");
        QTest::newRow("renamed") << QStringLiteral("rename");
        QTest::newRow("deleted") << QStringLiteral("delete");
    }

    // The one test of the clock itself: the refresh comes about a second after the change,
    // not before (the timer may fire up to 5% early) and within a margin that a loaded
    // machine keeps.
    void refreshAboutOneSecondAfterChange()
    {
        QFETCH(QString, op);
        startOn(m_x, 0); // the timer as the watcher makes it
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        m_clock.start();
        QDir dir(m_x);
        if (op == u"create")
            QVERIFY(writeFile(m_x + u"/new.txt"));
        else if (op == u"rename")
            QVERIFY(dir.rename(QStringLiteral("a.txt"), QStringLiteral("b.txt")));
        else
            QVERIFY(dir.remove(QStringLiteral("a.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(m_refreshes, 1, 30000);
        QVERIFY2(m_firstRefreshAt >= 900, qPrintable(QString::number(m_firstRefreshAt)));
        QVERIFY(!m_check->RefreshTimer->isActive());
    }

    void noRefreshForSubfoldersOrContents()
    {
        startOn(m_x);
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        QVERIFY(QDir(m_x).mkdir(QStringLiteral("sub2")));
        QVERIFY(QDir(m_x).rename(QStringLiteral("sub"), QStringLiteral("sub3")));
        QVERIFY(writeFile(m_x + u"/a.txt", "more", QIODevice::Append));
        QVERIFY(writeFile(m_x + u"/sub3/deep.txt"));
        QVERIFY(settle(m_x));
        QCOMPARE(m_check->timerRequests(), 0);
        QVERIFY(!m_check->RefreshTimer->isActive());
        QCOMPARE(m_refreshes, 0);
    }

    // The timer is started by the first change of a burst and is not pushed away by the
    // later ones, which the thread sees one by one while it runs.
    void burstGivesOneRefresh()
    {
        startOn(m_x, 60 * 60 * 1000); // never expires on its own during the burst
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        QVERIFY(writeFile(m_x + u"/burst0.txt"));
        QTRY_VERIFY(m_check->RefreshTimer->isActive());
        const int left = m_check->RefreshTimer->remainingTime();
        QTRY_VERIFY(m_check->RefreshTimer->remainingTime() < left); // time has passed
        for (int i = 1; i < 10; ++i) {
            QVERIFY(writeFile(m_x + QStringLiteral("/burst%1.txt").arg(i)));
            QVERIFY(settle(m_x));
        }
        QCOMPARE(m_check->timerRequests(), 1);
        // Counted from the first change: a restarted timer would have its whole hour again.
        QVERIFY(m_check->RefreshTimer->remainingTime() < left);
        QCOMPARE(m_refreshes, 0);
        m_check->RefreshTimer->setInterval(ShortInterval); // restarts it, to expire now
        QTRY_COMPARE(m_refreshes, 1);
        QVERIFY(settle(m_x));
        QCOMPARE(m_check->timerRequests(), 1);
        QVERIFY(!m_check->RefreshTimer->isActive());
        QCOMPARE(m_refreshes, 1);
        // A change after that refresh leads to one more.
        QVERIFY(writeFile(m_x + u"/late.txt"));
        QTRY_COMPARE(m_refreshes, 2);
        QCOMPARE(m_check->timerRequests(), 2);
    }

    void listingTheSameFolderAgainCostsNothing()
    {
        startOn(m_x);
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        const int attempts = m_check->armAttempts();
        for (int i = 0; i < 100; ++i)
            m_check->followFolder(m_x);
        QVERIFY(settle(m_x));
        QCOMPARE(m_check->armAttempts(), attempts + 2); // the two moves of settle() only
    }

    void watchThatFailedIsRetriedAtTheNextListing()
    {
        const QString later = QFile::decodeName(m_root / "later");
        QDir(later).removeRecursively();
        startOn(later);
        QTRY_COMPARE(m_check->armAttempts(), 1);
        QCOMPARE(m_check->watchedFolder(), QString());
        QVERIFY(QDir().mkpath(later));
        m_check->followFolder(later);
        QTRY_COMPARE(m_check->watchedFolder(), later);
        QVERIFY(writeFile(later + u"/new.txt"));
        QTRY_COMPARE(m_refreshes, 1);
    }

    void vanishedFolderLeavesTheThreadIdle()
    {
        const QString gone = QFile::decodeName(m_root / "gone");
        QVERIFY(QDir().mkpath(gone));
        startOn(gone);
        QTRY_COMPARE(m_check->watchedFolder(), gone);
        QVERIFY(QDir().rmdir(gone));
        QTRY_COMPARE(m_check->watchedFolder(), QString());
        QVERIFY(m_check->isRunning());
        // No polling: the thread is blocked and the kernel does not run it at all. Its
        // count of switches settles once it sleeps, then stays put.
        qint64 switches = watcherSwitches();
        QVERIFY(switches >= 0);
        qint64 previous = -1;
        for (int round = 0; round < 100 && previous != switches; ++round) {
            previous = switches;
            QTest::qWait(50);
            switches = watcherSwitches();
        }
        QTest::qWait(300);
        QCOMPARE(watcherSwitches(), switches);
        // The next listing of the folder, once it is back, arms again.
        QVERIFY(QDir().mkpath(gone));
        m_check->followFolder(gone);
        QTRY_COMPARE(m_check->watchedFolder(), gone);
        QVERIFY(writeFile(gone + u"/new.txt"));
        QTRY_COMPARE(m_refreshes, 1);
    }

    void endsCleanlyWhileAskingTheMainThread()
    {
        startOn(m_x);
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        QVERIFY(writeFile(m_x + u"/new.txt"));
        // The main thread does not process events here, so the thread stays blocked in
        // its call to start the timer; stopping must not wait for that call forever.
        QElapsedTimer elapsed;
        elapsed.start();
        while (m_check->timerRequests() == 0 && elapsed.elapsed() < 30000)
            std::this_thread::yield();
        QCOMPARE(m_check->timerRequests(), 1);
        {
            const Watchdog dog("stop() of a watcher asking the main thread");
            m_check->stop();
        }
        QVERIFY(m_check->isFinished());
        m_check.reset();
        // The call still queued was dropped with the watcher.
        QCoreApplication::processEvents();
        QCOMPARE(m_refreshes, 0);
    }

    // A folder the kernel cannot watch (the watch limit reached) is polled: the list still
    // follows it, and the window is told once, not at every change.
    void unwatchableFolderIsPolled()
    {
        struct Failures
        {
            Failures() { quorix::platform::FolderNotifier::setFailuresForTests(0, ENOSPC); }
            ~Failures() { quorix::platform::FolderNotifier::setFailuresForTests(0, 0); }
        };
        auto failures = std::make_unique<Failures>();
        startOn(m_x);
        QSignalSpy polling(m_check.get(), &TFolderCheck::pollingChanged);
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        QTRY_COMPARE(polling.count(), 1);
        QVERIFY(polling.at(0).at(0).toBool());
        QVERIFY(m_check->isPolling());
        QVERIFY(writeFile(m_x + u"/new.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(m_refreshes, 1, 30000);
        QVERIFY(writeFile(m_x + u"/next.txt"));
        QTRY_COMPARE_WITH_TIMEOUT(m_refreshes, 2, 30000);
        QCOMPARE(polling.count(), 1);
        // Where the kernel can watch again, the polling ends.
        failures.reset();
        QVERIFY(moveTo(m_z));
        QTRY_COMPARE(polling.count(), 2);
        QVERIFY(!polling.at(1).at(0).toBool());
        QVERIFY(!m_check->isPolling());
    }

    // While held (a file operation runs) an expiring timer re-reads nothing and starts
    // again; the change is re-read once the hold ends, not dropped.
    void heldRefreshWaits()
    {
        bool held = true;
        startOn(m_x);
        m_check->setHeld([&] { return held; });
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        QVERIFY(writeFile(m_x + u"/new.txt"));
        QTRY_VERIFY(m_check->heldExpiries() >= 2);
        QCOMPARE(m_refreshes, 0);
        held = false;
        QTRY_COMPARE(m_refreshes, 1);
    }

    // The program's own change followed by its own listing: the refresh the change asked
    // for would read the same folder again and is skipped; a change after the listing is
    // read.
    void ownChangeListedIsNotReadAgain()
    {
        startOn(m_x);
        QTRY_COMPARE(m_check->watchedFolder(), m_x);
        QVERIFY(QDir(m_x).rename(QStringLiteral("a.txt"), QStringLiteral("b.txt")));
        quorix::platform::FolderNotifier::noteOwnChanges();
        m_check->followFolder(m_x); // the listing the window makes after its change
        QTRY_COMPARE(m_check->timerExpiries(), 1);
        QCOMPARE(m_check->skippedRefreshes(), 1);
        QCOMPARE(m_refreshes, 0);
        QVERIFY(writeFile(m_x + u"/new.txt"));
        QTRY_COMPARE(m_refreshes, 1);
        QCOMPARE(m_check->skippedRefreshes(), 1);
    }
};

QUORIX_CORE_TEST(TFolderCheckTest)
#include "tst_TFolderCheck.moc"
