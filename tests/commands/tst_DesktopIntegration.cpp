/*
 * Tests the desktop-integration helpers: the Exec-line quoting of joinExec and splitExec with the
 * desktop-value escaping around it, field-code expansion by execArgumentsFor, the shortcut
 * createDesktopShortcut writes into the folder named by user-dirs.dirs, and the choice of text
 * editor, file browser and calculator. Each case that reads the environment first sets HOME,
 * XDG_CONFIG_HOME or an isolated desktop through an EnvironmentScope, and builds its files in a
 * QTemporaryDir. The shortcut is finally passed to desktop-file-validate when that tool is in
 * PATH; otherwise QUORIX_SKIP_OR_FAIL decides whether the case skips or fails.
 */
#include "support/FileHelpers.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include "CommandFixtures.h"
#include "commands/DesktopShortcut.h"
#include "platform/DesktopEntry.h"
#include "platform/DesktopPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quorix;
using namespace quorix::platform;
using namespace quorix::test;
using namespace Qt::StringLiterals;

class DesktopIntegrationTest : public QObject
{
    Q_OBJECT

private slots:
    // An argument written into an Exec line comes back as the same bytes.
    void execQuotingRoundTrip_data()
    {
        // Each row is a program path holding characters the Exec quoting must carry: spaces,
        // non-ASCII text, shell metacharacters, quote, backslash and backtick, percent signs that
        // look like field codes, and tab and hash.
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << u"/usr/bin/quorix"_s;
        QTest::newRow("spaces") << u"/home/me/my programs/quorix"_s;
        QTest::newRow("non-ASCII") << u"/home/me/ツール/クオリクス 1"_s;
        QTest::newRow("shell characters") << u"/tmp/a; touch PWNED $(id).txt"_s;
        QTest::newRow("quote backslash backtick") << u"/tmp/a\"b\\c`d"_s;
        QTest::newRow("percent") << u"/tmp/100%/%f"_s;
        QTest::newRow("tab and hash") << u"/tmp/a\tb#c"_s;
    }
    void execQuotingRoundTrip()
    {
        QFETCH(QString, argument);
        // Two layers are tested together: joinExec quotes the arguments into one Exec string, then
        // escapeDesktopValue escapes that string as a key value, and reading must undo both.
        const QString exec = joinExec({argument, u"--x"_s});
        // Through the value escapes of a launcher file and back.
        const QByteArray file = "[Desktop Entry]\nExec=" + escapeDesktopValue(exec).toUtf8() + "\n";
        // Comparing with exec proves the value escaping alone round-trips before any splitting
        // happens.
        const QString read = readDesktopEntryGroup(file).value(u"Exec"_s);
        QCOMPARE(read, exec);
        // The Exec here holds no field code of its own, so the file "/f" must not appear; for
        // "/tmp/100%/%f" a %f left unescaped by joinExec would be replaced by "/f" and fail the
        // comparison.
        const QList<QByteArray> argv = execArgumentsFor(splitExec(read), "/f", false);
        QCOMPARE(argv, (QList<QByteArray>{argument.toUtf8(), "--x"}));
    }

    void execFieldCodes()
    {
        // %U takes the one path, and the space in "/a b" stays inside a single argument.
        QCOMPARE(execArgumentsFor(splitExec(u"gedit %U"_s), "/a b", true),
                 (QList<QByteArray>{"gedit", "/a b"}));
        // %i and %c leave no argument of their own, yet the path still ends up last after "-b".
        QCOMPARE(execArgumentsFor(splitExec(u"kate -b %i %c"_s), "/x", true),
                 (QList<QByteArray>{"kate", "-b", "/x"}));
        // A quoted program path with a space splits as one argument, and %f is replaced by the
        // path.
        QCOMPARE(execArgumentsFor(splitExec(u"\"/opt/my ed/ed\" --new-window %f"_s), "/x", true),
                 (QList<QByteArray>{"/opt/my ed/ed", "--new-window", "/x"}));
        // An unterminated quote gives an empty list rather than a partial split.
        QVERIFY(splitExec(u"\"broken"_s).isEmpty());
    }

    // The desktop shortcut: Quorix.desktop in XDG_DESKTOP_DIR, replaced on a second run,
    // executable, pointing at the program with its folder as working folder.
    void desktopShortcutFile_data()
    {
        // The second row puts a space, non-ASCII text and "$(x)" in the program's folder, which
        // must reach Exec and Path literally.
        QTest::addColumn<QString>("programFolder");
        QTest::newRow("plain") << u"bin"_s;
        QTest::newRow("spaces and non-ASCII") << u"my tools/ツール $(x)"_s;
    }
    void desktopShortcutFile()
    {
        QFETCH(QString, programFolder);
        QTemporaryDir home;
        EnvironmentScope env;
        // HOME and XDG_CONFIG_HOME point into the temporary folder, and user-dirs.dirs names the
        // desktop relative to $HOME, so the lookup must expand $HOME to find デスクトップ.
        env.set("HOME", QFile::encodeName(home.path()));
        env.set("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));
        putFile(home.filePath(u"config/user-dirs.dirs"_s),
                "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
        const QString program = home.filePath(programFolder + u"/quorix"_s);
        putFile(program, "#!/bin/sh\n", true);

        const QByteArray nativeProgram = QFile::encodeName(program);
        // The returned native path shows the non-ASCII XDG_DESKTOP_DIR was followed, not a default
        // Desktop folder.
        const QByteArray first = createDesktopShortcut(nativeProgram);
        QCOMPARE(first, QFile::encodeName(home.filePath(u"デスクトップ/Quorix.desktop"_s)));
        // A second run must return the same path and leave exactly one file; QDir::Hidden is
        // included so a leftover dot file would show up too.
        const QByteArray again = createDesktopShortcut(nativeProgram);
        QCOMPARE(again, first);
        QCOMPARE(QDir(home.filePath(u"デスクトップ"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Quorix.desktop"_s});
        QVERIFY(QFileInfo(QFile::decodeName(first)).isExecutable());

        const QHash<QString, QString> keys = readDesktopEntryGroup(readAll(first));
        QCOMPARE(keys.value(u"Type"_s), u"Application"_s);
        QCOMPARE(keys.value(u"Name"_s), u"Quorix"_s);
        // Splitting Exec back must give exactly the program's bytes and no file argument.
        const QList<QByteArray> argv =
            execArgumentsFor(splitExec(keys.value(u"Exec"_s)), "/ignored", false);
        QCOMPARE(argv, QList<QByteArray>{nativeProgram});
        // QFileInfo::path gives the program's folder without its file name.
        QCOMPARE(keys.value(u"Path"_s), QFileInfo(program).path());

        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        if (validator.isEmpty())
            QUORIX_SKIP_OR_FAIL("desktop-file-validate is not installed");
        QProcess p;
        p.start(validator, {QFile::decodeName(first)});
        QVERIFY(p.waitForFinished(60000));
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        // The exit code alone is not enough: any output containing "error" also fails, and that
        // output becomes the failure message.
        QVERIFY2(p.exitCode() == 0 && !out.contains("error"), out.constData());
    }

    void desktopFolderWithoutUserDirs()
    {
        QTemporaryDir home;
        EnvironmentScope env;
        env.set("HOME", QFile::encodeName(home.path()));
        // XDG_CONFIG_HOME names a folder that does not exist, so with no user-dirs.dirs the result
        // falls back to $HOME/Desktop.
        env.set("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"none"_s)));
        QCOMPARE(desktopFolder(), QFile::encodeName(home.path()) + "/Desktop");
    }

    // The text editor: the desktop's text/plain application, else the first of the list
    // found in PATH; nothing when there is neither.
    void textEditorChoice()
    {
        QTemporaryDir root;
        EnvironmentScope env;
        // The later steps put programs in root/bin and entries under root/share and root/config,
        // and the lookups below find them there.
        isolateDesktop(env, root.path());
        const QString bin = root.filePath(u"bin"_s);
        // With nothing installed yet every choice is empty.
        QVERIFY(textEditorArguments("/x").isEmpty());

        // With both mousepad and kate in PATH, kate is chosen, and the result is its absolute path
        // plus the file as one argument.
        putFile(bin + u"/mousepad"_s, "#!/bin/sh\n", true);
        putFile(bin + u"/kate"_s, "#!/bin/sh\n", true);
        QCOMPARE(textEditorArguments("/w/a b.txt"),
                 (QList<QByteArray>{QFile::encodeName(bin + u"/kate"_s), "/w/a b.txt"}));

        putFile(bin + u"/my-editor"_s, "#!/bin/sh\n", true);
        // gone.desktop is listed first for text/plain but its program is not installed, so it is
        // passed over; my-editor.desktop then wins over kate, and its Exec is used as written,
        // with "my-editor" not made absolute and %F replaced by the file.
        putFile(root.filePath(u"share/applications/my-editor.desktop"_s),
                "[Desktop Entry]\nType=Application\nName=Ed\nExec=my-editor --tab %F\n");
        putFile(root.filePath(u"share/applications/gone.desktop"_s),
                "[Desktop Entry]\nType=Application\nName=Gone\nExec=not-installed %f\n");
        putFile(root.filePath(u"config/test-mimeapps.list"_s),
                "[Default Applications]\ntext/plain=gone.desktop;my-editor.desktop;\n");
        QCOMPARE(textEditorArguments("/w/a b.txt"),
                 (QList<QByteArray>{"my-editor", "--tab", "/w/a b.txt"}));
        // The text/plain default gives no file browser; one appears only once thunar is in PATH.
        QCOMPARE(fileBrowserArguments("/w").isEmpty(), true);
        putFile(bin + u"/thunar"_s, "#!/bin/sh\n", true);
        QCOMPARE(fileBrowserArguments("/w"),
                 (QList<QByteArray>{QFile::encodeName(bin + u"/thunar"_s), "/w"}));
        // The calculator takes no file, so its list holds just the program.
        QVERIFY(calculatorArguments().isEmpty());
        putFile(bin + u"/galculator"_s, "#!/bin/sh\n", true);
        QCOMPARE(calculatorArguments(),
                 QList<QByteArray>{QFile::encodeName(bin + u"/galculator"_s)});
    }
};

QUORIX_CORE_TEST(DesktopIntegrationTest)
#include "tst_DesktopIntegration.moc"
