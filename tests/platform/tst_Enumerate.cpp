/*
 * Tests the drive-letter directory listing: wildcard matching and the entries of enumerate for
 * patterns such as C:\dir\*.*. It covers result codes and error texts, attribute bits from mode
 * bits, dot names and user.DOSATTRIB, sizes and local times, folder order in large folders, and
 * the minutes-only time mode. Each test builds a DriveSandbox, mostly with C: plus a D: declared
 * as a CD-ROM without a medium. ZoneScope sets TZ for a scope, and offsetChangesIn2024 finds the
 * instants where that zone's offset changes. With these the expected local minutes are worked out
 * on their own through localtime_r.
 */
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "support/DriveSandbox.h"
#include "support/EnvironmentScope.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>

using namespace quorix::platform;
using namespace Qt::StringLiterals;
using quorix::test::DriveSandbox;
using quorix::test::EnvironmentScope;

namespace {

// Keeps the order enumerate returned, so tests can compare order as well as content.
QStringList namesOf(const EnumResult& result)
{
    QStringList names;
    for (const DirEntry& e : result.entries)
        names << e.name;
    return names;
}

// Returns a pointer into result.entries, valid only while result lives, or null when no entry has
// exactly that name.
const DirEntry* find(const EnumResult& result, const QString& name)
{
    for (const DirEntry& e : result.entries) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

// The process's local time zone is zone for as long as the object lives.
class ZoneScope
{
public:
    // Sets TZ and calls tzset, so localtime_r and the listing code use the zone at once.
    explicit ZoneScope(const QByteArray& zone)
    {
        m_env.emplace();
        m_env->set("TZ", zone);
        tzset();
    }
    // The scope is ended first, which puts back the previous TZ, and only then is tzset called. In
    // the other order the test zone's rules would stay loaded.
    ~ZoneScope()
    {
        m_env.reset();
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    // Kept in an optional so the destructor can end the scope before tzset runs.
    std::optional<EnvironmentScope> m_env;
};

// Gives the zone's offset from UTC in seconds at instant t, for example 32400 in Asia/Tokyo.
long offsetAt(time_t t)
{
    struct tm parts
    {
    };
    localtime_r(&t, &parts);
    return parts.tm_gmtoff;
}

// The seconds of 2024 at which the zone set in TZ changes its offset.
QList<time_t> offsetChangesIn2024()
{
    QList<time_t> changes;
    const time_t start = 1'704'067'200; // 2024-01-01 00:00 UTC
    // Walks the year in 900-second steps; when the offsets at the two ends of a step differ, that
    // step holds a change.
    for (time_t t = start; t < start + 366 * 86'400; t += 900) {
        if (offsetAt(t) == offsetAt(t + 900))
            continue;
        time_t before = t;
        time_t after = t + 900;
        // Halves the bracket until it is one second wide. before keeps the old offset and after
        // the new one, so after ends as the first second of the new offset; 900 seconds take ten
        // halvings.
        while (after - before > 1) {
            const time_t middle = before + (after - before) / 2;
            (offsetAt(middle) == offsetAt(before) ? before : after) = middle;
        }
        changes << after;
    }
    return changes;
}

} // namespace

class tst_Enumerate : public QObject
{
    Q_OBJECT
private slots:
    void wildcards_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        // *.* also matches a name with no dot, so the final dot of the pattern is optional.
        QTest::newRow("star dot star, no dot") << u"*.*"_s << u"README"_s << true;
        QTest::newRow("star dot star") << u"*.*"_s << u"a.b.c"_s << true;
        QTest::newRow("star") << u"*"_s << u"x"_s << true;
        QTest::newRow("case") << u"*.txt"_s << u"A.TXT"_s << true;
        // The star must still leave a .txt tail, so a.text fails.
        QTest::newRow("suffix") << u"*.txt"_s << u"a.text"_s << false;
        QTest::newRow("prefix") << u"rep*"_s << u"REPORT.CSV"_s << true;
        QTest::newRow("middle") << u"a*b*c"_s << u"aXXbYYc"_s << true;
        QTest::newRow("middle fails") << u"a*b*c"_s << u"aXXbYY"_s << false;
        QTest::newRow("question") << u"?.txt"_s << u"a.txt"_s << true;
        // ? needs exactly one character, so .txt with nothing before the dot fails.
        QTest::newRow("question needs one") << u"?.txt"_s << u".txt"_s << false;
        QTest::newRow("exact") << u"report.csv"_s << u"REPORT.CSV"_s << true;
        QTest::newRow("exact differs") << u"report.csv"_s << u"REPORT.CSV2"_s << false;
        QTest::newRow("name dot star") << u"rep*.*"_s << u"REPORT"_s << true;
        QTest::newRow("empty run") << u"a*"_s << u"a"_s << true;
        // Ignoring case reaches full-width letters here too.
        QTest::newRow("full-width case") << u"ａ*"_s << u"Ａｂ"_s << true;
        // A lone dot matches *.*, which lets the . entry appear in a *.* listing.
        QTest::newRow("dot") << u"*.*"_s << u"."_s << true;
    }
    void wildcards()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(wildcardMatch(pattern, name), match);
    }

    void subFolderListing()
    {
        // C: is a plain drive and D: a CD-ROM with no root, written in the same spec syntax the
        // drive table reads.
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "sub"));
        QVERIFY(drives.folder(u'C', "sub/Folder"));
        QVERIFY(drives.file(u'C', "sub/a.txt", "12345"));
        // The sandbox keeps case, so a.txt and A.TXT are two separate entries.
        QVERIFY(drives.file(u'C', "sub/A.TXT")); // two names differing only in case
        QVERIFY(drives.file(u'C', "sub/b.csv"));
        const EnumResult all = enumerate(u"c:\\sub\\*.*"_s);
        QCOMPARE(all.code, 0);
        QVERIFY(all.errorText.isEmpty());
        const QStringList names = namesOf(all);
        // A folder that is not a root lists . and .. first, then its four real entries, six in
        // all.
        QCOMPARE(names.mid(0, 2), (QStringList{u"."_s, u".."_s}));
        QCOMPARE(names.size(), 6);
        QVERIFY(find(all, u"Folder"_s)->attributes & FA_DIRECTORY);
        QCOMPARE(find(all, u"a.txt"_s)->size, 5);
        QVERIFY(!(find(all, u"a.txt"_s)->attributes & FA_DIRECTORY));

        const EnumResult txt = enumerate(u"C:\\sub\\*.TXT"_s);
        QCOMPARE(txt.code, 0);
        // The dot entries do not match *.TXT, so only the two .txt names come back.
        QCOMPARE(namesOf(txt).size(), 2); // a.txt and A.TXT, no dots

        // A name without wildcards is matched ignoring case but returned with its spelling on
        // disk.
        const EnumResult one = enumerate(u"C:\\sub\\B.CSV"_s); // exact, other case
        QCOMPARE(namesOf(one), QStringList{u"b.csv"_s});
        // With a.txt and A.TXT both present, an exact name returns only its own spelling, not
        // every case variant.
        const EnumResult exact = enumerate(u"C:\\sub\\a.txt"_s);
        QCOMPARE(namesOf(exact), QStringList{u"a.txt"_s});
    }

    void rootHasNoDots()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.file(u'C', "x"));
        // A root lists no . or .., and C:*.* without a backslash names the same root.
        QCOMPARE(namesOf(enumerate(u"C:\\*.*"_s)), QStringList{u"x"_s});
        QCOMPARE(namesOf(enumerate(u"C:*.*"_s)), QStringList{u"x"_s});
    }

    void resultCodes_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString noFile = u"指定されたファイルが見つかりません。"_s;
        const QString noPath = u"指定されたパスが見つかりません。"_s;
        const QString notReady = u"デバイスの準備ができていません。"_s;
        // Each code comes with a fixed message text. An empty listing, including an empty drive,
        // is code 2; a missing step in the path is 3.
        QTest::newRow("empty root") << u"E:\\*.*"_s << 2 << noFile;
        QTest::newRow("filter without hit") << u"C:\\dir\\zz*"_s << 2 << noFile;
        // A pattern ending in a backslash has an empty last part that matches nothing, so it gives
        // code 2 rather than a listing.
        QTest::newRow("empty last part") << u"C:\\dir\\"_s << 2 << noFile;
        QTest::newRow("missing folder") << u"C:\\nothere\\*.*"_s << 3 << noPath;
        // A file used as a folder counts as a missing path, not a missing file.
        QTest::newRow("file as folder") << u"C:\\dir\\f\\*.*"_s << 3 << noPath;
        QTest::newRow("unknown drive") << u"Q:\\*.*"_s << 3 << noPath;
        // A drive without a medium gives 21 whether its root or a folder below it is asked for.
        QTest::newRow("no medium") << u"D:\\*.*"_s << 21 << notReady;
        QTest::newRow("no medium, sub") << u"D:\\x\\*.*"_s << 21 << notReady;
    }
    void resultCodes()
    {
        QFETCH(QString, pattern);
        QFETCH(int, code);
        QFETCH(QString, text);
        // E: is declared but holds nothing, so its listing is empty rather than missing.
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s, u"E"_s}); // E: an empty drive
        QVERIFY(drives.folder(u'C', "dir") && drives.file(u'C', "dir/f"));
        const EnumResult r = enumerate(pattern);
        QCOMPARE(r.code, code);
        QCOMPARE(r.errorText, text);
        // No failing result carries entries.
        QVERIFY(r.entries.empty());
    }

    void accessDenied()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "locked"));
        // locked starts at 0700. The sandbox and the drive root get 0755, so another user can
        // reach locked itself and the refusal comes from locked alone.
        QVERIFY(chmod(drives.bytes(u'C', "locked").constData(), 0700) == 0);
        const QByteArray sandbox = drives.bytes(u'C').left(drives.bytes(u'C').lastIndexOf('/'));
        QVERIFY(chmod(sandbox.constData(), 0755) == 0 &&
                chmod(drives.bytes(u'C').constData(), 0755) == 0);
        int code = -1;
        // Permission bits do not stop root. The denied case therefore runs in a forked child under
        // another user id, which reports the code through its exit status.
        if (geteuid() == 0) {
            // Root reads every folder: ask from a child that has become another user.
            const pid_t pid = fork();
            if (pid == 0) {
                // Exit statuses 99 and 98 mark a failed user switch and a wrong error text;
                // neither equals the expected code of 5.
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(99);
                const EnumResult r = enumerate(u"C:\\locked\\*.*"_s);
                // _exit ends the child without running the exit handlers and destructors it shares
                // with the parent.
                _exit(r.errorText == u"アクセスが拒否されました。"_s ? r.code : 98);
            }
            int status = 0;
            QVERIFY(waitpid(pid, &status, 0) == pid && WIFEXITED(status));
            code = WEXITSTATUS(status);
        } else {
            QVERIFY(chmod(drives.bytes(u'C', "locked").constData(), 0) == 0);
            const EnumResult r = enumerate(u"C:\\locked\\*.*"_s);
            // Mode 0700 is restored before the checks, which can return early, so the sandbox can
            // still delete the folder.
            chmod(drives.bytes(u'C', "locked").constData(), 0700);
            QCOMPARE(r.errorText, u"アクセスが拒否されました。"_s);
            code = r.code;
        }
        QCOMPARE(code, 5);
    }

    void attributesAndTimes()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "d"));
        QVERIFY(drives.file(u'C', "d/ro"));
        QVERIFY(drives.file(u'C', "d/.hidden"));
        QVERIFY(drives.file(u'C', "d/big"));
        QVERIFY(chmod(drives.bytes(u'C', "d/ro").constData(), 0444) == 0);
        // truncate sets the size past 32 bits without writing any data.
        QVERIFY(truncate(drives.bytes(u'C', "d/big").constData(), 5'000'000'000LL) == 0);
        // times[0] is the access time and times[1] the modification time; only the latter should
        // show as lastWrite.
        const struct timeval times[2] = {{1'000'000'000, 0}, {1'234'567'890, 0}};
        QVERIFY(utimes(drives.bytes(u'C', "d/big").constData(), times) == 0);

        const EnumResult r = enumerate(u"C:\\d\\*.*"_s);
        QCOMPARE(r.code, 0);
        // No write bit gives FA_READONLY alone, a leading dot FA_HIDDEN alone and . FA_DIRECTORY
        // alone; no other bit is added.
        QCOMPARE(find(r, u"ro"_s)->attributes, quint32(FA_READONLY));
        QCOMPARE(find(r, u".hidden"_s)->attributes, quint32(FA_HIDDEN));
        QCOMPARE(find(r, u"."_s)->attributes, quint32(FA_DIRECTORY));
        const DirEntry* big = find(r, u"big"_s);
        QCOMPARE(big->size, 5'000'000'000LL); // beyond 32 bits
        QCOMPARE(big->lastWrite.toSecsSinceEpoch(), 1'234'567'890LL);
        // lastWrite is a local-time QDateTime of the same instant, so its string matches the local
        // rendering.
        QCOMPARE(big->lastWrite, QDateTime::fromSecsSinceEpoch(1'234'567'890LL).toLocalTime());
        QCOMPARE(big->lastWrite.toString(u"yyyy-MM-dd hh:mm:ss"_s),
                 QDateTime::fromSecsSinceEpoch(1'234'567'890LL, Qt::LocalTime)
                     .toString(u"yyyy-MM-dd hh:mm:ss"_s));

        // The wall-clock time of the zone in force.
        EnumResult tokyo;
        {
            // Inside the scope the time string follows Asia/Tokyo. 1234567890 is 2009-02-13
            // 23:31:30 UTC, nine hours before the wall-clock time expected below.
            const ZoneScope inTokyo("Asia/Tokyo");
            tokyo = enumerate(u"C:\\d\\big"_s);
        }
        QCOMPARE(tokyo.entries.size(), size_t(1));
        QCOMPARE(tokyo.entries[0].lastWrite.toString(u"yyyy-MM-dd hh:mm:ss"_s),
                 u"2009-02-14 08:31:30"_s);

        // Without user extended attributes the rest cannot run, and QUORIX_SKIP_OR_FAIL decides
        // whether that skips or fails.
        if (!drives.userXattrsWork())
            QUORIX_SKIP_OR_FAIL("no user extended attributes on this file system");
        // Once user.DOSATTRIB is set, the expected bits for big come from its text. For ro the
        // read-only bit from the mode is still present alongside.
        QVERIFY(setxattr(drives.bytes(u'C', "d/big").constData(), "user.DOSATTRIB", "0x26", 4, 0) ==
                0);
        const QByteArray samba("0x4\0\x03\x00\x03\x00", 9); // hex text, NUL, binary block
        QVERIFY(setxattr(drives.bytes(u'C', "d/ro").constData(), "user.DOSATTRIB",
                         samba.constData(), size_t(samba.size()), 0) == 0);
        const EnumResult again = enumerate(u"C:\\d\\*.*"_s);
        QCOMPARE(find(again, u"big"_s)->attributes, quint32(FA_HIDDEN | FA_SYSTEM | FA_ARCHIVE));
        QCOMPARE(find(again, u"ro"_s)->attributes, quint32(FA_READONLY | FA_SYSTEM));
    }

    void entriesThatCannotBeStatted()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "l"));
        // dangling points nowhere and self points to its own folder, so one link cannot be
        // followed and the other loops.
        QVERIFY(symlink("missing-target", drives.bytes(u'C', "l/dangling").constData()) == 0);
        QVERIFY(symlink(".", drives.bytes(u'C', "l/self").constData()) == 0);
        const EnumResult r = enumerate(u"C:\\l\\*.*"_s);
        QCOMPARE(r.code, 0);
        // A link to nothing is still listed, as a non-folder, instead of being dropped or failing
        // the listing.
        QVERIFY(find(r, u"dangling"_s));
        QVERIFY(!(find(r, u"dangling"_s)->attributes & FA_DIRECTORY));
        QVERIFY(find(r, u"self"_s)->attributes & FA_DIRECTORY); // links are followed
        QVERIFY(isDirectory(u"C:\\l\\self"_s));
        QVERIFY(!isDirectory(u"C:\\l\\dangling"_s));
        // exists looks at the link itself, so a dangling link exists though it is no folder.
        QVERIFY(exists(u"C:\\l\\dangling"_s));
    }

    void isDirectoryAndExists()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "f"));
        QVERIFY(drives.file(u'C', "f/x"));
        // A drive counts as a folder with or without a backslash and in either case of letter.
        QVERIFY(isDirectory(u"C:"_s));
        QVERIFY(isDirectory(u"c:\\"_s));
        QVERIFY(isDirectory(u"c:\\f"_s));
        QVERIFY(!isDirectory(u"C:\\f\\x"_s));
        QVERIFY(exists(u"C:\\f\\x"_s));
        QVERIFY(!exists(u"C:\\f\\y"_s));
        QVERIFY(!isDirectory(u"D:"_s)); // no medium
        // An unknown drive does not exist.
        QVERIFY(!exists(u"Q:\\"_s));
    }

    // Every entry of a folder of thousands keeps its place in folder order and its own
    // size, attributes and time.
    void largeFolderKeepsOrderAndDetails()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "wide"));
        const int count = 3001;
        for (int i = 0; i < count; ++i) {
            // Every 11th name starts with a dot and so is hidden, and every 13th is a folder.
            // Every 7th remaining file is read-only, sizes cycle through 0 to 49 bytes and each
            // mtime is 1000000000 plus i, so an entry's details show which i made it.
            const QByteArray name = (i % 11 == 0 ? "." : "") + QByteArray::number(i);
            if (i % 13 == 0) {
                QVERIFY(drives.folder(u'C', "wide/" + name));
                continue;
            }
            QVERIFY(drives.file(u'C', "wide/" + name, QByteArray(i % 50, 'x')));
            if (i % 7 == 0)
                QVERIFY(chmod(drives.bytes(u'C', "wide/" + name).constData(), 0444) == 0);
            const struct timeval times[2] = {{1'000'000'000 + i, 0}, {1'000'000'000 + i, 0}};
            QVERIFY(utimes(drives.bytes(u'C', "wide/" + name).constData(), times) == 0);
        }
        QDir native(QString::fromLocal8Bit(drives.bytes(u'C', "wide")));
        // QDir::Unsorted returns names in the order the folder yields them. . and .. are put in
        // front because enumerate lists them first outside a root.
        QStringList inFolderOrder = native.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        inFolderOrder.prepend(u".."_s);
        inFolderOrder.prepend(u"."_s);

        const EnumResult r = enumerate(u"C:\\wide\\*.*"_s);
        QCOMPARE(r.code, 0);
        QCOMPARE(namesOf(r), inFolderOrder);
        for (const DirEntry& e : r.entries) {
            if (e.name == u"." || e.name == u"..")
                continue;
            // The number is read from the name after any leading dot. For example, .22 gives 22:
            // hidden since 22 % 11 is 0, neither a folder nor read-only, 22 bytes.
            const int i = QStringView(e.name).mid(e.name.startsWith(u'.') ? 1 : 0).toInt();
            QCOMPARE(bool(e.attributes & FA_HIDDEN), i % 11 == 0);
            QCOMPARE(bool(e.attributes & FA_DIRECTORY), i % 13 == 0);
            if (i % 13 == 0)
                continue;
            QCOMPARE(bool(e.attributes & FA_READONLY), i % 7 == 0);
            QCOMPARE(e.size, qint64(i % 50));
            QCOMPARE(e.lastWrite.toSecsSinceEpoch(), 1'000'000'000LL + i);
        }
    }

    // The entries of a large folder are made by two threads while and after its names are
    // read, in blocks of 8192 names: around the sizes where that changes, each entry still
    // says what its own status says, in folder order, with folders, links to folders,
    // links to nothing and read-only files among them.
    void largeFolderEntriesMatchTheirStatus_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one block") << 8192;
        QTest::newRow("one block and one") << 8193;
        QTest::newRow("two blocks and one") << 16385;
    }

    void largeFolderEntriesMatchTheirStatus()
    {
        QFETCH(int, count);
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "mix"));
        for (int i = 0; i < count; ++i) {
            const QByteArray path = drives.bytes(u'C', "mix/" + QByteArray::number(i) + ".e");
            // The nine-way cycle mixes folders, links to nothing, links to folder 0.e, read-only
            // files and plain files; each file has i % 97 bytes.
            switch (i % 9) {
            case 0:
                QVERIFY(mkdir(path.constData(), 0755) == 0);
                break;
            case 1:
                QVERIFY(symlink("missing", path.constData()) == 0);
                break;
            case 2:
                QVERIFY(symlink("0.e", path.constData()) == 0); // a folder
                break;
            default:
                QVERIFY(drives.file(u'C', "mix/" + QByteArray::number(i) + ".e",
                                    QByteArray(i % 97, 'x')));
                if (i % 9 == 3)
                    QVERIFY(chmod(path.constData(), 0444) == 0);
            }
        }
        const QByteArray folder = drives.bytes(u'C', "mix");
        const QStringList inFolderOrder =
            QDir(QString::fromLocal8Bit(folder))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Unsorted);
        // Confirms that every name was made before the listing is compared with it.
        QCOMPARE(inFolderOrder.size(), count);

        const EnumResult r = enumerate(u"C:\\mix\\*.*"_s);
        QCOMPARE(r.code, 0);
        QCOMPARE(int(r.entries.size()), count + 2);
        for (int i = 0; i < count; ++i) {
            // Entries sit two places later because . and .. come first.
            const DirEntry& e = r.entries[size_t(i + 2)];
            QCOMPARE(e.name, inFolderOrder[i]);
            const QByteArray path = folder + '/' + e.name.toLocal8Bit();
            struct stat st
            {
            };
            // stat follows links. When that fails, as for a link to nothing, lstat gives the
            // link's own status, which is what such an entry must report.
            if (stat(path.constData(), &st) != 0)
                QVERIFY(lstat(path.constData(), &st) == 0);
            QCOMPARE(bool(e.attributes & FA_DIRECTORY), S_ISDIR(st.st_mode));
            QCOMPARE(bool(e.attributes & FA_READONLY), !(st.st_mode & S_IWUSR));
            // Folders report size zero whatever st_size holds.
            QCOMPARE(e.size, S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size));
            QCOMPARE(e.lastWrite.toSecsSinceEpoch(), qint64(st.st_mtim.tv_sec));
        }
    }

    // A folder far bigger than one read of the kernel's directory buffer comes back whole,
    // each name once, in the folder's own order, each entry with its own status (the names
    // left when the last one is read are looked at in another order). What listing it
    // costs against `ls -l` is bench/bench_enumerate.
    void bigFolderListsEveryEntry()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "many"));
        const int count = 20000;
        for (int i = 0; i < count; ++i) {
            QVERIFY(drives.file(u'C', "many/file" + QByteArray::number(i) + ".txt",
                                QByteArray(i % 50, 'x')));
        }
        const EnumResult r = enumerate(u"C:\\many\\*.*"_s);
        QCOMPARE(r.code, 0);
        QCOMPARE(int(r.entries.size()), count + 2);

        // The expected order comes straight from readdir, with . and .. put first.
        QStringList folderOrder{u"."_s, u".."_s};
        DIR* dir = opendir(drives.bytes(u'C', "many").constData());
        QVERIFY(dir);
        while (const dirent* d = readdir(dir)) {
            if (strcmp(d->d_name, ".") != 0 && strcmp(d->d_name, "..") != 0)
                folderOrder << QString::fromLatin1(d->d_name);
        }
        closedir(dir);
        QCOMPARE(namesOf(r), folderOrder);
        for (const DirEntry& e : r.entries) {
            if (e.name.startsWith(u"file"_s)) {
                // Strips "file" and ".txt"; for example, file123.txt gives 123, so the size must
                // be 123 % 50 = 23.
                const int i = QStringView(e.name).mid(4).chopped(4).toInt();
                QCOMPARE(e.size, qint64(i % 50));
            }
        }
    }

    void minutesAsTheDateTimesGiveThem_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<long>("nanoseconds");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << 1'234'567'890LL << 999'999'999L;
        // A negative time with a few nanoseconds checks that minutes before the epoch round down
        // to the earlier minute.
        QTest::newRow("New York, before 1970") << QByteArray("America/New_York") << -61LL << 5L;
        // 119 seconds is the last second of minute 1.
        QTest::newRow("UTC, last second of a minute") << QByteArray("UTC") << 119LL << 0L;
        // When the full listing gives no valid date-time, the minute must be kNoMinute.
        QTest::newRow("unknown time") << QByteArray("UTC") << 0LL << 0L;
    }

    void minutesAcrossOffsetChanges_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Berlin, changes on the hour") << QByteArray("Europe/Berlin");
        QTest::newRow("Lord Howe, half-hour changes") << QByteArray("Australia/Lord_Howe");
        QTest::newRow("St. John's, half-hour offset") << QByteArray("America/St_Johns");
    }

    void minutesAcrossOffsetChanges()
    {
        // Files a minute apart on both sides of each change of the zone's offset (a second
        // before a whole minute), read in the folder's own order: every minute is the one of
        // its own instant's offset.
        QFETCH(QByteArray, zone);
        // The scope must be alive while offsetChangesIn2024 runs, since that reads the zone
        // through localtime_r.
        const ZoneScope inZone(zone);
        const QList<time_t> changes = offsetChangesIn2024();
        DriveSandbox drives({u"C"_s});
        QHash<QString, time_t> timeOf;
        for (const time_t change : changes) {
            // -5401 is 90 minutes and one second before the change. Stepping by 60 keeps every
            // file one second before a whole minute and ends at 5399 seconds after, 181 files per
            // change.
            for (time_t step = -5401; step < 5400; step += 60) {
                const QString name = u"f%1"_s.arg(timeOf.size());
                timeOf.insert(name, change + step);
                QVERIFY(drives.file(u'C', name.toUtf8()));
                // UTIME_OMIT leaves the access time alone; only the modification time is set.
                const struct timespec times[2] = {{0, UTIME_OMIT}, {change + step, 0}};
                QVERIFY(utimensat(AT_FDCWD, drives.bytes(u'C', name.toUtf8()).constData(), times,
                                  0) == 0);
            }
        }
        // EntryTimes::Minutes fills only lastWriteMinute, which is what is compared below.
        const EnumResult listed = enumerate(u"C:\\*.*"_s, nullptr, EntryTimes::Minutes);
        QHash<QString, qint64> expected;
        for (auto it = timeOf.cbegin(); it != timeOf.cend(); ++it) {
            const qint64 local = qint64(it.value()) + offsetAt(it.value());
            // Rounds down to whole minutes for local times before the epoch. For example, -61
            // gives (-61 - 59) / 60 = -2, where plain division would give -1.
            expected.insert(it.key(), local >= 0 ? local / 60 : (local - 59) / 60);
        }
        // Every zone row must show exactly two offset changes in 2024.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(listed.entries.size(), size_t(timeOf.size()));
        for (const DirEntry& e : listed.entries)
            QCOMPARE(e.lastWriteMinute, expected.value(e.name));
    }

    void minutesAsTheDateTimesGiveThem()
    {
        // A listing asks for minutes only: the same wall-clock minute the date-time shows.
        QFETCH(QByteArray, zone);
        QFETCH(qint64, seconds);
        QFETCH(long, nanoseconds);
        DriveSandbox drives({u"C"_s});
        QVERIFY(drives.file(u'C', "f"));
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), nanoseconds}};
        QVERIFY(utimensat(AT_FDCWD, drives.bytes(u'C', "f").constData(), times, 0) == 0);
        EnumResult full;
        EnumResult minutes;
        {
            const ZoneScope inZone(zone);
            full = enumerate(u"C:\\f"_s);
            // Both listings run inside the scope, so they see the same zone.
            minutes = enumerate(u"C:\\f"_s, nullptr, EntryTimes::Minutes);
        }
        QCOMPARE(full.entries.size(), size_t(1));
        QCOMPARE(minutes.entries.size(), size_t(1));
        const QDateTime when = full.entries[0].lastWrite;
        // Each mode fills only its own field: the full listing leaves the minute at kNoMinute, and
        // the minutes listing leaves lastWrite invalid.
        QCOMPARE(full.entries[0].lastWriteMinute, kNoMinute);
        QVERIFY(!minutes.entries[0].lastWrite.isValid());
        if (!when.isValid()) {
            QCOMPARE(minutes.entries[0].lastWriteMinute, kNoMinute);
            return;
        }
        // Local milliseconds are the UTC milliseconds plus the offset, then rounded down to
        // minutes as in the offset-change test.
        const qint64 local = when.toMSecsSinceEpoch() + qint64(when.offsetFromUtc()) * 1000;
        const qint64 minute = local >= 0 ? local / 60000 : (local - 59999) / 60000;
        QCOMPARE(minutes.entries[0].lastWriteMinute, minute);
    }
};

QUORIX_CORE_TEST(tst_Enumerate)
#include "tst_Enumerate.moc"
