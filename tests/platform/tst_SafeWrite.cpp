/*
 * Tests writeFileSafely and writeLogicalFileSafely: creating and replacing a file, writing through
 * a symbolic link, logical drive paths, refused targets, a failure injected at each step, the
 * order of the steps, and a real full volume. A hook set with setSafeWriteHookForTests is told
 * each step and can make that step fail by returning an errno. cleanup clears the hook after every
 * test function. The tests check the target's contents with readAll and the folder's entries with
 * entriesOf. After each failure both the old contents and the folder listing must be unchanged.
 */
#include "support/DriveSandbox.h"
#include "support/FileHelpers.h"
#include "support/TestMain.h"
#include "support/TinyVolume.h"

#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using namespace quorix;
using namespace quorix::platform;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// Registers SafeWriteStep as a metatype so the data tables can hold it in a column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(quorix::platform::SafeWriteStep)

namespace {

// Lists every entry, hidden and system ones included, sorted by name, so a leftover temporary file
// shows up even if its name starts with a dot.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    // Uses lstat, so a symbolic link reports its own mode rather than its target's; a failed call
    // yields 0, which matches no S_IS* test.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Something bigger than one chunk of the writer, so a full disk hits it part-way.
QByteArray bigContent()
{
    QByteArray bytes;
    // Appends numbered lines until at least 300 KiB are built; the content is the same on every
    // call, so two calls compare equal.
    for (int i = 0; bytes.size() < 300 * 1024; ++i)
        bytes += "DirPath=C:\\FOLDER" + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

// The one writer of the program's files: everything or nothing reaches the target.
class SafeWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setSafeWriteHookForTests({}); }

    void writesNewAndReplacesOld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"quorix.INI"_s);
        // The first write creates the file, since nothing exists at the path yet.
        QVERIFY(writeFileSafely(path, "first").ok);
        QCOMPARE(readAll(path), QByteArray("first"));

        // The old file's permission bits stay; nothing else is left in the folder.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        // The replacement must carry over the 0640 set above; the comparison masks st_mode with
        // 07777 to keep only the permission, setuid, setgid and sticky bits.
        QVERIFY(writeFileSafely(path, bigContent()).ok);
        QCOMPARE(readAll(path), bigContent());
        QCOMPARE(modeOf(path) & 07777, mode_t(0640));
        // Only the target remains, so the written data replaced it and no temporary file was left
        // beside it.
        QCOMPARE(entriesOf(dir.path()), QStringList{u"quorix.INI"_s});

        // An empty content is an empty file.
        QVERIFY(writeFileSafely(path, {}).ok);
        // An empty QByteArray still succeeds and truncates the file to zero bytes.
        QCOMPARE(QFile(path).size(), 0);
    }

    void linkIsWrittenThrough()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"real"_s));
        const QString target = dir.filePath(u"real/Mask.LST"_s);
        QVERIFY(writeFile(target, "old"));
        const QString link = dir.filePath(u"Mask.LST"_s);
        QVERIFY(QFile::link(target, link));
        QVERIFY(writeFileSafely(link, "new\r\n").ok);
        // The link is still a link afterwards, so the data went to its target instead of replacing
        // the link with a plain file.
        QVERIFY(S_ISLNK(modeOf(link)));
        QCOMPARE(readAll(target), QByteArray("new\r\n"));
        // No temporary entry is left in the target's own folder either.
        QCOMPARE(entriesOf(dir.filePath(u"real"_s)), QStringList{u"Mask.LST"_s});
    }

    void logicalPath()
    {
        const test::DriveSandbox drives({u"Q"_s});
        // The sandbox maps only drive Q; the lowercase q: must resolve to it, while R: has no
        // mapping and fails with ENOENT.
        QVERIFY(writeLogicalFileSafely(u"q:\\PATH.LST"_s, "D:\\\r\n").ok);
        QCOMPARE(readAll(drives.native(u'Q', u"PATH.LST"_s)), QByteArray("D:\\\r\n"));
        const OpResult noDrive = writeLogicalFileSafely(u"R:\\PATH.LST"_s, "x");
        QVERIFY(!noDrive.ok);
        QCOMPARE(noDrive.error, ENOENT);
    }

    void refusedTargetsStayAsTheyWere()
    {
        QTemporaryDir dir;
        // A read-only file (the owner's write bit is its read-only attribute), also for root.
        const QString readOnly = dir.filePath(u"ro.INI"_s);
        QVERIFY(writeFile(readOnly, "keep"));
        QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0444) == 0);
        OpResult r = writeFileSafely(readOnly, "new");
        QVERIFY(!r.ok);
        // Failures carry the errno in error and, in errorText, the system text of the Windows code
        // mapped from it.
        QCOMPARE(r.error, EACCES);
        QCOMPARE(r.errorText, systemErrorText(windowsErrorFromErrno(EACCES)));
        QCOMPARE(readAll(readOnly), QByteArray("keep"));

        // A folder where the file should be.
        QVERIFY(QDir(dir.path()).mkdir(u"folder.LST"_s));
        r = writeFileSafely(dir.filePath(u"folder.LST"_s), "x");
        QVERIFY(!r.ok);
        // A folder at the target path is refused with EISDIR.
        QCOMPARE(r.error, EISDIR);

        // A folder that does not exist.
        r = writeFileSafely(dir.filePath(u"missing/x.LST"_s), "x");
        QVERIFY(!r.ok);
        QCOMPARE(r.error, ENOENT);
        // The sorted listing shows that neither refusal created anything, not even the missing
        // folder.
        QCOMPARE(entriesOf(dir.path()), (QStringList{u"folder.LST"_s, u"ro.INI"_s}));
    }

    // One row per step, each paired with an errno that the hook returns at that step.
    void failedStepLeavesTheOldFile_data()
    {
        QTest::addColumn<SafeWriteStep>("step");
        QTest::addColumn<int>("error");
        QTest::newRow("create") << SafeWriteStep::Create << EACCES;
        QTest::newRow("write") << SafeWriteStep::Write << ENOSPC;
        QTest::newRow("fsync") << SafeWriteStep::Sync << EIO;
        QTest::newRow("close") << SafeWriteStep::Close << EDQUOT;
        QTest::newRow("rename") << SafeWriteStep::Rename << EXDEV;
    }

    void failedStepLeavesTheOldFile()
    {
        QFETCH(SafeWriteStep, step);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"MainPath.LST"_s);
        QVERIFY(writeFile(path, "C:\\OLD\r\n"));
        QList<SafeWriteStep> seen;
        // The hook receives the step and a qint64 that is unused here; returning 0 lets the step
        // go on, and a nonzero errno fails it.
        setSafeWriteHookForTests([&](SafeWriteStep s, qint64) {
            seen.append(s);
            return s == step ? error : 0;
        });
        const OpResult r = writeFileSafely(path, bigContent());
        QVERIFY(!r.ok);
        QCOMPARE(r.error, error);
        QCOMPARE(r.errorText, systemErrorText(windowsErrorFromErrno(error)));
        // The failing step is the last one reported, so the writer stops at the first error.
        QCOMPARE(seen.last(), step);
        QCOMPARE(readAll(path), QByteArray("C:\\OLD\r\n"));
        // Even after a failed rename, the temporary file is gone and the old file is untouched.
        QCOMPARE(entriesOf(dir.path()), QStringList{u"MainPath.LST"_s});
    }

    void stepsComeInOrder()
    {
        QTemporaryDir dir;
        QList<SafeWriteStep> seen;
        setSafeWriteHookForTests([&](SafeWriteStep s, qint64) {
            // A step can be reported several times in a row, for example Write for content bigger
            // than one chunk, so only changes of step are recorded.
            if (seen.isEmpty() || seen.last() != s)
                seen.append(s);
            return 0;
        });
        QVERIFY(writeFileSafely(dir.filePath(u"x"_s), bigContent()).ok);
        // The folder is synced only after the rename, as the last step.
        QCOMPARE(seen, (QList<SafeWriteStep>{SafeWriteStep::Create, SafeWriteStep::Write,
                                             SafeWriteStep::Sync, SafeWriteStep::Close,
                                             SafeWriteStep::Rename, SafeWriteStep::SyncFolder}));
    }

    void fullVolume_data()
    {
        // leaveFree is the free space left after filling: none, or 64 KiB, which is less than
        // bigContent's 300 KiB, so the write fails part-way through.
        QTest::addColumn<quint64>("leaveFree");
        QTest::newRow("nothing free") << quint64(0);
        QTest::newRow("room for a part") << quint64(64 * 1024);
    }

    // A real full file system, not an injected error.
    void fullVolume()
    {
        QFETCH(quint64, leaveFree);
        test::TinyVolume volume(512);
        QUORIX_REQUIRE_TINY_VOLUME(volume);
        const QString path = volume.filePath(u"quorix.INI"_s);
        const QByteArray old = "[Main]\r\nDirPath=C:\r\nLeft=33\r\n";
        QVERIFY(writeFile(path, old));
        QVERIFY(volume.fill(leaveFree));
        // Free space is measured after filling; it must be the same after the failed write, so the
        // partly written temporary file's space has been given back.
        const quint64 freeBefore = volume.freeBytes();

        const OpResult r = writeFileSafely(path, bigContent());
        QVERIFY(!r.ok);
        QCOMPARE(r.error, ENOSPC);
        QCOMPARE(r.errorText, systemErrorText(windowsErrorFromErrno(ENOSPC)));
        QCOMPARE(readAll(path), old);
        QCOMPARE(volume.entries(), QStringList{u"quorix.INI"_s});
        QCOMPARE(volume.freeBytes(), freeBefore);

        // With room again the same write goes through.
        volume.unfill();
        QVERIFY(writeFileSafely(path, bigContent()).ok);
        QCOMPARE(readAll(path), bigContent());
    }
};

QUORIX_CORE_TEST(SafeWriteTest)
#include "tst_SafeWrite.moc"
