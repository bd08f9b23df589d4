/*
 * Tests the platform launcher in several ways. One group checks how a command line splits into
 * words under its quoting rules. Others check how drive-letter paths in a program and its
 * arguments become native paths in the sandbox, and how documents go to xdg-open while executable
 * files start directly. A real detached process must receive names full of shell metacharacters
 * unchanged, and a launch that cannot start must return false. Tests that construct a
 * RecordingLauncher read the argument vectors collected in its started list. The others start a
 * generated shell script and poll the file it writes, because the program runs detached.
 */
#include "support/FileHelpers.h"
#include "support/TestMain.h"

#include "RecordingLauncher.h"
#include "platform/Launcher.h"
#include "support/DriveSandbox.h"

#include <QFile>
#include <QTest>

#include <cerrno>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;
using platform::shellOpenArguments;

namespace {

// A program that writes each of its arguments, one a line, to out.
void writeArgvScript(const QString& script, const QString& out)
{
    // The script writes "$0" first, so the output file begins with the program path exactly as the
    // launcher passed it, then one line per argument.
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + out.toUtf8() + "'\n");
    f.close();
    // The owner execute bit lets the launcher start the script directly; the first line of the
    // script then picks the shell.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace

class LauncherTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an input line with the exact words expected from it. Runs of spaces or tabs
    // separate words, quotes are removed, and there is no shell expansion.
    void splitting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("spaces") << u"prog a  b\tc "_s
                                << QStringList{u"prog"_s, u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("quoted program")
            << u"\"C:\\Program Files\\ed.exe\" C:\\A.TXT"_s
            << QStringList{u"C:\\Program Files\\ed.exe"_s, u"C:\\A.TXT"_s};
        QTest::newRow("quotes group") << u"p \"a b\" c"_s << QStringList{u"p"_s, u"a b"_s, u"c"_s};
        QTest::newRow("quotes inside a word")
            << u"p a\"b c\"d"_s << QStringList{u"p"_s, u"ab cd"_s};
        QTest::newRow("escaped quote") << u"p a\\\"b"_s << QStringList{u"p"_s, u"a\"b"_s};
        // Two backslashes before a quote give one backslash, and the quote still opens quoting, so
        // a\\"b c" becomes the single word a\b c.
        QTest::newRow("even backslashes")
            << u"p a\\\\\"b c\""_s << QStringList{u"p"_s, u"a\\b c"_s};
        QTest::newRow("plain backslashes")
            << u"p C:\\DIR\\ C:\\A\\B"_s << QStringList{u"p"_s, u"C:\\DIR\\"_s, u"C:\\A\\B"_s};
        // Inside an argument, \" is an escaped quote, so the quoting stays open through the space.
        // The word becomes C:\DIR" x, and no separate x follows.
        QTest::newRow("quoted folder ending in backslash")
            << u"p \"C:\\DIR\\\" x"_s << QStringList{u"p"_s, u"C:\\DIR\" x"_s};
        QTest::newRow("doubled quote inside quotes")
            << u"p \"a\"\"b\""_s << QStringList{u"p"_s, u"a\"b"_s};
        // A pair of quotes with nothing between them still yields a word of its own, an empty
        // string.
        QTest::newRow("empty argument") << u"p \"\" x"_s << QStringList{u"p"_s, QString(), u"x"_s};
        QTest::newRow("program keeps backslash before quote")
            << u"\"C:\\A\\\"B x"_s << QStringList{u"C:\\A\\B"_s, u"x"_s};
        QTest::newRow("metacharacters are text")
            << u"p ;rm -rf ~ $(x) `y` |z &"_s << QStringList{u"p"_s,    u";rm"_s, u"-rf"_s, u"~"_s,
                                                             u"$(x)"_s, u"`y`"_s, u"|z"_s,  u"&"_s};
        // A line of only blanks gives no words at all, not one empty word.
        QTest::newRow("blank") << u"   "_s << QStringList{};
    }
    void splitting()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QCOMPARE(platform::splitCommandLine(line), words);
    }

    // Logical paths become native ones; unknown drives and other words stay text.
    void argumentVectors()
    {
        // Only drives C and D exist, each mapped to its own native directory; root() returns that
        // directory.
        test::DriveSandbox drives({u"C"_s, u"D"_s});
        drives.mkdir(u'C', u"Program Files"_s);
        drives.write(u'C', u"Program Files/ed"_s);
        drives.write(u'D', u"A.TXT"_s);
        const QByteArray c = drives.root(u'C').toUtf8();
        const QByteArray d = drives.root(u'D').toUtf8();

        // The program path and both drive paths are translated. "-n" passes unchanged, and Q:\X
        // stays text with its backslash because Q is not a drive.
        QCOMPARE(shellOpenArguments(u"C:\\Program Files\\ed"_s, u"D:\\A.TXT -n Q:\\X"_s),
                 (QList<QByteArray>{c + "/Program Files/ed", d + "/A.TXT", "-n", "Q:\\X"}));
        // Unquoted file names with spaces are several words, as on the original platform.
        QCOMPARE(shellOpenArguments(u"vi"_s, u"D:\\MY FILE.TXT"_s),
                 (QList<QByteArray>{"vi", d + "/MY", "FILE.TXT"}));
        // Quotes keep the space inside one word, so the translated path stays whole.
        QCOMPARE(shellOpenArguments(u"vi"_s, u"\"D:\\MY FILE.TXT\""_s),
                 (QList<QByteArray>{"vi", d + "/MY FILE.TXT"}));
        // A bare drive letter with its colon maps to the drive's root directory.
        QCOMPARE(shellOpenArguments(u"vi"_s, u"D:"_s), (QList<QByteArray>{"vi", d}));
    }

    void documentsOpenThroughTheDesktop()
    {
        test::DriveSandbox drives;
        // Both files start with the same shebang line; only run.sh gets the execute bit below, so
        // the choice follows the permission, not the content.
        drives.write(u'C', u"A.TXT"_s, "#!/bin/sh\n"); // a document, even with that head
        drives.write(u'C', u"run.sh"_s, "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(drives.native(u'C', u"run.sh"_s),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray c = drives.root(u'C').toUtf8();

        test::RecordingLauncher launcher;
        platform::ShellOpen(u"C:\\A.TXT"_s, QString());
        platform::ShellOpen(u"C:\\run.sh"_s, QString());
        platform::ShellOpen(u"C:\\run.sh"_s, u"C:\\A.TXT"_s);
        QCOMPARE(launcher.started.size(), 3);
        // A non-executable file is handed to xdg-open, while an executable one is the whole
        // argument vector, with any arguments appended after it.
        QCOMPARE(launcher.started[0], (QList<QByteArray>{"xdg-open", c + "/A.TXT"}));
        QCOMPARE(launcher.started[1], (QList<QByteArray>{c + "/run.sh"}));
        QCOMPARE(launcher.started[2], (QList<QByteArray>{c + "/run.sh", c + "/A.TXT"}));
    }

    // A real program receives a hostile file name byte for byte, and nothing in the name
    // is run.
    void hostileNameReachesProgramAsText()
    {
        test::DriveSandbox drives;
        const QString hostile = u"; rm -rf ~ $(touch PWNED) `touch PWNED2` & x"_s;
        drives.write(u'C', hostile, "data");
        const QString out = drives.native(u'C', u"out.txt"_s);
        writeArgvScript(drives.native(u'C', u"args.sh"_s), out);

        const QByteArray c = drives.root(u'C').toUtf8();
        // The quotes make the whole name one word, so the program should get exactly two
        // arguments: the translated name and "tail".
        platform::ShellOpen(u"C:\\args.sh"_s, u'"' + u"C:\\"_s + hostile + u"\" tail"_s);
        // The script runs detached, so the test polls until the last expected line appears.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(out).endsWith("tail\n"), 10000);
        QCOMPARE(readAll(out), c + "/args.sh\n" + c + '/' + hostile.toUtf8() + "\ntail\n");
        // Neither the working directory nor drive C may hold a PWNED file; either would mean part
        // of the name had been run.
        QVERIFY(!QFile::exists(u"PWNED"_s));
        QVERIFY(!QFile::exists(drives.native(u'C', u"PWNED"_s)));
    }

    // A program file named with shell metacharacters starts by itself.
    void hostileProgramNameStarts()
    {
        test::DriveSandbox drives;
        const QString name = u"run; touch PWNED $(touch PWNED)"_s;
        const QString out = drives.native(u'C', u"out.txt"_s);
        writeArgvScript(drives.native(u'C', name), out);
        platform::ShellOpen(u"C:\\"_s + name, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!readAll(out).isEmpty(), 10000);
        // With no arguments the output holds only $0, the native path of the program.
        QCOMPARE(readAll(out), drives.native(u'C', name).toUtf8() + '\n');
        QVERIFY(!QFile::exists(u"PWNED"_s));
    }

    void missingProgramIsNotStarted()
    {
        // A path that does not exist and a name that cannot be found both return false; true shows
        // a program found by name is started.
        QVERIFY(!platform::Launcher::instance().startDetached({"/nonexistent/program"}));
        QVERIFY(!platform::Launcher::instance().startDetached({"quorix-no-such-program"}));
        QVERIFY(platform::Launcher::instance().startDetached({"true"}));
    }

    // The program is started by a second fork (so that it never becomes a zombie of the
    // file manager); when that fork fails, nothing ran and the launch must say so.
    void launchWhoseForkFailsIsNotStarted()
    {
        test::DriveSandbox drives;
        const QString out = drives.native(u'C', u"out.txt"_s);
        writeArgvScript(drives.native(u'C', u"args.sh"_s), out);
        const QList<QByteArray> argv{QFile::encodeName(drives.native(u'C', u"args.sh"_s))};
        // The hook makes the second fork fail with EAGAIN. It is reset before any check, so a
        // failing QVERIFY cannot leave it active for later launches.
        platform::setLaunchForkFailureForTests(EAGAIN);
        const bool started = platform::Launcher::instance().startDetached(argv);
        platform::setLaunchForkFailureForTests(0);
        QVERIFY(!started);
        // No output file means the script never ran.
        QVERIFY(!QFile::exists(out));
        // Once the hook is cleared, the same argument vector starts and the script writes its
        // file.
        QVERIFY(platform::Launcher::instance().startDetached(argv));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    }
};

QUORIX_CORE_TEST(LauncherTest)
#include "tst_Launcher.moc"
