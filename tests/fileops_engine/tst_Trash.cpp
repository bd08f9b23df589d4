/*
 * Tests the native delete-to-trash operation end to end. Each test calls runNative with
 * DeleteToTrash and answers its dialogs in order through ScriptedDialogs. It then checks the
 * files/ and info/ folders of the trash, the .trashinfo contents, the choice of a topdir trash on
 * another volume, and how failures are reported and retried. init gives every test a fresh
 * HomeData and cleanup drops it, so trash() starts out empty each time. Faults are injected as
 * errno values through TestHooks held by a HookScope, or through setRenameFaultsForTests, which
 * has to be cleared with nullptr after the run.
 */
#include "EngineFixture.h"
#include "support/EnvironmentScope.h"
#include "support/ScriptedDialogs.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include "platform/PathMapping.h"
#include "platform/RenameFallback.h"
#include "platform/fileops/Trash.h"

#include <QDateTime>
#include <QTest>

#include <cerrno>
#include <memory>
#include <unistd.h>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;
using platform::FileOperationKind;
using platform::ItemOutcome;
namespace fo = platform::fileops;

namespace {

// Drops the five-byte "Path=" prefix, so "Path=/x/a%20b" gives "/x/a%20b"; the line must already
// be known to be the Path= line.
QByteArray infoPath(const QByteArray& line)
{
    return line.mid(5);
}

// Path= and DeletionDate= lines of an info file.
QList<QByteArray> infoLines(const QByteArray& file)
{
    // Splitting on '\n' leaves an empty last element when the file ends in a newline, so a
    // three-line info file gives four elements.
    return readAll(file).split('\n');
}

} // namespace

// The private slots are run by QTest as test functions, with init and cleanup around each one; the
// _data slots supply rows to the slot of the same name without the suffix.
class TrashTest : public QObject
{
    Q_OBJECT

private:
    // Owns the temporary home, so its trash lives only as long as one test.
    std::unique_ptr<HomeData> m_data;
    // Home trash folder inside the temporary home data; tests create or inspect files/ and info/
    // below it.
    QByteArray trash() const { return *m_data / "Trash"; }

private slots:
    void init()
    {
        // The home trash of the tests lives in a temporary folder of the home volume.
        m_data = std::make_unique<HomeData>();
    }
    // Resetting here removes the temporary home, so trash entries never leak into the next test.
    void cleanup() { m_data.reset(); }

    // The rows show the rule: letters, digits, "-_.~/" and "!*'()" stay as they are. Space, "%",
    // backslash, "#?&=" and every byte above 0x7F become %XX with uppercase hex, byte by byte even
    // when the bytes are not valid UTF-8.
    void encodesPathFromRawBytes_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << QByteArray("/home/u/a-b_c.d~") << QByteArray("/home/u/a-b_c.d~");
        QTest::newRow("space, percent") << QByteArray("/x/a b%c") << QByteArray("/x/a%20b%25c");
        QTest::newRow("backslash") << QByteArray("/x/a\\b") << QByteArray("/x/a%5Cb");
        QTest::newRow("utf-8") << QByteArray("/x/\xe3\x81\x82") << QByteArray("/x/%E3%81%82");
        QTest::newRow("invalid utf-8")
            << QByteArray("/x/\xff\x82\xa0") << QByteArray("/x/%FF%82%A0");
        QTest::newRow("marks") << QByteArray("/x/!*'()#?&=") << QByteArray("/x/!*'()%23%3F%26%3D");
        // A relative path is encoded as given, not made absolute; the topdir trash relies on this
        // for its Path= lines.
        QTest::newRow("relative") << QByteArray("dir/f") << QByteArray("dir/f");
    }
    void encodesPathFromRawBytes()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, encoded);
        QCOMPARE(fo::encodeTrashPath(path), encoded);
    }

    void trashesToHomeTrash_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << QByteArray("a b.txt") << false;
        QTest::newRow("folder") << QByteArray("dir") << true;
        // Raw non-UTF-8 bytes and a backslash must keep their exact name in files/ and be
        // percent-encoded only inside Path=.
        QTest::newRow("invalid utf-8, backslash") << QByteArray("\x82\xa0\\\xff.txt") << false;
    }
    void trashesToHomeTrash()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        TempFolder dir;
        if (folder) {
            QVERIFY(makeDir(dir / name));
            QVERIFY(writeFile(dir / name + "/inside", "x"));
        } else {
            QVERIFY(writeFile(dir / name, "content"));
        }
        // The window is widened by a second on each side, so a DeletionDate stored at whole-second
        // precision still falls inside it.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / name});
        QUORIX_VERIFY_SCRIPT(script);
        // The expected text is built through the same name conversion the dialog uses, so invalid
        // bytes compare as they are shown.
        const QString shown = platform::displayName(platform::nameFromNative(name));
        QCOMPARE(script.calls()[0].text,
                 folder ? u"ﾌｫﾙﾀﾞ '"_s + shown + u"' とその内容をすべてごみ箱に移しますか？"_s
                        : u"ﾌｧｲﾙ '"_s + shown + u"' をごみ箱に移しますか？"_s);
        QCOMPARE(script.calls()[0].caption, u"確認"_s);
        QCOMPARE(script.calls()[0].flags, int(MB_YESNO | MB_ICONQUESTION));
        QVERIFY(r.succeeded());
        QVERIFY(!exists(dir / name));
        // With no clash the trashed entry keeps its original name.
        QCOMPARE(entries(trash() + "/files"), QList<QByteArray>{name});
        if (folder)
            QCOMPARE(readAll(trash() + "/files/" + name + "/inside"), QByteArray("x"));
        const QList<QByteArray> lines = infoLines(trash() + "/info/" + name + ".trashinfo");
        // Four elements: the header, Path=, DeletionDate= and the empty element after the final
        // newline.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QByteArray("[Trash Info]"));
        QCOMPARE(infoPath(lines[1]), fo::encodeTrashPath(dir / name));
        QVERIFY(lines[2].startsWith("DeletionDate="));
        // 13 is the length of "DeletionDate=", so the rest is the ISO timestamp.
        const QDateTime deleted =
            QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)), Qt::ISODate);
        QVERIFY(deleted >= before && deleted <= QDateTime::currentDateTime().addSecs(1));
        QVERIFY(lines[3].isEmpty());
    }

    // Several items get one confirmation that states their count; answering no aborts the whole
    // run with ECANCELED before anything moves.
    void confirmationDeclinedKeepsEverything()
    {
        TempFolder dir;
        QVERIFY(writeFile(dir / "a", "a"));
        QVERIFY(writeFile(dir / "b", "b"));
        QVERIFY(writeFile(dir / "c", "c"));
        ScriptedDialogs script;
        script.expectMessage(IDNO);
        const auto r =
            runNative(FileOperationKind::DeleteToTrash, {dir / "a", dir / "b", dir / "c"});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"これらの 3 個の項目をごみ箱に移しますか？"_s);
        QVERIFY(r.aborted);
        QCOMPARE(r.code, ECANCELED);
        QCOMPARE(entries(dir.path()), QList<QByteArray>({"a", "b", "c"}));
    }

    // Name clashes are resolved against both files/ and info/. The first x.txt keeps its name. The
    // second would take "x (2).txt", but an orphan already holds that name in files/, so it gets
    // "x (3).txt", and the third gets "x (4).txt".
    void clashingNamesGetOtherNames()
    {
        TempFolder one, two, three;
        QVERIFY(writeFile(one / "x.txt", "1"));
        QVERIFY(writeFile(two / "x.txt", "2"));
        QVERIFY(writeFile(three / "x.txt", "3"));
        // A file left in files/ without its info file still holds its name.
        QVERIFY(makeDir(trash()));
        QVERIFY(makeDir(trash() + "/files"));
        QVERIFY(makeDir(trash() + "/info"));
        QVERIFY(writeFile(trash() + "/files/x (2).txt", "orphan"));
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        const auto r = runNative(FileOperationKind::DeleteToTrash,
                                 {one / "x.txt", two / "x.txt", three / "x.txt"});
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        QCOMPARE(entries(trash() + "/files"),
                 QList<QByteArray>({"x (2).txt", "x (3).txt", "x (4).txt", "x.txt"}));
        QCOMPARE(
            entries(trash() + "/info"),
            QList<QByteArray>({"x (3).txt.trashinfo", "x (4).txt.trashinfo", "x.txt.trashinfo"}));
        QCOMPARE(readAll(trash() + "/files/x (2).txt"), QByteArray("orphan"));
        QCOMPARE(readAll(trash() + "/files/x (3).txt"), QByteArray("2"));
        QCOMPARE(readAll(trash() + "/files/x (4).txt"), QByteArray("3"));
        // The info file of the renamed entry still records the second source path, not the first.
        QCOMPARE(infoPath(infoLines(trash() + "/info/x (3).txt.trashinfo")[1]),
                 fo::encodeTrashPath(two / "x.txt"));
    }

    // 240 bytes plus ".txt" makes 244; with ".trashinfo" (10 bytes) the info name is 254, within
    // the 255-byte limit checked here. Any shortening must keep the extension.
    void longNamesFitTheInfoFile()
    {
        TempFolder dir;
        const QByteArray name = QByteArray(240, 'n') + ".txt";
        QVERIFY(writeFile(dir / name, "long"));
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / name});
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        const QList<QByteArray> files = entries(trash() + "/files");
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].endsWith(".txt") && files[0].size() + 10 <= 255);
        QCOMPARE(entries(trash() + "/info"), QList<QByteArray>{files[0] + ".trashinfo"});
        // Even if the trashed name were shortened, Path= keeps the full original path.
        QCOMPARE(infoPath(infoLines(trash() + "/info/" + files[0] + ".trashinfo")[1]),
                 fo::encodeTrashPath(dir / name));
    }

    // Rows for topdirTrash. A shared .Trash is used as .Trash/<uid> only when it is a sticky real
    // folder; otherwise the per-user .Trash-<uid> is used. If .Trash-<uid> is a file or a symlink,
    // there is no topdir trash at all.
    void topdirTrashRules_data()
    {
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QByteArray>("expected"); // relative to topdir; empty: none
        // Uses the running user's id, so the expected names match what topdirTrash builds.
        const QByteArray uid = QByteArray::number(::getuid());
        QTest::newRow("nothing there") << QByteArray("") << ".Trash-" + uid;
        QTest::newRow("shared with sticky bit") << QByteArray("sticky") << ".Trash/" + uid;
        QTest::newRow("shared without sticky bit") << QByteArray("plain") << ".Trash-" + uid;
        QTest::newRow("shared is a link") << QByteArray("link") << ".Trash-" + uid;
        QTest::newRow("own is a file") << QByteArray("ownfile") << QByteArray();
        QTest::newRow("own is a link") << QByteArray("ownlink") << QByteArray();
    }
    void topdirTrashRules()
    {
        QFETCH(QByteArray, setup);
        QFETCH(QByteArray, expected);
        TempFolder top;
        const QByteArray own = top / ".Trash-" + QByteArray::number(::getuid());
        if (setup == "sticky")
            QVERIFY(makeDir(top / ".Trash", 01777));
        else if (setup == "plain")
            QVERIFY(makeDir(top / ".Trash", 0777));
        else if (setup == "link") {
            // The link target is itself sticky and writable, so only the link itself can be the
            // reason it is rejected.
            QVERIFY(makeDir(top / "elsewhere", 01777));
            QCOMPARE(::symlink("elsewhere", (top / ".Trash").constData()), 0);
        } else if (setup == "ownfile")
            QVERIFY(writeFile(own, ""));
        else if (setup == "ownlink") {
            // The target is a private 0700 folder, so again only the symlink is the reason for the
            // rejection.
            QVERIFY(makeDir(top / "elsewhere", 0700));
            QCOMPARE(::symlink("elsewhere", own.constData()), 0);
        }
        const auto loc = fo::topdirTrash(top.path(), ::getuid());
        QCOMPARE(bool(loc), !expected.isEmpty());
        if (!loc)
            return;
        QCOMPARE(loc->path, top / expected);
        QCOMPARE(loc->topdir, top.path());
        // A usable trash is returned already created, with both subfolders present.
        QCOMPARE(entries(loc->path), QList<QByteArray>({"files", "info"}));
        // lstat does not follow links, so this checks the trash folder itself is private (0700).
        QCOMPARE(lstatOf(loc->path).st_mode & 0777, mode_t(0700));
    }

    // Needs a second filesystem; a rename into the home trash would cross volumes there, so the
    // item must go to that volume's own topdir trash.
    void trashesOnOtherVolumeToItsTopdir()
    {
        const QByteArray base = TempFolder::secondVolumeBase();
        if (base.isEmpty())
            QUORIX_SKIP_OR_FAIL("no second volume (tmpfs at /dev/shm) on this machine");
        TempFolder dir(base);
        // The topdir trash outlives the TempFolder, so the process id keeps names unique across
        // runs; the 0xff byte exercises raw bytes on that volume too.
        const QByteArray name = "\xff trash test " + QByteArray::number(::getpid());
        QVERIFY(writeFile(dir / name, "on tmpfs"));
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / name});
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        // The topdir trash of that volume holds it, under a relative Path=.
        const QByteArray top = fo::volumeTop(base, lstatOf(base).st_dev);
        const auto loc = fo::topdirTrash(top, ::getuid());
        QVERIFY(loc);
        const QByteArray trashed = loc->path + "/files/" + name;
        const QByteArray info = loc->path + "/info/" + name + ".trashinfo";
        const QByteArray content = readAll(trashed);
        const QList<QByteArray> lines = infoLines(info);
        ::unlink(trashed.constData());
        ::unlink(info.constData());
        QCOMPARE(content, QByteArray("on tmpfs"));
        // Path= in a topdir trash is relative to the topdir. top.size() + 1 also drops the slash,
        // so "/dev/shm/d/n" under top "/dev/shm" gives "d/n".
        const QByteArray relative = (dir / name).mid(top.size() + 1);
        QCOMPARE(infoPath(lines[1]), fo::encodeTrashPath(relative));
        QVERIFY(!exists(dir / name));
        QVERIFY(entries(trash()).isEmpty()); // nothing went to the home trash
    }

    // The answer is an index into the four buttons (0 yes, 2 no, 3 cancel; "all yes" is not used).
    // "no" keeps the item without aborting, while "cancel" also aborts the run.
    void noTrashAsksToDeleteForGood_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("aborted");
        QTest::newRow("yes") << 0 << true << false;
        QTest::newRow("no") << 2 << false << false;
        QTest::newRow("cancel") << 3 << false << true;
    }
    void noTrashAsksToDeleteForGood()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        QFETCH(bool, aborted);
        // The home trash cannot be made: a file has its name.
        QVERIFY(writeFile(trash(), "not a folder"));
        TempFolder dir;
        QVERIFY(makeDir(dir / "tree"));
        QVERIFY(makeDir(dir / "tree/sub"));
        QVERIFY(writeFile(dir / "tree/sub/f", "f"));
        ScriptedDialogs script;
        // The first answer is the trash confirmation; the second is the button choice in the
        // fallback question.
        script.expectMessage(IDYES).expectChoice(answer);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / "tree"});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ﾌｫﾙﾀﾞ 'tree' はごみ箱に移せません。\n"_s
                                         u"完全に削除しますか？（元に戻せません）"_s);
        QCOMPARE(script.lastCall().buttons,
                 QStringList({u"はい(&Y)"_s, u"すべてはい(&A)"_s, u"いいえ(&N)"_s, u"ｷｬﾝｾﾙ"_s}));
        // Only the icon flag is checked, since the buttons come from the custom list above.
        QCOMPARE(script.lastCall().flags, int(MB_ICONEXCLAMATION));
        QCOMPARE(exists(dir / "tree"), !deleted);
        if (!deleted)
            QCOMPARE(readAll(dir / "tree/sub/f"), QByteArray("f"));
        QCOMPARE(r.aborted, aborted);
        // The run succeeds only when the folder really was deleted; a kept item counts as not
        // succeeded.
        QCOMPARE(r.succeeded(), deleted);
    }

    // The hook fails only the rename step. For "g" it always returns EXDEV. For "f" it returns
    // EACCES once: failures-- compares 1 > 0 and then leaves 0, so the retried rename gets 0 and
    // succeeds.
    void trashFailureReportsAndRetries()
    {
        TempFolder dir;
        QVERIFY(writeFile(dir / "f", "f"));
        QVERIFY(writeFile(dir / "g", "g"));
        int failures = 1;
        fo::TestHooks hooks;
        hooks.fault = [&](fo::FaultPoint p, const QByteArray& name, const std::atomic<bool>&) {
            if (p != fo::FaultPoint::TrashRename)
                return 0;
            return name == "g" ? EXDEV : failures-- > 0 ? EACCES : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        // Call 0 is the confirmation; call 1 is the error for f, answered retry; call 2 is the
        // no-trash question for g, answered no.
        script.expectMessage(IDYES).expectChoice(0 /* retry */).expectChoice(2 /* no */);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / "f", dir / "g"});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls()[1].text,
                 u"'f' をごみ箱に移動できません。\nアクセスが拒否されました。"_s);
        QCOMPARE(script.calls()[1].buttons,
                 QStringList({u"再試行(&R)"_s, u"ｽｷｯﾌﾟ(&S)"_s, u"ｷｬﾝｾﾙ"_s}));
        // A rename that would cross volumes means no trash: the question, never a copy.
        QVERIFY(script.calls()[2].text.startsWith(u"ﾌｧｲﾙ 'g' はごみ箱に移せません。"_s));
        QCOMPARE(r.items[0].outcome, ItemOutcome::Done);
        QCOMPARE(r.items[1].outcome, ItemOutcome::Skipped);
        // g stays where it was and f alone reaches the trash, with its info file.
        QCOMPARE(entries(dir.path()), QList<QByteArray>{"g"});
        QCOMPARE(entries(trash() + "/files"), QList<QByteArray>{"f"});
        QCOMPARE(entries(trash() + "/info"), QList<QByteArray>{"f.trashinfo"});
    }

    // Where the volume refuses RENAME_NOREPLACE the entry is linked into the trash and
    // unlinked from its folder; if that unlink fails, the trash must not keep a second
    // name of it while the delete reports success. A failed info file stops the same way.
    void trashStepsThatFailKeepTheEntry_data()
    {
        QTest::addColumn<int>("infoError");
        QTest::addColumn<int>("unlinkError");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unlink of the old name") << 0 << EACCES << u"アクセスが拒否されました。"_s;
        QTest::newRow("info file") << ENOSPC << 0 << u"ディスクに十分な空き領域がありません。"_s;
    }
    // The RenameFaults value must outlive runNative because only its address is installed.
    // Clearing it right after the run keeps it from reaching later tests.
    void trashStepsThatFailKeepTheEntry()
    {
        QFETCH(int, infoError);
        QFETCH(int, unlinkError);
        QFETCH(QString, reason);
        TempFolder dir;
        QVERIFY(writeFile(dir / "f", "data"));
        const platform::RenameFaults faults{true, unlinkError};
        platform::setRenameFaultsForTests(&faults);
        fo::TestHooks hooks;
        hooks.fault = [&](fo::FaultPoint p, const QByteArray&, const std::atomic<bool>&) {
            return p == fo::FaultPoint::TrashInfo ? infoError : 0;
        };
        HookScope scope(hooks);
        ScriptedDialogs script;
        // The failed step leads to the error dialog, and skip (index 1) leaves the item Skipped
        // instead of aborting.
        script.expectMessage(IDYES).expectChoice(1 /* skip */);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / "f"});
        platform::setRenameFaultsForTests(nullptr);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"'f' をごみ箱に移動できません。\n"_s + reason);
        QCOMPARE(r.items[0].outcome, ItemOutcome::Skipped);
        // The reported errno is the unlink error when that row sets one, otherwise the info file
        // error.
        QCOMPARE(r.items[0].error, unlinkError ? unlinkError : infoError);
        // The source stays intact and neither files/ nor info/ keeps anything, so no second name
        // of the data survives.
        QCOMPARE(readAll(dir / "f"), QByteArray("data"));
        QVERIFY(entries(trash() + "/files").isEmpty());
        QVERIFY(entries(trash() + "/info").isEmpty());
    }

    // The same trash works through the link where the flag is refused.
    void trashWithoutNoReplaceFlag()
    {
        TempFolder dir;
        QVERIFY(writeFile(dir / "f", "data"));
        // No unlink error is set here, so the link-then-unlink path is allowed to finish.
        const platform::RenameFaults faults{true, 0};
        platform::setRenameFaultsForTests(&faults);
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        const auto r = runNative(FileOperationKind::DeleteToTrash, {dir / "f"});
        platform::setRenameFaultsForTests(nullptr);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        // The old name is gone, and the data is reachable only through the trash.
        QVERIFY(entries(dir.path()).isEmpty());
        QCOMPARE(readAll(trash() + "/files/f"), QByteArray("data"));
    }
};

// Generates the test entry point for TrashTest; the moc include after it is needed because a
// Q_OBJECT class is declared in this .cpp.
QUORIX_CORE_TEST(TrashTest)
#include "tst_Trash.moc"
