/*
 * Tests the platform layer's Windows-style file operations against sandboxed drives, where C is an
 * ordinary drive and D is declared as a CD-ROM drive that the tests treat as having no medium.
 * Each test builds a DriveSandbox and creates files through its native helpers. It then calls an
 * operation on a logical "C:\..." path and checks the outcome twice: once through the native file
 * system (stat, statvfs, extended attributes) and once through enumerate. The rename tests check
 * the no-replace rule both through renameNoReplace and through renameWithoutReplaceFlag, which
 * takes native byte paths and returns an errno value. Expected error texts are the Japanese system
 * messages derived from Windows error codes.
 */
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "platform/RenameFallback.h"
#include "support/DriveSandbox.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>

using namespace quorix::platform;
using namespace Qt::StringLiterals;
using quorix::test::dosAttrib;
using quorix::test::DriveSandbox;

namespace {

// Returns the attribute bits of the entry whose name equals name exactly in the listing of
// folderPattern. When no such entry is listed it returns 0xFFFFFFFF, so a missing file is never
// mistaken for an entry with no attributes (0).
quint32 attributesOf(const QString& folderPattern, const QString& name)
{
    // QString equality is case-sensitive, so only an exact spelling of the name matches.
    for (const DirEntry& e : enumerate(folderPattern).entries) {
        if (e.name == name)
            return e.attributes;
    }
    return 0xFFFFFFFF;
}

} // namespace

class tst_FileOps : public QObject
{
    Q_OBJECT
private slots:
    void renameMovesAnEntry()
    {
        // The same two-drive layout is rebuilt in every test, so no test sees files left by
        // another.
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "old.txt", "data"));
        QVERIFY(drives.folder(u'C', "dir"));
        // ok only reports success, so the contents are checked separately through the native path
        // under the new name.
        QVERIFY(renameNoReplace(u"C:\\old.txt"_s, u"C:\\dir\\new.txt"_s).ok);
        QCOMPARE(drives.contents(u'C', "dir/new.txt"), QByteArray("data"));
        QVERIFY(!drives.present(u'C', "old.txt"));
        // Renaming a folder carries its contents along, which is checked through the file now
        // found under Dir2.
        QVERIFY(renameNoReplace(u"C:\\dir"_s, u"C:\\Dir2"_s).ok);
        QVERIFY(drives.present(u'C', "Dir2/new.txt"));
        // Changing only the letter case, and renaming onto the very same name, succeed.
        QVERIFY(renameNoReplace(u"C:\\Dir2\\new.txt"_s, u"C:\\Dir2\\NEW.TXT"_s).ok);
        QVERIFY(drives.present(u'C', "Dir2/NEW.TXT"));
        QVERIFY(renameNoReplace(u"C:\\Dir2\\NEW.TXT"_s, u"C:\\Dir2\\NEW.TXT"_s).ok);
        // After both the case-only rename and the same-name rename, the data is still intact.
        QCOMPARE(drives.contents(u'C', "Dir2/NEW.TXT"), QByteArray("data"));
    }

    // The four rows cover every pairing of file and folder. The target folder is empty, so a
    // refusal cannot be explained by a non-empty folder.
    void renameNeverReplaces_data()
    {
        QTest::addColumn<bool>("sourceIsFolder");
        QTest::addColumn<bool>("targetIsFolder");
        QTest::newRow("file onto file") << false << false;
        QTest::newRow("file onto folder") << false << true;
        QTest::newRow("folder onto file") << true << false;
        QTest::newRow("folder onto empty folder") << true << true;
    }
    void renameNeverReplaces()
    {
        QFETCH(bool, sourceIsFolder);
        QFETCH(bool, targetIsFolder);
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(sourceIsFolder ? drives.folder(u'C', "a") : drives.file(u'C', "a", "A"));
        QVERIFY(targetIsFolder ? drives.folder(u'C', "b") : drives.file(u'C', "b", "B"));
        // b exists in every row, so the call must fail with EEXIST and the "already exists"
        // message instead of replacing b.
        const OpResult r = renameNoReplace(u"C:\\a"_s, u"C:\\b"_s);
        QVERIFY(!r.ok);
        QCOMPARE(r.error, EEXIST);
        QCOMPARE(r.errorText, u"既に存在するファイルを作成することはできません。"_s);
        // Neither entry may be lost, and a file target must keep its own contents, "B".
        QVERIFY(drives.present(u'C', "a") && drives.present(u'C', "b"));
        if (!targetIsFolder)
            QCOMPARE(drives.contents(u'C', "b"), QByteArray("B"));

        // The same through the way taken where the file system refuses the flag.
        QCOMPARE(renameWithoutReplaceFlag(drives.bytes(u'C', "a").constData(),
                                          drives.bytes(u'C', "b").constData()),
                 EEXIST);
        QVERIFY(drives.present(u'C', "a") && drives.present(u'C', "b"));
        if (!targetIsFolder)
            QCOMPARE(drives.contents(u'C', "b"), QByteArray("B"));
    }

    // renameWithoutReplaceFlag returns 0 on success and moves both a file and a folder when the
    // target name is free.
    void fallbackRenames()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "f", "F"));
        QVERIFY(drives.folder(u'C', "d"));
        // The arguments are native byte paths from the sandbox, not logical paths, because this
        // helper works below the path mapping.
        QCOMPARE(renameWithoutReplaceFlag(drives.bytes(u'C', "f").constData(),
                                          drives.bytes(u'C', "g").constData()),
                 0);
        QCOMPARE(drives.contents(u'C', "g"), QByteArray("F"));
        QVERIFY(!drives.present(u'C', "f"));
        QCOMPARE(renameWithoutReplaceFlag(drives.bytes(u'C', "d").constData(),
                                          drives.bytes(u'C', "e").constData()),
                 0);
        QVERIFY(drives.present(u'C', "e") && !drives.present(u'C', "d"));
    }

    // Each row fails at a different point: the source is missing, the target's folder is missing,
    // or the target lies on D, which has no medium. Each case has its own message.
    void renameErrors_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::newRow("no source")
            << u"C:\\none"_s << u"C:\\x"_s << u"指定されたファイルが見つかりません。"_s;
        QTest::newRow("no target folder")
            << u"C:\\f"_s << u"C:\\none\\x"_s << u"指定されたパスが見つかりません。"_s;
        QTest::newRow("no medium")
            << u"C:\\f"_s << u"D:\\x"_s << u"デバイスの準備ができていません。"_s;
    }
    void renameErrors()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "f"));
        const OpResult r = renameNoReplace(from, to);
        QVERIFY(!r.ok);
        QCOMPARE(r.errorText, text);
        // The source file f must survive every failed rename.
        QVERIFY(drives.present(u'C', "f"));
    }

    // makeFolder returns false when the folder already exists, when its parent is missing, and on
    // the drive without a medium.
    void makeFolderOnce()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(makeFolder(u"C:\\New"_s));
        QVERIFY(isDirectory(u"C:\\New"_s));
        QVERIFY(!makeFolder(u"C:\\New"_s));
        QVERIFY(!makeFolder(u"C:\\none\\New"_s));
        QVERIFY(!makeFolder(u"D:\\New"_s));
    }

    // freeBytes counts free blocks including those reserved for root, so it must lie between the
    // space available to unprivileged users (f_bavail) and the whole volume size.
    void freeSpaceAndVolumes()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        struct statvfs vfs
        {
        };
        QVERIFY(statvfs(drives.bytes(u'C').constData(), &vfs) == 0);
        const std::optional<quint64> free = freeBytes(u"C:\\"_s);
        QVERIFY(free.has_value());
        // Total free bytes of the volume, which include the blocks kept for root.
        const quint64 total = quint64(vfs.f_blocks) * vfs.f_frsize;
        QVERIFY(*free >= quint64(vfs.f_bavail) * vfs.f_frsize);
        QVERIFY(*free <= total);
        // The drive form without a backslash is accepted. D, which has no medium, and the
        // undeclared Q give no value.
        QVERIFY(freeBytes(u"C:"_s).has_value());
        QVERIFY(!freeBytes(u"D:\\"_s).has_value());
        QVERIFY(!freeBytes(u"Q:\\"_s).has_value());
        QVERIFY(volumePresent(u"C:\\"_s));
        // The drive letter is accepted in lower case.
        QVERIFY(volumePresent(u"c:"_s));
        QVERIFY(!volumePresent(u"D:\\"_s));
        QVERIFY(!volumePresent(u"Q:\\"_s));
    }

    // FA_READONLY is mapped onto the file mode. Setting it clears all three write bits (mask
    // 0222), and clearing it restores at least the owner's write bit. enumerate reports the
    // attribute back from the mode alone.
    void readOnlyFromPermissions()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "f"));
        QVERIFY(setAttributes(u"C:\\f"_s, FA_READONLY).ok);
        struct stat st
        {
        };
        QVERIFY(stat(drives.bytes(u'C', "f").constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0222, 0u);
        QCOMPARE(attributesOf(u"C:\\*.*"_s, u"f"_s), quint32(FA_READONLY));
        QVERIFY(setAttributes(u"C:\\f"_s, 0).ok);
        QVERIFY(stat(drives.bytes(u'C', "f").constData(), &st) == 0);
        QVERIFY(st.st_mode & S_IWUSR);
        QCOMPARE(attributesOf(u"C:\\*.*"_s, u"f"_s), 0u);
    }

    // The hidden, system and archive flags are kept in a user extended attribute, which dosAttrib
    // reads back as text. Where the file system lacks such attributes, QUORIX_SKIP_OR_FAIL decides
    // whether the test is skipped or failed.
    void hiddenSystemArchiveInExtendedAttribute()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "f"));
        if (!drives.userXattrsWork())
            QUORIX_SKIP_OR_FAIL("no user extended attributes on this file system");
        const quint32 all = FA_READONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCHIVE;
        const OpResult r = setAttributes(u"C:\\f"_s, all);
        QVERIFY2(r.ok, qPrintable(r.errorText));
        // The stored text for all four flags differs from the text for archive alone, and
        // enumerate must still report all four.
        QCOMPARE(dosAttrib(drives.bytes(u'C', "f")), QByteArray("0x26"));
        QCOMPARE(attributesOf(u"C:\\*.*"_s, u"f"_s), all);
        // Read-only is cleared first, so the attribute can be written again.
        QVERIFY(setAttributes(u"C:\\f"_s, FA_ARCHIVE).ok);
        QCOMPARE(dosAttrib(drives.bytes(u'C', "f")), QByteArray("0x20"));
        QVERIFY(setAttributes(u"C:\\f"_s, 0).ok);
        // Setting 0 leaves no stored value, so dosAttrib returns an empty array.
        QCOMPARE(dosAttrib(drives.bytes(u'C', "f")), QByteArray());
        QCOMPARE(attributesOf(u"C:\\*.*"_s, u"f"_s), 0u);
    }

    // setLastWriteTime takes a local QDateTime. The file's mtime must equal that time's seconds
    // since the epoch, and the access time must stay as it was before the call.
    void lastWriteTime()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "f"));
        struct stat before
        {
        };
        QVERIFY(stat(drives.bytes(u'C', "f").constData(), &before) == 0);
        const QDateTime local(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::LocalTime);
        QVERIFY(setLastWriteTime(u"C:\\f"_s, local).ok);
        struct stat after
        {
        };
        QVERIFY(stat(drives.bytes(u'C', "f").constData(), &after) == 0);
        QCOMPARE(qint64(after.st_mtim.tv_sec), local.toSecsSinceEpoch());
        QCOMPARE(after.st_atim.tv_sec, before.st_atim.tv_sec); // access time untouched
        // A pattern that names one file lists that single entry, and its lastWrite must read back
        // as the same local time.
        for (const DirEntry& e : enumerate(u"C:\\f"_s).entries)
            QCOMPARE(e.lastWrite, local);
        QVERIFY(!setLastWriteTime(u"C:\\none"_s, local).ok);
        // Both a missing file and an invalid QDateTime are refused.
        QVERIFY(!setLastWriteTime(u"C:\\f"_s, QDateTime()).ok);
    }

    // windowsErrorFromErrno turns an errno value into a Windows code, and systemErrorText gives
    // that code's message. An unknown code such as 99999 still yields some non-empty text.
    void errorTexts()
    {
        QCOMPARE(systemErrorText(windowsErrorFromErrno(ENOENT)),
                 u"指定されたファイルが見つかりません。"_s);
        QCOMPARE(systemErrorText(windowsErrorFromErrno(EACCES)), u"アクセスが拒否されました。"_s);
        QCOMPARE(systemErrorText(windowsErrorFromErrno(ENOMEDIUM)),
                 u"デバイスの準備ができていません。"_s);
        QVERIFY(!systemErrorText(99999).isEmpty());
    }
};

QUORIX_CORE_TEST(tst_FileOps)
#include "tst_FileOps.moc"
