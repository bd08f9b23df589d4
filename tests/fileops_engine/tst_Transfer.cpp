/*
 * Runs the native file engine end to end on temporary folders: copies, moves, and their clash,
 * failure and cancel paths. Each test builds a source tree, scripts the dialogs it expects with
 * ScriptedDialogs, calls runNative and then checks the result's items, the dialog texts and
 * buttons, and the trees on disk. Faults come from fo::TestHooks installed for one test by
 * HookScope: the hook gets a fault point, an entry name and the cancel flag, and returns 0, an
 * errno value or CancelFault. Tests that need two volumes put the destination under
 * TempFolder::secondVolumeBase() and skip or fail when that is empty.
 */
#include "EngineFixture.h"
#include "platform/RenameFallback.h"
#include "support/ChoiceAnswers.h"
#include "support/ScriptedDialogs.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include <QTest>

#include <cerrno>
#include <future>
#include <sys/xattr.h>
#include <unistd.h>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;
using platform::FileOperationKind;
using platform::ItemOutcome;
namespace fo = platform::fileops;

namespace {

// Button captions of the overwrite question, compared whole with the buttons a dialog call
// records.
const QStringList YesAllNoCancel = {u"はい(&Y)"_s, u"すべてはい(&A)"_s, u"いいえ(&N)"_s,
                                    u"ｷｬﾝｾﾙ"_s};
const QStringList RetrySkipCancel = {u"再試行(&R)"_s, u"ｽｷｯﾌﾟ(&S)"_s, u"ｷｬﾝｾﾙ"_s};

// Byte i is seed + 7i + i/4096, cut to a char. 7i alone repeats every 256 bytes; the i/4096 term
// shifts each 4 KiB block, so data written at a wrong offset does not compare equal. For i = 4096,
// 28672 is a multiple of 256 and the byte is seed + 1, where i = 0 gives seed.
QByteArray bigContent(char seed, int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(seed + i * 7 + i / 4096);
    return data;
}

// Hooks that make data go in small chunks, so a test can act between them.
fo::TestHooks smallChunks()
{
    fo::TestHooks h;
    // With 64 KiB chunks a 1 MiB file passes in 16 chunks, so the fault hook gets 16 DataChunk
    // calls for it.
    h.chunkBytes = 64 * 1024;
    // Cloning is turned off as well, so the data goes through the chunked path the hooks watch.
    h.allowClone = false;
    return h;
}

} // namespace

class TransferTest : public QObject
{
    Q_OBJECT

private slots:
    // One tree copy with no dialogs scripted, so any question fails the script check; it checks
    // content, mode, mtime, an extended attribute, a symlink and a read-only folder's attributes.
    void copyKeepsDataAttributesAndLinks()
    {
        TempFolder src, dst;
        QVERIFY(makeDir(src / "tree"));
        QVERIFY(writeFile(src / "tree/a.txt", "alpha", 0640));
        QVERIFY(setTimes(src / "tree/a.txt", 1000000000));
        // The length 4 is passed explicitly, so the value is stored without a terminating NUL; the
        // copy is read back into a zeroed buffer for that reason.
        QCOMPARE(::setxattr((src / "tree/a.txt").constData(), "user.DOSATTRIB", "0x21", 4, 0), 0);
        // more than the creation mask lets through
        QVERIFY(writeFile(src / "tree/shared.txt", "", 0666));
        QVERIFY(makeDir(src / "tree/sub"));
        // 3 MiB + 17 bytes, so the last piece of data is shorter than any power-of-two chunk.
        QVERIFY(writeFile(src / "tree/sub/big.bin", bigContent('b', 3 * 1024 * 1024 + 17)));
        QCOMPARE(::symlink("../a.txt", (src / "tree/sub/link").constData()), 0);
        ::chmod((src / "tree/sub").constData(), 0555);
        // Sub is made read-only only after its contents exist, and its mtime is set last because
        // adding entries changes a folder's mtime; the copy has to apply both after filling its
        // own sub folder.
        QVERIFY(setTimes(src / "tree/sub", 1100000000));

        ScriptedDialogs script;
        const auto r = runNative(FileOperationKind::Copy, {src / "tree"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        QCOMPARE(r.items.size(), size_t(1));
        QCOMPARE(r.items[0].outcome, ItemOutcome::Done);

        QCOMPARE(tree(dst.path()),
                 QList<QByteArray>({"tree", "tree/a.txt", "tree/shared.txt", "tree/sub",
                                    "tree/sub/big.bin", "tree/sub/link"}));
        // 0666 is more than the creation mask normally lets through, so this mode only appears if
        // the copy sets it after creating the file.
        QCOMPARE(lstatOf(dst / "tree/shared.txt").st_mode & 07777, mode_t(0666));
        QCOMPARE(readAll(dst / "tree/a.txt"), QByteArray("alpha"));
        QCOMPARE(lstatOf(dst / "tree/a.txt").st_mode & 07777, mode_t(0640));
        QCOMPARE(qint64(lstatOf(dst / "tree/a.txt").st_mtim.tv_sec), qint64(1000000000));
        char attr[16] = {};
        QCOMPARE(::getxattr((dst / "tree/a.txt").constData(), "user.DOSATTRIB", attr, sizeof attr),
                 ssize_t(4));
        QCOMPARE(QByteArray(attr), QByteArray("0x21"));
        QCOMPARE(readAll(dst / "tree/sub/big.bin"), readAll(src / "tree/sub/big.bin"));
        QVERIFY(S_ISLNK(lstatOf(dst / "tree/sub/link").st_mode));
        char link[64] = {};
        // 8 is the length of "../a.txt": the link is copied as a link with its relative target,
        // not followed.
        QCOMPARE(::readlink((dst / "tree/sub/link").constData(), link, sizeof link), ssize_t(8));
        QCOMPARE(QByteArray(link), QByteArray("../a.txt"));
        QCOMPARE(lstatOf(dst / "tree/sub").st_mode & 07777, mode_t(0555));
        QCOMPARE(qint64(lstatOf(dst / "tree/sub").st_mtim.tv_sec), qint64(1100000000));
        // The sources are untouched and no progress window opened for quick work.
        QCOMPARE(readAll(src / "tree/a.txt"), QByteArray("alpha"));
        // The copy is quick, so no progress window caption was recorded.
        QVERIFY(script.progressCaptions().isEmpty());
    }

    void namesOfAnyByteValue_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::newRow("copy") << FileOperationKind::Copy;
        QTest::newRow("move") << FileOperationKind::Move;
    }
    void namesOfAnyByteValue()
    {
        QFETCH(FileOperationKind, kind);
        TempFolder src, dst;
        // Names of raw bytes, one holding a backslash, that must reach the target byte for byte
        // with no conversion.
        const QList<QByteArray> names = {"back\\slash.txt", "\xff\xfe-latin1.bin",
                                         "\x82\xa0\x82\xa2"};
        for (const QByteArray& n : names)
            QVERIFY(writeFile(src / n, "data of " + n));
        // A folder whose name ends in a backslash byte, holding a file with another non-ASCII
        // byte.
        QVERIFY(makeDir(src / "dir\x81\\"));
        QVERIFY(writeFile(src / "dir\x81\\/in\x80side", "inner"));
        QList<QByteArray> sources;
        for (const QByteArray& n : names)
            sources << src / n;
        sources << src / "dir\x81\\";

        ScriptedDialogs script;
        const auto r = runNative(kind, sources, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        for (const QByteArray& n : names)
            QCOMPARE(readAll(dst / n), "data of " + n);
        QCOMPARE(readAll(dst / "dir\x81\\/in\x80side"), QByteArray("inner"));
        // The source folder is empty only after a move; a copy leaves all of it.
        QCOMPARE(entries(src.path()).isEmpty(), kind == FileOperationKind::Move);
    }

    void folderNeverIntoItself_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<QByteArray>("destination"); // relative to the temporary folder
        // "link" points to top/sub, so the link rows name a place inside top by a path that does
        // not start with top; the check has to resolve links to catch them.
        QTest::newRow("copy into itself") << FileOperationKind::Copy << QByteArray("top");
        QTest::newRow("copy below itself") << FileOperationKind::Copy << QByteArray("top/sub");
        QTest::newRow("copy through a link") << FileOperationKind::Copy << QByteArray("link");
        QTest::newRow("move below itself") << FileOperationKind::Move << QByteArray("top/sub");
        QTest::newRow("move through a link") << FileOperationKind::Move << QByteArray("link/deep");
    }
    void folderNeverIntoItself()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(QByteArray, destination);
        TempFolder dir;
        QVERIFY(makeDir(dir / "top"));
        QVERIFY(makeDir(dir / "top/sub"));
        QVERIFY(makeDir(dir / "top/sub/deep"));
        QVERIFY(writeFile(dir / "top/file", "x"));
        QCOMPARE(::symlink("top/sub", (dir / "link").constData()), 0);
        const QList<QByteArray> before = tree(dir.path());

        // A plain OK message with a stop icon is expected, not a retry/skip choice.
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        const auto r = runNative(kind, {dir / "top"}, dir / destination);
        QUORIX_VERIFY_SCRIPT(script);
        const QString verb = kind == FileOperationKind::Move ? u"移動"_s : u"ｺﾋﾟｰ"_s;
        QCOMPARE(script.lastCall().text,
                 u"ﾌｫﾙﾀﾞ 'top' は、そのﾌｫﾙﾀﾞ自身の中へは"_s + verb + u"できません。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        QCOMPARE(r.items[0].outcome, ItemOutcome::Failed);
        QVERIFY(!r.succeeded());
        // The whole tree, link included, is exactly as before: nothing was made or moved.
        QCOMPARE(tree(dir.path()), before);
    }

    void neverOntoItself_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<QByteArray>("setup");
        for (auto kind : {FileOperationKind::Copy, FileOperationKind::Move}) {
            const char* k = kind == FileOperationKind::Copy ? "copy" : "move";
            // The four setups each make the target name resolve to the source file itself: its own
            // folder, a hard link to it, a folder link to its folder, and a symlink to it.
            QTest::addRow("%s, same name", k) << kind << QByteArray("name");
            QTest::addRow("%s, hard link", k) << kind << QByteArray("hardlink");
            QTest::addRow("%s, linked folder", k) << kind << QByteArray("folderlink");
            QTest::addRow("%s, target links to source", k) << kind << QByteArray("filelink");
        }
    }
    void neverOntoItself()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(QByteArray, setup);
        TempFolder dir;
        QVERIFY(makeDir(dir / "a"));
        QVERIFY(makeDir(dir / "b"));
        // 200000 bytes of source, compared at the end, so any write through the target onto the
        // source would show.
        const QByteArray content = bigContent('s', 200000);
        QVERIFY(writeFile(dir / "a/f.txt", content));
        QByteArray destination = dir / "b";
        if (setup == "name")
            destination = dir / "a";
        else if (setup == "hardlink")
            QCOMPARE(::link((dir / "a/f.txt").constData(), (dir / "b/f.txt").constData()), 0);
        else if (setup == "folderlink")
            QCOMPARE(::symlink("a", (destination = dir / "alias").constData()), 0);
        else
            QCOMPARE(::symlink("../a/f.txt", (dir / "b/f.txt").constData()), 0);

        ScriptedDialogs script;
        script.expectMessage(IDOK);
        const auto r = runNative(kind, {dir / "a/f.txt"}, destination);
        QUORIX_VERIFY_SCRIPT(script);
        const QString verb = kind == FileOperationKind::Move ? u"移動"_s : u"ｺﾋﾟｰ"_s;
        QCOMPARE(script.lastCall().text,
                 u"'f.txt': "_s + verb + u"元と"_s + verb + u"先が同じﾌｧｲﾙです。"_s);
        QCOMPARE(r.items[0].outcome, ItemOutcome::Failed);
        QCOMPARE(readAll(dir / "a/f.txt"), content);
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QByteArray>("expectA");
        QTest::addColumn<QByteArray>("expectB");
        QTest::addColumn<bool>("aborted");
        // "no, no" asks twice; "yes to all" needs one answer because b is then replaced without a
        // question; cancel and a closed dialog (-1) stop at a, and both abort.
        QTest::newRow("no, no") << QList<int>{No, No} << QByteArray("old a") << QByteArray("old b")
                                << false;
        QTest::newRow("yes, no") << QList<int>{Yes, No} << QByteArray("new a")
                                 << QByteArray("old b") << false;
        QTest::newRow("yes to all")
            << QList<int>{YesToAll} << QByteArray("new a") << QByteArray("new b") << false;
        QTest::newRow("cancel") << QList<int>{Cancel} << QByteArray("old a") << QByteArray("old b")
                                << true;
        QTest::newRow("closed") << QList<int>{-1} << QByteArray("old a") << QByteArray("old b")
                                << true;
    }
    void overwriteQuestion()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QByteArray, expectA);
        QFETCH(QByteArray, expectB);
        QFETCH(bool, aborted);
        TempFolder src, dst;
        QVERIFY(writeFile(src / "a", "new a"));
        QVERIFY(writeFile(src / "b", "new b"));
        QVERIFY(writeFile(dst / "a", "old a"));
        QVERIFY(writeFile(dst / "b", "old b"));
        // The existing a gets a known mtime, which the question shows with its size of 5 bytes
        // ("old a").
        QVERIFY(setTimes(dst / "a", 1000000000));

        ScriptedDialogs script;
        for (int a : answers)
            script.expectChoice(a);
        const auto r = runNative(FileOperationKind::Copy, {src / "a", src / "b"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        // Only the first question's text is checked; the others differ just in the name.
        const DialogCall& first = script.calls().front();
        QCOMPARE(first.caption, u"確認"_s);
        QCOMPARE(first.buttons, YesAllNoCancel);
        QVERIFY2(first.text.startsWith(u"このﾌｫﾙﾀﾞには既に 'a' という名前のﾌｧｲﾙがあります。"_s),
                 qPrintable(first.text));
        QVERIFY(first.text.contains(u"既存のﾌｧｲﾙ:  5 ﾊﾞｲﾄ  2001-09-09"_s));
        QVERIFY(first.text.endsWith(u"既存のﾌｧｲﾙを置き換えますか？"_s));
        QCOMPARE(readAll(dst / "a"), expectA);
        QCOMPARE(readAll(dst / "b"), expectB);
        QCOMPARE(r.aborted, aborted);
        // The request succeeds only when both files were replaced.
        QCOMPARE(r.succeeded(), expectA == "new a" && expectB == "new b");
        // Exactly a and b remain, so no temporary file was left in the target folder by any
        // answer.
        QCOMPARE(entries(dst.path()), QList<QByteArray>({"a", "b"}));
    }

    // Observers of the target see the old complete file until the new one is complete.
    void replaceIsAtomic_data()
    {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed") << true;
        QTest::newRow("temporary name") << false;
    }
    void replaceIsAtomic()
    {
        QFETCH(bool, unnamed);
        TempFolder src, dst;
        const QByteArray oldData = bigContent('o', 1024 * 1024);
        const QByteArray newData = bigContent('n', 1024 * 1024 + 5);
        QVERIFY(writeFile(src / "f", newData));
        QVERIFY(writeFile(dst / "f", oldData));
        const ino_t oldInode = lstatOf(dst / "f").st_ino;
        int observations = 0, bad = 0;
        fo::TestHooks hooks = smallChunks();
        hooks.allowUnnamed = unnamed;
        // Called at every fault point the engine passes, not only data chunks; each call reads the
        // target whole and counts any state other than the old data.
        hooks.fault = [&](fo::FaultPoint, const QByteArray&, const std::atomic<bool>&) {
            ++observations;
            if (readAll(dst / "f") != oldData)
                ++bad;
            return 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        script.expectChoice(Yes);
        const auto r = runNative(FileOperationKind::Copy, {src / "f"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        // 1 MiB + 5 bytes in 64 KiB chunks is 16 full chunks and one of 5 bytes, so well over 10
        // hook calls.
        QVERIFY(observations > 10);
        QCOMPARE(bad, 0);
        QCOMPARE(readAll(dst / "f"), newData);
        // A new inode shows the new file was put in place under the name, not written over the old
        // one.
        QVERIFY(lstatOf(dst / "f").st_ino != oldInode);
        // No temporary name is left beside the target.
        QCOMPARE(entries(dst.path()), QList<QByteArray>({"f"}));
    }

    void cancelMidFileLeavesNoPartialFile_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("otherVolume");
        QTest::addColumn<bool>("unnamed");
        // Each case runs once with an unnamed temporary file and once with a named one, as
        // allowUnnamed selects.
        for (bool unnamed : {true, false}) {
            const char* how = unnamed ? "unnamed" : "temporary name";
            QTest::addRow("copy, new, %s", how)
                << FileOperationKind::Copy << false << false << unnamed;
            QTest::addRow("copy, replacing, %s", how)
                << FileOperationKind::Copy << true << false << unnamed;
            QTest::addRow("move across volumes, %s", how)
                << FileOperationKind::Move << false << true << unnamed;
        }
    }
    void cancelMidFileLeavesNoPartialFile()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(bool, targetExists);
        QFETCH(bool, otherVolume);
        QFETCH(bool, unnamed);
        const QByteArray base = otherVolume ? TempFolder::secondVolumeBase() : QByteArray();
        if (otherVolume && base.isEmpty())
            QUORIX_SKIP_OR_FAIL("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder src, dst(base);
        const QByteArray data = bigContent('c', 1024 * 1024);
        QVERIFY(writeFile(src / "first", "complete"));
        QVERIFY(writeFile(src / "big", data));
        if (targetExists)
            QVERIFY(writeFile(dst / "big", "old"));
        int chunks = 0;
        fo::TestHooks hooks = smallChunks();
        hooks.allowUnnamed = unnamed;
        // Cancel comes on the third data chunk of "big"; with 16 chunks in its 1 MiB, two chunks
        // have gone through by then. "first" is done before and must stay.
        hooks.fault = [&](fo::FaultPoint p, const QByteArray& name, const std::atomic<bool>&) {
            return p == fo::FaultPoint::DataChunk && name == "big" && ++chunks == 3
                       ? fo::CancelFault
                       : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        if (targetExists)
            script.expectChoice(Yes);
        const auto r = runNative(kind, {src / "first", src / "big"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.aborted);
        QCOMPARE(r.code, ECANCELED);
        QCOMPARE(r.items[0].outcome, ItemOutcome::Done);
        QCOMPARE(r.items[1].outcome, ItemOutcome::Cancelled);
        // Listings are sorted: "big" is there only when it existed before, and then still with its
        // old content.
        QCOMPARE(entries(dst.path()),
                 targetExists ? QList<QByteArray>({"big", "first"}) : QList<QByteArray>({"first"}));
        if (targetExists)
            QCOMPARE(readAll(dst / "big"), QByteArray("old"));
        // Even for a move across volumes the cancelled source is whole.
        QCOMPARE(readAll(src / "big"), data);
    }

    // A new folder appears under its name only when complete; a cancel leaves nothing.
    void folderCopyAppearsWhole_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("completed") << false;
        QTest::newRow("cancelled") << true;
    }
    void folderCopyAppearsWhole()
    {
        QFETCH(bool, cancel);
        TempFolder src, dst;
        QVERIFY(makeDir(src / "tree"));
        QVERIFY(makeDir(src / "tree/sub"));
        QVERIFY(writeFile(src / "tree/a", "a"));
        QVERIFY(writeFile(src / "tree/sub/big", bigContent('w', 512 * 1024)));
        int chunks = 0;
        bool visibleEarly = false;
        fo::TestHooks hooks = smallChunks();
        // Sampled at every data chunk: the tree name must not exist at the target while the copy
        // is filling. The 512 KiB file gives 8 chunks; cancel comes on the third.
        hooks.fault = [&](fo::FaultPoint p, const QByteArray&, const std::atomic<bool>&) {
            if (p != fo::FaultPoint::DataChunk)
                return 0;
            visibleEarly = visibleEarly || exists(dst / "tree");
            return cancel && ++chunks == 3 ? fo::CancelFault : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        const auto r = runNative(FileOperationKind::Copy, {src / "tree"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(!visibleEarly);
        QCOMPARE(r.aborted, cancel);
        QCOMPARE(tree(dst.path()),
                 cancel ? QList<QByteArray>()
                        : QList<QByteArray>({"tree", "tree/a", "tree/sub", "tree/sub/big"}));
    }

    // The progress window opens for long work, and its cancel button stops the request;
    // the main thread's event loop runs meanwhile (the window is polled from it).
    void progressWindowCancels()
    {
        TempFolder src, dst;
        QVERIFY(writeFile(src / "big", bigContent('p', 1024 * 1024)));
        fo::TestHooks hooks = smallChunks();
        // A delay of 0 opens the progress window at once, so the scripted window can press cancel
        // before the data is done.
        hooks.progressDelayMs = 0;
        // On a loaded machine the cancel may come before the first chunk: then the hook is
        // never called, and the request is still aborted.
        bool sawCancel = true;
        // The hook spins until the cancel flag is set, for at most 10 s, so the data cannot finish
        // before the window's cancel reaches the worker.
        hooks.fault = [&](fo::FaultPoint, const QByteArray&, const std::atomic<bool>& cancel) {
            QDeadlineTimer deadline(10000);
            while (!cancel && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            sawCancel = cancel;
            return 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        // The scripted progress window presses its cancel button.
        script.setCancelProgress(true);
        const auto r = runNative(FileOperationKind::Copy, {src / "big"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(sawCancel);
        QVERIFY(r.aborted);
        QCOMPARE(script.progressCaptions(), QStringList{u"ﾌｧｲﾙをｺﾋﾟｰしています..."_s});
        // The cancelled copy leaves nothing at the target.
        QVERIFY(entries(dst.path()).isEmpty());
    }

    // A source that hangs (a share that stops answering): the progress window's cancel
    // ends the request all the same, without waiting for the source. The work goes on
    // alone; when the source answers, with an error, nothing more is asked and no partial
    // copy is left.
    void cancelWhileTheSourceHangs()
    {
        TempFolder src, dst;
        QVERIFY(writeFile(src / "big", bigContent('h', 1024 * 1024)));
        fo::TestHooks hooks = smallChunks();
        hooks.progressDelayMs = 0;
        std::promise<void> answer;
        std::shared_future<void> answered = answer.get_future().share();
        // The future is captured by value, so the hook's own copy, held in the HookScope, stays
        // valid while the worker waits on it.
        hooks.fault = [answered](fo::FaultPoint p, const QByteArray&, const std::atomic<bool>&) {
            if (p != fo::FaultPoint::DataChunk)
                return 0;
            // Blocks the worker at the first data chunk until the test releases it.
            answered.wait(); // held, whatever the cancel flag says
            return EIO;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        script.setCancelProgress(true);
        const auto r = runNative(FileOperationKind::Copy, {src / "big"}, dst.path());
        // runNative returns while the hook is still blocked: the cancel ends the request without
        // the worker.
        QVERIFY(r.aborted);
        QCOMPARE(r.code, ECANCELED);
        // The abandoned work is still counted as running.
        QCOMPARE(platform::unfinishedFileOperations(), 1);

        // Released, the hook returns EIO to the abandoned work.
        answer.set_value();
        // Polls for up to 20 s until the work has ended.
        QTRY_COMPARE_WITH_TIMEOUT(platform::unfinishedFileOperations(), 0, 20000);
        QUORIX_VERIFY_SCRIPT(script); // the error was not asked about
        // The EIO after the cancel raised no question at all.
        QCOMPARE(script.calls().size(), 0);
        QVERIFY(entries(dst.path()).isEmpty());
    }

    void sameNameSourcesAsk_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("result");
        // The answer is a button index: 0 is yes (replace the first copy), 1 is no (keep it).
        QTest::newRow("copy, keep first") << FileOperationKind::Copy << 1 << QByteArray("first");
        QTest::newRow("copy, replace") << FileOperationKind::Copy << 0 << QByteArray("second");
        QTest::newRow("move, keep first") << FileOperationKind::Move << 1 << QByteArray("first");
    }
    void sameNameSourcesAsk()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(int, answer);
        QFETCH(QByteArray, result);
        TempFolder a, b, dst;
        QVERIFY(writeFile(a / "x.txt", "first"));
        QVERIFY(writeFile(b / "x.txt", "second"));
        ScriptedDialogs script;
        // "Yes to all" for other clashes does not cover entries of this request.
        script.expectChoice(answer);
        // Both sources are named x.txt, so the second clashes with what this same request just
        // placed.
        const auto r = runNative(kind, {a / "x.txt", b / "x.txt"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        const QString verb = kind == FileOperationKind::Move ? u"移動"_s : u"ｺﾋﾟｰ"_s;
        QCOMPARE(script.lastCall().text,
                 u"'x.txt' は、この操作で先に"_s + verb +
                     u"した同じ名前の項目と重なります。\n置き換えますか？"_s);
        QCOMPARE(script.lastCall().buttons,
                 QStringList({u"はい(&Y)"_s, u"いいえ(&N)"_s, u"ｷｬﾝｾﾙ"_s}));
        QCOMPARE(readAll(dst / "x.txt"), result);
        // The second item is done only when replaced; "no" skips it.
        QCOMPARE(r.items[1].outcome, answer == 0 ? ItemOutcome::Done : ItemOutcome::Skipped);
        if (kind == FileOperationKind::Move)
            QCOMPARE(readAll(b / "x.txt"), QByteArray("second"));
    }

    void mergeAsksOnceAndFilesEach_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<bool>("otherVolume");
        QTest::newRow("copy") << FileOperationKind::Copy << false;
        QTest::newRow("move") << FileOperationKind::Move << false;
        QTest::newRow("move across volumes") << FileOperationKind::Move << true;
    }
    void mergeAsksOnceAndFilesEach()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(bool, otherVolume);
        const QByteArray base = otherVolume ? TempFolder::secondVolumeBase() : QByteArray();
        if (otherVolume && base.isEmpty())
            QUORIX_SKIP_OR_FAIL("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder src, dst(base);
        QVERIFY(makeDir(src / "D"));
        QVERIFY(makeDir(src / "D/sub"));
        QVERIFY(writeFile(src / "D/same", "new"));
        QVERIFY(writeFile(src / "D/kept", "new kept"));
        QVERIFY(writeFile(src / "D/sub/g", "g"));
        QVERIFY(makeDir(dst / "D"));
        QVERIFY(makeDir(dst / "D/sub"));
        QVERIFY(writeFile(dst / "D/same", "old"));
        QVERIFY(writeFile(dst / "D/kept", "old kept"));
        QVERIFY(writeFile(dst / "D/sub/other", "other"));

        ScriptedDialogs script;
        // Answers go by position. Whichever file is asked about first gets No and the other Yes,
        // so the checks below read the second call to learn which file that was.
        script.expectChoice(Yes); // merge D (sub merges without a question)
        script.expectChoice(No);  // keep the old "kept" (listing order decides which is first)
        script.expectChoice(Yes); // replace "same"
        // The file questions come in the order of the folder's entries; answer by name.
        const auto r = runNative(kind, {src / "D"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls().size(), 3);
        QVERIFY(script.calls()[0].text.contains(u"という名前のﾌｫﾙﾀﾞがあります。"_s));
        // If "kept" was asked first it kept its old content and "same" was replaced; otherwise
        // "same" kept "old" and "kept" got "new kept".
        const bool keptFirst = script.calls()[1].text.contains(u"'kept'"_s);
        QCOMPARE(readAll(dst / "D/same"), keptFirst ? QByteArray("new") : QByteArray("old"));
        QCOMPARE(readAll(dst / "D/kept"),
                 keptFirst ? QByteArray("old kept") : QByteArray("new kept"));
        QCOMPARE(readAll(dst / "D/sub/g"), QByteArray("g"));
        QCOMPARE(readAll(dst / "D/sub/other"), QByteArray("other"));
        // One declined file makes the folder Partial with EEXIST.
        QCOMPARE(r.items[0].outcome, ItemOutcome::Partial);
        QCOMPARE(r.items[0].error, EEXIST);
        if (kind == FileOperationKind::Move) {
            // Only the declined file stays behind, with the folders that hold it.
            QCOMPARE(tree(src.path()), QList<QByteArray>({"D", keptFirst ? "D/kept" : "D/same"}));
        }
    }

    void moveWithinVolumeRenames()
    {
        TempFolder src, dst;
        QVERIFY(writeFile(src / "f", "file"));
        QVERIFY(makeDir(src / "d"));
        QVERIFY(writeFile(src / "d/in", "in"));
        ::mkfifo((src / "d/pipe").constData(), 0600); // renamed, never read
        // A pipe opened for reading waits for a writer; a move by rename never opens it, and the
        // new inode numbers below confirm nothing was copied.
        const ino_t fileInode = lstatOf(src / "f").st_ino;
        const ino_t dirInode = lstatOf(src / "d").st_ino;
        ScriptedDialogs script;
        const auto r = runNative(FileOperationKind::Move, {src / "f", src / "d"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        QCOMPARE(lstatOf(dst / "f").st_ino, fileInode);
        QCOMPARE(lstatOf(dst / "d").st_ino, dirInode);
        QVERIFY(S_ISFIFO(lstatOf(dst / "d/pipe").st_mode));
        QVERIFY(entries(src.path()).isEmpty());
    }

    void moveAcrossVolumes()
    {
        const QByteArray base = TempFolder::secondVolumeBase();
        if (base.isEmpty())
            QUORIX_SKIP_OR_FAIL("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder src, dst(base);
        // The file's mode 0600 and mtime, set next, must survive the copy across volumes.
        QVERIFY(writeFile(src / "single", bigContent('m', 300000), 0600));
        QVERIFY(setTimes(src / "single", 1200000000));
        QVERIFY(makeDir(src / "tree"));
        QVERIFY(makeDir(src / "tree/sub"));
        QVERIFY(writeFile(src / "tree/sub/leaf", "leaf"));
        QCOMPARE(::symlink("sub/leaf", (src / "tree/link").constData()), 0);
        const QByteArray single = readAll(src / "single");

        ScriptedDialogs script;
        const auto r =
            runNative(FileOperationKind::Move, {src / "single", src / "tree"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        QVERIFY(entries(src.path()).isEmpty());
        QCOMPARE(readAll(dst / "single"), single);
        QCOMPARE(lstatOf(dst / "single").st_mode & 07777, mode_t(0600));
        QCOMPARE(qint64(lstatOf(dst / "single").st_mtim.tv_sec), qint64(1200000000));
        QCOMPARE(tree(dst / "tree"), QList<QByteArray>({"link", "sub", "sub/leaf"}));
        // Reading through the link reaches sub/leaf, so its relative target still holds at the new
        // place.
        QCOMPARE(readAll(dst / "tree/link"), QByteArray("leaf"));
    }

    // A failure part-way through a move across volumes keeps every source; cancelling
    // leaves no target at all, skipping moves the rest.
    void moveAcrossVolumesFailsPartWay_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(Stop);
        QTest::newRow("skip") << int(Skip);
    }
    void moveAcrossVolumesFailsPartWay()
    {
        QFETCH(int, answer);
        const QByteArray base = TempFolder::secondVolumeBase();
        if (base.isEmpty())
            QUORIX_SKIP_OR_FAIL("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder src, dst(base);
        QVERIFY(makeDir(src / "tree"));
        for (const char* n : {"a", "b", "c"})
            QVERIFY(writeFile(src / "tree/" + n, bigContent(n[0], 300000)));
        const QList<QByteArray> before = tree(src.path());
        const QByteArray bData = readAll(src / "tree/b");
        fo::TestHooks hooks = smallChunks();
        hooks.fault = [](fo::FaultPoint p, const QByteArray& name, const std::atomic<bool>&) {
            return p == fo::FaultPoint::DataChunk && name == "b" ? EIO : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        script.expectChoice(answer);
        const auto r = runNative(FileOperationKind::Move, {src / "tree"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(
            script.lastCall().text,
            u"'b' を移動できません。\nI/O デバイス エラーが発生したため、要求を実行できませんでした。"_s);
        QCOMPARE(script.lastCall().buttons, RetrySkipCancel);
        // A choice with its own buttons is expected, with only the stop icon among the flags.
        QCOMPARE(script.lastCall().flags, int(MB_ICONSTOP));
        if (answer == Stop) {
            QVERIFY(r.aborted);
            // Cancel keeps the whole source tree, a included, and leaves no target.
            QCOMPARE(tree(src.path()), before);
            QVERIFY(entries(dst.path()).isEmpty());
        } else {
            QVERIFY(!r.aborted);
            QCOMPARE(r.items[0].outcome, ItemOutcome::Partial);
            QCOMPARE(r.items[0].error, EIO);
            // Skip moves a and c; b stays at the source together with the folder that holds it.
            QCOMPARE(tree(src.path()), QList<QByteArray>({"tree", "tree/b"}));
            QCOMPARE(tree(dst.path()), QList<QByteArray>({"tree", "tree/a", "tree/c"}));
        }
        QCOMPARE(readAll(src / "tree/b"), bData);
    }

    // A volume that refuses RENAME_NOREPLACE: the move links the entry under its new name
    // and unlinks the old one. When that unlink fails the move is an error of the entry
    // (never a success with the entry under both names); a folder is renamed after a check.
    void moveWithoutNoReplaceFlag_data()
    {
        QTest::addColumn<int>("unlinkError");
        QTest::newRow("unlink works") << 0;
        QTest::newRow("unlink fails") << EACCES;
    }
    void moveWithoutNoReplaceFlag()
    {
        QFETCH(int, unlinkError);
        TempFolder src, dst;
        QVERIFY(writeFile(src / "f", "file"));
        QVERIFY(makeDir(src / "d"));
        QVERIFY(writeFile(src / "d/in", "in"));
        // Per the comment above, the first value makes the volume refuse RENAME_NOREPLACE and the
        // second is the error given to the unlink of the old name, 0 for none.
        const platform::RenameFaults faults{true, unlinkError};
        platform::setRenameFaultsForTests(&faults);
        ScriptedDialogs script;
        if (unlinkError)
            script.expectChoice(Skip);
        const auto r = runNative(FileOperationKind::Move, {src / "f", src / "d"}, dst.path());
        // Cleared before any check can return early, so the faults never reach a later test.
        platform::setRenameFaultsForTests(nullptr);
        QUORIX_VERIFY_SCRIPT(script);
        // Folder d is moved either way.
        QCOMPARE(r.items[1].outcome, ItemOutcome::Done);
        QCOMPARE(readAll(dst / "d/in"), QByteArray("in"));
        if (!unlinkError) {
            QVERIFY(r.succeeded());
            QVERIFY(entries(src.path()).isEmpty());
            QCOMPARE(readAll(dst / "f"), QByteArray("file"));
            return;
        }
        QCOMPARE(script.lastCall().text, u"'f' を移動できません。\nアクセスが拒否されました。"_s);
        QVERIFY(!r.succeeded());
        // Skipping leaves f only under its old name: at the source and not at the target.
        QCOMPARE(r.items[0].outcome, ItemOutcome::Skipped);
        QCOMPARE(r.items[0].error, EACCES);
        QCOMPARE(entries(src.path()), QList<QByteArray>{"f"});
        QCOMPARE(entries(dst.path()), QList<QByteArray>{"d"});
    }

    // A filled folder copy whose permissions and times cannot be set is an error of that
    // folder: retry sets them, skip keeps the copy without them, cancel keeps no copy.
    void folderAttributesThatFailReport_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("retry") << int(Retry);
        QTest::newRow("skip") << int(Skip);
        QTest::newRow("cancel") << int(Stop);
    }
    void folderAttributesThatFailReport()
    {
        QFETCH(int, answer);
        TempFolder src, dst;
        QVERIFY(makeDir(src / "tree", 0750));
        QVERIFY(writeFile(src / "tree/f", "f"));
        QVERIFY(setTimes(src / "tree", 1100000000));
        int failures = 1;
        fo::TestHooks hooks;
        hooks.fault = [&](fo::FaultPoint p, const QByteArray& name, const std::atomic<bool>&) {
            // failures-- > 0 holds only on the first call (1 > 0, then 0 > 0 is false), so one
            // EPERM is given and a retry succeeds.
            return p == fo::FaultPoint::FolderAttributes && name == "tree" && failures-- > 0 ? EPERM
                                                                                             : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        script.expectChoice(answer);
        const auto r = runNative(FileOperationKind::Copy, {src / "tree"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(script.lastCall().text.startsWith(u"'tree' をｺﾋﾟｰできません。\n"_s));
        QCOMPARE(script.lastCall().buttons, RetrySkipCancel);
        if (answer == Stop) {
            QVERIFY(r.aborted);
            QVERIFY(entries(dst.path()).isEmpty());
            return;
        }
        QCOMPARE(tree(dst.path()), QList<QByteArray>({"tree", "tree/f"}));
        if (answer == Retry) {
            QVERIFY(r.succeeded());
            // After the retry the copy has the source folder's 0750 mode and its mtime.
            QCOMPARE(lstatOf(dst / "tree").st_mode & 07777, mode_t(0750));
            QCOMPARE(qint64(lstatOf(dst / "tree").st_mtim.tv_sec), qint64(1100000000));
        } else {
            // Skip keeps the copied folder and its file, but the item is Partial with EPERM.
            QCOMPARE(r.items[0].outcome, ItemOutcome::Partial);
            QCOMPARE(r.items[0].error, EPERM);
        }
    }

    // A move across volumes removes no source of a folder whose fsync failed: the copy
    // may not be on the disk.
    void moveKeepsSourcesWhenFolderSyncFails_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<int>("answer");
        // The rows fail the fsync of either the subfolder or the moved folder, once each, as
        // failures-- > 0 allows.
        QTest::newRow("subfolder, skip") << QByteArray("sub") << int(Skip);
        QTest::newRow("moved folder, skip") << QByteArray("tree") << int(Skip);
        QTest::newRow("subfolder, cancel") << QByteArray("sub") << int(Stop);
        QTest::newRow("subfolder, retry") << QByteArray("sub") << int(Retry);
    }
    void moveKeepsSourcesWhenFolderSyncFails()
    {
        QFETCH(QByteArray, folder);
        QFETCH(int, answer);
        const QByteArray base = TempFolder::secondVolumeBase();
        if (base.isEmpty())
            QSKIP("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder src, dst(base);
        QVERIFY(makeDir(src / "tree"));
        QVERIFY(writeFile(src / "tree/top", "top"));
        QVERIFY(makeDir(src / "tree/sub"));
        QVERIFY(writeFile(src / "tree/sub/leaf", "leaf"));
        const QList<QByteArray> before = tree(src.path());
        int failures = 1;
        fo::TestHooks hooks;
        hooks.fault = [&](fo::FaultPoint p, const QByteArray& name, const std::atomic<bool>&) {
            // EIO is given once, at the FolderSync point of the named folder only.
            return p == fo::FaultPoint::FolderSync && name == folder && failures-- > 0 ? EIO : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        script.expectChoice(answer);
        const auto r = runNative(FileOperationKind::Move, {src / "tree"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(
            script.lastCall().text,
            u"'"_s + QString::fromLatin1(folder) +
                u"' を移動できません。\nI/O デバイス エラーが発生したため、要求を実行できませんでした。"_s);
        if (answer == Retry) {
            QVERIFY(r.succeeded());
            QVERIFY(entries(src.path()).isEmpty());
        } else if (answer == Stop) {
            QVERIFY(r.aborted);
            QCOMPARE(tree(src.path()), before);
            QVERIFY(entries(dst.path()).isEmpty());
        } else {
            // Skipping moves what lies outside the failed folder: with "sub" failing, top is
            // removed from the source while tree stays as the holder of sub.
            QCOMPARE(r.items[0].outcome, ItemOutcome::Partial);
            // Everything in the folder whose fsync failed stays at the source.
            const QList<QByteArray> kept =
                folder == "sub" ? QList<QByteArray>({"tree", "tree/sub", "tree/sub/leaf"}) : before;
            QCOMPARE(tree(src.path()), kept);
        }
        if (answer != Stop)
            QCOMPARE(tree(dst.path()), before);
    }

    void retryAfterFailureCopies()
    {
        TempFolder src, dst;
        QVERIFY(writeFile(src / "f", bigContent('r', 200000)));
        int failures = 1;
        fo::TestHooks hooks = smallChunks();
        hooks.fault = [&](fo::FaultPoint p, const QByteArray&, const std::atomic<bool>&) {
            // The first Publish, where the finished file is put under its name, fails with ENOSPC;
            // the retry publishes it.
            return p == fo::FaultPoint::Publish && failures-- > 0 ? ENOSPC : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        script.expectChoice(Retry);
        const auto r = runNative(FileOperationKind::Copy, {src / "f"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(script.lastCall().text.endsWith(u"ディスクに十分な空き領域がありません。"_s));
        QVERIFY(r.succeeded());
        QCOMPARE(readAll(dst / "f"), readAll(src / "f"));
        // Only f is at the target: the failed attempt left no temporary file.
        QCOMPARE(entries(dst.path()), QList<QByteArray>({"f"}));
    }

    void readOnlyTargetFolderReports()
    {
        TempFolder src, dst;
        QVERIFY(writeFile(src / "f", "data"));
        QVERIFY(makeDir(dst / "ro", 0555));
        WithoutPermissionOverride asUser;
        ScriptedDialogs script;
        // The retry meets the same EACCES, so the question comes twice; the second answer skips.
        script.expectChoice(Retry).expectChoice(Skip);
        const auto r = runNative(FileOperationKind::Copy, {src / "f"}, dst / "ro");
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"'f' をｺﾋﾟｰできません。\nアクセスが拒否されました。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(r.items[0].outcome, ItemOutcome::Skipped);
        QCOMPARE(r.items[0].error, EACCES);
        QVERIFY(!r.aborted);
        // The read-only folder is still empty.
        QVERIFY(entries(dst / "ro").isEmpty());
    }

    void sourceThatCannotBeRemovedStays()
    {
        const QByteArray base = TempFolder::secondVolumeBase();
        if (base.isEmpty())
            QUORIX_SKIP_OR_FAIL("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder src, dst(base);
        QVERIFY(makeDir(src / "ro"));
        QVERIFY(writeFile(src / "ro/f", "data"));
        ::chmod((src / "ro").constData(), 0555);
        // Its folder is read-only (0555), so after the copy to the other volume the source file
        // cannot be unlinked.
        WithoutPermissionOverride asUser;
        ScriptedDialogs script;
        script.expectChoice(Skip);
        const auto r = runNative(FileOperationKind::Move, {src / "ro/f"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"'f' を移動できません。\nアクセスが拒否されました。"_s);
        // Copied and kept: the file now exists twice, never zero times.
        QCOMPARE(readAll(src / "ro/f"), QByteArray("data"));
        QCOMPARE(readAll(dst / "f"), QByteArray("data"));
        // The copy was made, so the item is Partial, not Skipped.
        QCOMPARE(r.items[0].outcome, ItemOutcome::Partial);
    }

    void folderAndFileOfOneNameReport_data()
    {
        QTest::addColumn<bool>("sourceIsFolder");
        QTest::newRow("folder onto file") << true;
        QTest::newRow("file onto folder") << false;
    }
    void folderAndFileOfOneNameReport()
    {
        QFETCH(bool, sourceIsFolder);
        TempFolder src, dst;
        if (sourceIsFolder) {
            QVERIFY(makeDir(src / "x"));
            QVERIFY(writeFile(dst / "x", "file"));
        } else {
            QVERIFY(writeFile(src / "x", "file"));
            QVERIFY(makeDir(dst / "x"));
        }
        ScriptedDialogs script;
        script.expectChoice(Skip);
        const auto r = runNative(FileOperationKind::Copy, {src / "x"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text,
                 sourceIsFolder
                     ? u"'x' をｺﾋﾟｰできません。\n同じ名前のﾌｧｲﾙがあるため、ﾌｫﾙﾀﾞを置けません。"_s
                     : u"'x' をｺﾋﾟｰできません。\n同じ名前のﾌｫﾙﾀﾞがあるため、ﾌｧｲﾙを置けません。"_s);
        QCOMPARE(r.items[0].outcome, ItemOutcome::Skipped);
        // The entry already at the target keeps its own type after the skip.
        QCOMPARE(S_ISDIR(lstatOf(dst / "x").st_mode), !sourceIsFolder);
    }

    void specialFilesAndVanishedSourcesReport()
    {
        TempFolder src, dst;
        QCOMPARE(::mkfifo((src / "pipe").constData(), 0600), 0);
        ScriptedDialogs script;
        script.expectChoice(Skip).expectChoice(Skip);
        // gone is never created, so the second item fails with not-found.
        const auto r = runNative(FileOperationKind::Copy, {src / "pipe", src / "gone"}, dst.path());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(
            script.calls()[0].text,
            u"'pipe' をｺﾋﾟｰできません。\n名前付きﾊﾟｲﾌﾟやﾃﾞﾊﾞｲｽなどの特殊なﾌｧｲﾙは読み込みません。"_s);
        QCOMPARE(script.calls()[1].text,
                 u"'gone' をｺﾋﾟｰできません。\n指定されたファイルが見つかりません。"_s);
        QCOMPARE(r.items[0].outcome, ItemOutcome::Skipped);
        QCOMPARE(r.items[1].outcome, ItemOutcome::Skipped);
        // The request's code is expected to be EINVAL from the pipe, although the later item
        // failed with a missing file.
        QCOMPARE(r.code, EINVAL);
        QVERIFY(entries(dst.path()).isEmpty());
    }
};

QUORIX_CORE_TEST(TransferTest)
#include "tst_Transfer.moc"
