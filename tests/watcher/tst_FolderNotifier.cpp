/*
 * Runs FolderNotifier against the real file system under a temporary root. A test arms it with
 * watch() on a native path, changes entries, then reads the bits wait() returns: Changed, Vanished
 * and Woken. pending() calls wake() first so that wait() returns at once with what is already
 * queued, while a bare wait() is used where a report is certain to come. The tests cover which
 * operations count as a change, bursts, the watched folder going away, re-arming, failed watches,
 * polling when the kernel cannot watch, and queue overflow.
 */
#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include "platform/FolderNotifier.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>

using quorix::platform::FolderNotifier;
using namespace quorix::test;

namespace {

QByteArray native(const QString& path)
{
    // Paths go to the notifier as local 8-bit bytes, the form that watch() takes and folder()
    // returns.
    return QFile::encodeName(path);
}

// Returns what the notifier has queued now: the wake-up makes wait() return at once with
// whatever the kernel reported for the operations done before.
unsigned pending(FolderNotifier& notifier)
{
    notifier.wake();
    return notifier.wait();
}

// One value per kind of change made to the watched folder; it is registered below so that QTest
// can hold it in a data column.
enum class Op {
    CreateFile,
    DeleteFile,
    RenameFile,
    MoveFileIn,
    MoveFileOut,
    CreateSymlink,
    CreateSubfolder,
    RemoveSubfolder,
    RenameSubfolder,
    FileInSubfolder,
    WriteIntoFile,
    TruncateFile,
    SetTime,
    SetPermissions,
};

} // namespace

Q_DECLARE_METATYPE(Op)

class FolderNotifierTest : public QObject
{
    Q_OBJECT

    TempFolder m_root;
    QString m_dir;   // the watched folder: a.txt and sub/ in it
    QString m_other; // a folder beside it: b.txt in it

    // Joins a relative path to the temporary root, decoded from its local 8-bit form.
    QString inRoot(const QString& relative) const
    {
        return QFile::decodeName(m_root.path()) + u'/' + relative;
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_dir = inRoot(QStringLiteral("shown"));
        m_other = inRoot(QStringLiteral("other"));
        // Both folders are rebuilt before every data row, since earlier rows rename, delete and
        // add entries in them.
        QDir(m_dir).removeRecursively();
        QDir(m_other).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir + u"/sub"));
        QVERIFY(QDir().mkpath(m_other));
        QVERIFY(writeFile(m_dir + u"/a.txt"));
        QVERIFY(writeFile(m_other + u"/b.txt"));
    }

    void reportsFileNamesOnly_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("changed");
        // Changed is expected only when a non-folder entry appears, goes or is renamed in the
        // watched folder itself, symbolic links included; subfolders, deeper entries, content and
        // metadata give no report.
        QTest::newRow("file created") << Op::CreateFile << true;
        QTest::newRow("file deleted") << Op::DeleteFile << true;
        QTest::newRow("file renamed") << Op::RenameFile << true;
        QTest::newRow("file moved in") << Op::MoveFileIn << true;
        QTest::newRow("file moved out") << Op::MoveFileOut << true;
        QTest::newRow("symbolic link created") << Op::CreateSymlink << true;
        QTest::newRow("subfolder created") << Op::CreateSubfolder << false;
        QTest::newRow("subfolder removed") << Op::RemoveSubfolder << false;
        QTest::newRow("subfolder renamed") << Op::RenameSubfolder << false;
        QTest::newRow("file created in subfolder") << Op::FileInSubfolder << false;
        QTest::newRow("written into a file") << Op::WriteIntoFile << false;
        QTest::newRow("file truncated") << Op::TruncateFile << false;
        QTest::newRow("time stamp set") << Op::SetTime << false;
        QTest::newRow("permissions set") << Op::SetPermissions << false;
    }

    void reportsFileNamesOnly()
    {
        QFETCH(Op, op);
        QFETCH(bool, changed);
        FolderNotifier notifier;
        QVERIFY(notifier.isValid());
        QVERIFY(notifier.watch(native(m_dir)));
        QDir dir(m_dir);
        switch (op) {
        case Op::CreateFile:
            QVERIFY(writeFile(m_dir + u"/new.txt"));
            break;
        case Op::DeleteFile:
            QVERIFY(dir.remove(QStringLiteral("a.txt")));
            break;
        case Op::RenameFile:
            QVERIFY(dir.rename(QStringLiteral("a.txt"), QStringLiteral("c.txt")));
            break;
        case Op::MoveFileIn:
            QVERIFY(QFile::rename(m_other + u"/b.txt", m_dir + u"/b.txt"));
            break;
        case Op::MoveFileOut:
            QVERIFY(QFile::rename(m_dir + u"/a.txt", m_other + u"/a.txt"));
            break;
        case Op::CreateSymlink:
            QVERIFY(QFile::link(m_other + u"/b.txt", m_dir + u"/b.lnk"));
            break;
        case Op::CreateSubfolder:
            QVERIFY(dir.mkdir(QStringLiteral("sub2")));
            break;
        case Op::RemoveSubfolder:
            QVERIFY(dir.rmdir(QStringLiteral("sub")));
            break;
        case Op::RenameSubfolder:
            QVERIFY(dir.rename(QStringLiteral("sub"), QStringLiteral("sub3")));
            break;
        case Op::FileInSubfolder:
            QVERIFY(writeFile(m_dir + u"/sub/deep.txt"));
            break;
        case Op::WriteIntoFile:
            QVERIFY(writeFile(m_dir + u"/a.txt", "more", QIODevice::Append));
            break;
        case Op::TruncateFile:
            QVERIFY(QFile::resize(m_dir + u"/a.txt", 0));
            break;
        case Op::SetTime: {
            // setFileTime needs an open file, hence the ReadWrite open before it.
            QFile file(m_dir + u"/a.txt");
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)),
                                     QFileDevice::FileModificationTime));
            break;
        }
        case Op::SetPermissions:
            QVERIFY(QFile::setPermissions(m_dir + u"/a.txt", QFileDevice::ReadOwner));
            break;
        }
        // Woken is always set because pending() woke the notifier; only Changed varies by row, and
        // the folder stays watched.
        const unsigned events = pending(notifier);
        QVERIFY(events & FolderNotifier::Woken);
        QCOMPARE(bool(events & FolderNotifier::Changed), changed);
        QVERIFY(!(events & FolderNotifier::Vanished));
        QVERIFY(notifier.isWatching());
    }

    void burstIsReadAtOnce()
    {
        FolderNotifier notifier;
        QVERIFY(notifier.watch(native(m_dir)));
        for (int i = 0; i < 10; ++i)
            QVERIFY(writeFile(m_dir + QStringLiteral("/burst%1.txt").arg(i)));
        // Ten creations give one wait that returns Changed alone, with no Woken, since nothing
        // woke the notifier.
        QCOMPARE(notifier.wait(), unsigned(FolderNotifier::Changed));
        // Nothing of the burst is left for a second wait.
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Woken));
    }

    void folderGone_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("removed") << false;
        QTest::newRow("renamed") << true;
    }

    void folderGone()
    {
        QFETCH(bool, renamed);
        const QString empty = inRoot(QStringLiteral("empty"));
        const QString moved = inRoot(QStringLiteral("moved"));
        QDir(moved).removeRecursively();
        QVERIFY(QDir().mkpath(empty));
        FolderNotifier notifier;
        // A separate empty folder is watched, so m_dir is still there for the re-watch at the end.
        QVERIFY(notifier.watch(native(empty)));
        if (renamed)
            QVERIFY(QDir().rename(empty, moved));
        else
            QVERIFY(QDir().rmdir(empty));
        // A bare wait() suffices: the folder's going is reported without a wake.
        const unsigned events = notifier.wait();
        QVERIFY(events & FolderNotifier::Vanished);
        QVERIFY(!notifier.isWatching());
        QVERIFY(notifier.folder().isEmpty());
        if (renamed) // the folder under its new name is no longer watched
            QVERIFY(writeFile(moved + u"/late.txt"));
        // Woken alone: nothing from before or after the folder went is left queued.
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Woken));
        // A later watch works as before.
        QVERIFY(notifier.watch(native(m_dir)));
        QVERIFY(writeFile(m_dir + u"/new.txt"));
        QCOMPARE(notifier.wait(), unsigned(FolderNotifier::Changed));
    }

    void rearmDropsThePreviousFolder()
    {
        FolderNotifier notifier;
        QVERIFY(notifier.watch(native(m_dir)));
        // This event is queued for m_dir; re-arming on m_other must drop it, so the next pending()
        // sees Woken alone.
        QVERIFY(writeFile(m_dir + u"/queued.txt")); // queued, not read yet
        QVERIFY(notifier.watch(native(m_other)));
        QCOMPARE(notifier.folder(), native(m_other));
        QVERIFY(writeFile(m_dir + u"/after.txt"));
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Woken));
        QVERIFY(writeFile(m_other + u"/new.txt"));
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Changed | FolderNotifier::Woken));
        // The same folder again, even under another name, stays armed.
        QVERIFY(notifier.watch(native(m_other)));
        // "other/../other" names the same folder; re-arming on it keeps the watch armed, so the
        // next write is still reported.
        QVERIFY(notifier.watch(native(m_other + u"/../other")));
        QVERIFY(writeFile(m_other + u"/new2.txt"));
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Changed | FolderNotifier::Woken));
    }

    void watchFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing folder") << QStringLiteral("missing");
        QTest::newRow("a file") << QStringLiteral("shown/a.txt");
        QTest::newRow("empty path") << QString();
    }

    void watchFails()
    {
        QFETCH(QString, path);
        FolderNotifier notifier;
        QVERIFY(notifier.watch(native(m_dir)));
        // An empty QString is passed as an empty QByteArray rather than encoded; a failed watch
        // also drops the folder watched before and leaves a nonzero error().
        QVERIFY(!notifier.watch(path.isEmpty() ? QByteArray() : native(inRoot(path))));
        QVERIFY(!notifier.isWatching());
        QVERIFY(notifier.error() != 0);
        // Nothing is watched now, the previous folder neither.
        QVERIFY(writeFile(m_dir + u"/new.txt"));
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Woken));
    }

    // Where the kernel cannot watch the folder (the per-user watch limit, no inotify
    // instance left) an existing folder is polled: its changes are still reported.
    void pollsWhenTheKernelCannotWatch_data()
    {
        QTest::addColumn<int>("initError");
        QTest::addColumn<int>("watchError");
        QTest::newRow("watch limit") << 0 << ENOSPC;
        QTest::newRow("no inotify instance") << EMFILE << 0;
    }
    void pollsWhenTheKernelCannotWatch()
    {
        QFETCH(int, initError);
        QFETCH(int, watchError);
        // The injected errors apply to every notifier, so they are set just for this watch() and
        // cleared right after, before any check can end the test and leave them set.
        FolderNotifier::setFailuresForTests(initError, watchError);
        FolderNotifier notifier;
        const bool watched = notifier.watch(native(m_dir));
        FolderNotifier::setFailuresForTests(0, 0);
        QVERIFY(watched);
        QVERIFY(notifier.isPolling());
        // error() reports the injected code though watch() succeeded by polling: initError if set,
        // else watchError.
        QCOMPARE(notifier.error(), initError ? initError : watchError);
        // Polling reports nothing before a change; after the write, a bare wait() returns Changed
        // once the poll sees it.
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Woken));
        QVERIFY(writeFile(m_dir + u"/new.txt"));
        QCOMPARE(notifier.wait(), unsigned(FolderNotifier::Changed));
        // A missing folder is not polled; a folder that goes away ends the polling.
        QVERIFY(!notifier.watch(native(inRoot(QStringLiteral("missing")))));
        QVERIFY(!notifier.isWatching());
        // With no failures injected, m_other gets a kernel watch again.
        QVERIFY(notifier.watch(native(m_other)));
        QVERIFY(!notifier.isPolling()); // the kernel watches again where it can
        FolderNotifier::setFailuresForTests(0, ENOSPC);
        QVERIFY(notifier.watch(native(m_dir)));
        FolderNotifier::setFailuresForTests(0, 0);
        QVERIFY(notifier.isPolling());
        QVERIFY(QDir(m_dir).removeRecursively());
        // Removing the polled folder gives Vanished alone and ends the watch.
        QCOMPARE(notifier.wait(), unsigned(FolderNotifier::Vanished));
        QVERIFY(!notifier.isWatching());
    }

    void overflowIsOneChange()
    {
        QFile limitFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
        QVERIFY(limitFile.open(QIODevice::ReadOnly));
        // The kernel's queue length; creating limit + 1 subfolders below queues at least one event
        // more than it holds.
        const int limit = limitFile.readAll().trimmed().toInt();
        if (limit <= 0 || limit > 50000)
            QSKIP("the kernel's event queue is too long to fill here");
        // Thousands of folders: on a memory file system where there is one, so that the
        // disk of a busy machine does not set the pace.
        TempFolder fast(TempFolder::secondVolumeBase());
        QVERIFY(fast.isValid());
        FolderNotifier notifier;
        QVERIFY(notifier.watch(fast.path()));
        // Subfolders alone are never reported; overflowing the queue with them still is,
        // because the lost events might have been file names.
        for (int i = 0; i <= limit; ++i)
            QVERIFY(makeDir(fast / QByteArray::number(i)));
        // After the overflow one wait gives Changed alone, nothing else stays queued, and the
        // watch still reports a new file afterwards.
        QCOMPARE(notifier.wait(), unsigned(FolderNotifier::Changed));
        QCOMPARE(pending(notifier), unsigned(FolderNotifier::Woken));
        QVERIFY(writeFile(fast / "new.txt", "x"));
        QCOMPARE(notifier.wait(), unsigned(FolderNotifier::Changed));
    }
};

QUORIX_CORE_TEST(FolderNotifierTest)
#include "tst_FolderNotifier.moc"
