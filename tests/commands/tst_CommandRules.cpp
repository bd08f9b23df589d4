/*
 * Checks the rules for external commands with Qt's test framework: how $A, $B, $C and $D take
 * their values from a selected path, what the prompt proposes and which program and arguments it
 * launches, where a command line splits into program and arguments, how the ALT+A to ALT+Z
 * assignments are laid out in two panel texts, and where the home page address points when the
 * build has none. Most tests are table-driven: each _data slot adds rows and its twin reads one
 * row at a time through QFETCH. The home page test builds real files in a temporary folder.
 */
#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include "commands/AssignmentPanel.h"
#include "commands/ExternalCommand.h"
#include "commands/MakerInfo.h"
#include "platform/PathMapping.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// Every private slot is a test function; QtTest calls a slot's _data twin first and then runs the
// slot once per row it added.
class CommandRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // What the prompt proposes for a template and a selected path, and what OK starts with
    // the proposal unchanged and with an empty field.
    void promptFromTemplate_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("arguments");      // OK with the proposal
        QTest::addColumn<QString>("typed");          // another text typed in
        QTest::addColumn<QString>("typedArguments"); // OK with that text

        // The typed column is empty here, so this row also checks that an empty field drops all
        // arguments, the fixed "-o" and ".TXT" included.
        QTest::newRow("worked example: $D wins, both get the same text")
            << u"C:\\TOOLS\\CONV.EXE -o $D.TXT $A"_s << u"C:\\DATA\\REPORT.CSV"_s << u"REPORT"_s
            << u"C:\\TOOLS\\CONV.EXE"_s << u"-o REPORT.TXT REPORT"_s << u""_s << u""_s;
        QTest::newRow("$C: the file name")
            << u"C:\\BIN\\EDIT.EXE $C"_s << u"C:\\WORK\\A.TXT"_s << u"A.TXT"_s
            << u"C:\\BIN\\EDIT.EXE"_s << u"A.TXT"_s << u"B.TXT"_s << u"B.TXT"_s;
        QTest::newRow("$B: the path without its extension")
            << u"C:\\BIN\\T.EXE $B"_s << u"C:\\W.X\\A.B.TXT"_s << u"C:\\W.X\\A.B"_s
            << u"C:\\BIN\\T.EXE"_s << u"C:\\W.X\\A.B"_s << u"Z"_s << u"Z"_s;
        // The only dot sits in the folder W.X, so $B keeps the whole path and $D the whole name
        // README.
        QTest::newRow("a dot in a folder is not an extension")
            << u"C:\\BIN\\T.EXE $B $D"_s << u"C:\\W.X\\README"_s << u"README"_s
            << u"C:\\BIN\\T.EXE"_s << u"README README"_s << u"Q"_s << u"Q Q"_s;
        QTest::newRow("drive root: the drive, a backslash and the name")
            << u"C:\\BIN\\T.EXE $A"_s << u"C:\\A.TXT"_s << u"C:\\A.TXT"_s << u"C:\\BIN\\T.EXE"_s
            << u"C:\\A.TXT"_s << u"X"_s << u"X"_s;
        QTest::newRow("no placeholder, no space: the program alone")
            << u"C:\\BIN\\TOOL.EXE"_s << u"C:\\A.TXT"_s << u""_s << u"C:\\BIN\\TOOL.EXE"_s << u""_s
            << u"typed"_s << u""_s;
        // The fixed "-v" is dropped with the empty proposal but kept once any text is typed, since
        // it has no placeholder to fill.
        QTest::newRow("no placeholder with -v: kept only when the field holds text")
            << u"C:\\BIN\\TOOL.EXE -v"_s << u"C:\\A.TXT"_s << u""_s << u"C:\\BIN\\TOOL.EXE"_s
            << u""_s << u"typed"_s << u"-v"_s;
        QTest::newRow("$a is not a placeholder")
            << u"C:\\BIN\\T.EXE $a"_s << u"C:\\A.TXT"_s << u""_s << u"C:\\BIN\\T.EXE"_s << u""_s
            << u"X"_s << u"$a"_s;
        // Passes run $A then $B: typing $B$A turns "$A $B" into "$B$A $B" after the $A pass, then
        // the $B pass replaces both $B, giving "$B$A$A $B$A"; the inserted $A stay because that
        // pass is over.
        QTest::newRow("text inserted by a pass is seen by the later ones")
            << u"C:\\BIN\\T.EXE $A $B"_s << u"C:\\A.TXT"_s << u"C:\\A"_s << u"C:\\BIN\\T.EXE"_s
            << u"C:\\A C:\\A"_s << u"$B$A"_s << u"$B$A$A $B$A"_s;
        // The quotes are fixed text around the placeholder, so they stay around both the long path
        // and the typed x.
        QTest::newRow("quoted $A keeps a path with spaces together")
            << u"C:\\BIN\\T.EXE \"$A\""_s << u"C:\\MY DOCS\\A B.TXT"_s << u"C:\\MY DOCS\\A B.TXT"_s
            << u"C:\\BIN\\T.EXE"_s << u"\"C:\\MY DOCS\\A B.TXT\""_s << u"x"_s << u"\"x\""_s;
    }
    void promptFromTemplate()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, path);
        QFETCH(QString, proposed);
        QFETCH(QString, program);
        QFETCH(QString, arguments);
        QFETCH(QString, typed);
        QFETCH(QString, typedArguments);
        // The proposal is the value of one placeholder: in these rows the later letter wins ($D
        // over $A, $D over $B, $B over $A), and it is empty when the template has none.
        QCOMPARE(proposedArgument(commandLine, path), proposed);
        const PromptLaunch asProposed = promptLaunch(commandLine, proposed);
        QCOMPARE(asProposed.program, program);
        QCOMPARE(asProposed.arguments, arguments);
        // Typed text replaces each placeholder in the argument part, while the program part stays
        // the same in every row.
        const PromptLaunch asTyped = promptLaunch(commandLine, typed);
        QCOMPARE(asTyped.program, program);
        QCOMPARE(asTyped.arguments, typedArguments);
        // An emptied field drops the whole argument part, fixed texts included.
        QCOMPARE(promptLaunch(commandLine, QString()).arguments, QString());
    }

    void placeholderValues_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("d");
        QTest::newRow("file") << u"C:\\DATA\\REPORT.CSV"_s << u"C:\\DATA\\REPORT.CSV"_s
                              << u"C:\\DATA\\REPORT"_s << u"REPORT.CSV"_s << u"REPORT"_s;
        QTest::newRow("no extension") << u"C:\\DATA\\MAKEFILE"_s << u"C:\\DATA\\MAKEFILE"_s
                                      << u"C:\\DATA\\MAKEFILE"_s << u"MAKEFILE"_s << u"MAKEFILE"_s;
        // The text after the last dot counts as the extension even when that dot starts the name,
        // so $B keeps only the folder with its backslash and $D is empty.
        QTest::newRow("dot name") << u"C:\\H\\.bashrc"_s << u"C:\\H\\.bashrc"_s << u"C:\\H\\"_s
                                  << u".bashrc"_s << u""_s;
        QTest::newRow("drive root")
            << u"D:\\A.TXT"_s << u"D:\\A.TXT"_s << u"D:\\A"_s << u"A.TXT"_s << u"A"_s;
    }
    void placeholderValues()
    {
        QFETCH(QString, path);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, d);
        QCOMPARE(placeholderValue(u'A', path), a);
        QCOMPARE(placeholderValue(u'B', path), b);
        QCOMPARE(placeholderValue(u'C', path), c);
        QCOMPARE(placeholderValue(u'D', path), d);
    }

    void splitAtTheFirstSpace()
    {
        // The split takes the first space even inside a folder name, so an unquoted program path
        // with spaces breaks apart.
        QCOMPARE(programPart(u"C:\\PROGRAM FILES\\ED.EXE X"_s), u"C:\\PROGRAM"_s);
        QCOMPARE(argumentPart(u"C:\\PROGRAM FILES\\ED.EXE X"_s), u"FILES\\ED.EXE X"_s);
        QCOMPARE(programPart(u"C:\\T.EXE"_s), u"C:\\T.EXE"_s);
        QCOMPARE(argumentPart(u"C:\\T.EXE"_s), QString());
        // A bare drive is joined to the entry name with a backslash, giving C:\A.TXT.
        QCOMPARE(selectedEntryPath(u"C:"_s, u"A.TXT"_s), u"C:\\A.TXT"_s);
    }

    void panelTexts()
    {
        QStringList names;
        // Every fifth slot (A, F, K, P, U, Z) gets no name, so those lines end right after "ALT+x
        // : ".
        for (int i = 0; i < 26; ++i)
            names << (i % 5 == 0 ? QString() : u"名前"_s + QChar(u'a' + i));
        const AssignmentPanelTexts t = assignmentPanelTexts(QString(), names);
        const QStringList left = t.left.split(u'\n');
        const QStringList right = t.right.split(u'\n');
        // 14 and 13 lines, each ending with a line break (the last one too).
        QCOMPARE(left.size(), 15);
        QCOMPARE(right.size(), 14);
        QCOMPARE(left.last(), QString());
        QCOMPARE(right.last(), QString());
        QCOMPARE(left[0], u"ｴﾃﾞｨﾀｰ: "_s);
        QCOMPARE(left[1], u"ALT+A : "_s);
        QCOMPARE(left[2], u"ALT+B : 名前b"_s);
        QCOMPARE(left[13], u"ALT+M : 名前m"_s);
        QCOMPARE(right[0], u"ALT+N : 名前n"_s);
        QCOMPARE(right[12], u"ALT+Z : "_s);
        // The editor path follows the label on the first line even when the name list is empty.
        QCOMPARE(assignmentPanelTexts(u"C:\\BIN\\ED"_s, {}).left.section(u'\n', 0, 0),
                 u"ｴﾃﾞｨﾀｰ: C:\\BIN\\ED"_s);
    }
    // The home page without a built-in address: the documentation beside the program or
    // one folder up, as a file: address of the file itself (links and ".." resolved);
    // a folder of that name is passed over.
    void homePageAddress_data()
    {
        QTest::addColumn<QByteArray>("program");   // the program's folder below the root
        QTest::addColumn<QByteArrayList>("files"); // "name" a file, "name/" a folder
        QTest::addColumn<QByteArray>("link");      // prog/README.md as a link to this
        QTest::addColumn<QByteArray>("expected");  // below the root; empty: no address

        QTest::newRow("beside") << QByteArray("prog") << QByteArrayList{"prog/README.md"}
                                << QByteArray() << QByteArray("/prog/README.md");
        QTest::newRow("one up") << QByteArray("prog") << QByteArrayList{"README.md"} << QByteArray()
                                << QByteArray("/README.md");
        // A folder named README.md beside the program is passed over for the file one level up.
        QTest::newRow("folder beside, file one up")
            << QByteArray("prog") << QByteArrayList{"prog/README.md/", "README.md"} << QByteArray()
            << QByteArray("/README.md");
        // prog/README.md becomes a relative link to docs/guide.md, and the address names the
        // link's target, not the link.
        QTest::newRow("link") << QByteArray("prog") << QByteArrayList{"docs/", "docs/guide.md"}
                              << QByteArray("../docs/guide.md") << QByteArray("/docs/guide.md");
        QTest::newRow("none") << QByteArray("prog") << QByteArrayList{"prog/README.md/"}
                              << QByteArray() << QByteArray();
        // The byte 0xFF in the folder name is not UTF-8 and appears percent-encoded as %FF in the
        // address.
        QTest::newRow("folder name not UTF-8")
            << QByteArray("pr\xffog") << QByteArrayList{"pr\xffog/README.md"} << QByteArray()
            << QByteArray("/pr%FFog/README.md");
    }
    void homePageAddress()
    {
        // Only the fallback search is tested, so a build that sets QUORIX_HOME_PAGE skips this
        // test.
        if (!QStringLiteral(QUORIX_HOME_PAGE).isEmpty())
            QSKIP("this build has its own home page address");
        QFETCH(QByteArray, program);
        QFETCH(QByteArrayList, files);
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, expected);
        const TempFolder dir;
        QVERIFY(dir.isValid());
        // The canonical path resolves links in the temporary folder's own path, as the address
        // does, so the expected prefix matches.
        const QByteArray root =
            QFile::encodeName(QFileInfo(QFile::decodeName(dir.path())).canonicalFilePath());
        QVERIFY(makeDir(root + '/' + program));
        for (const QByteArray& f : files) {
            if (f.endsWith('/'))
                QVERIFY(makeDir(root + '/' + f.chopped(1)));
            else
                QVERIFY(writeFile(root + '/' + f, "# Quorix\n"));
        }
        if (!link.isEmpty())
            QVERIFY(QFile::link(QFile::decodeName(link),
                                QFile::decodeName(root + '/' + program + "/README.md")));
        const QString address =
            quorix::homePageAddress(platform::nativePathText(root + '/' + program));
        if (expected.isEmpty())
            QCOMPARE(address, QString());
        else
            QCOMPARE(address, u"file://"_s + QString::fromLatin1(root.toPercentEncoding("/")) +
                                  QString::fromLatin1(expected));
    }
};

QUORIX_CORE_TEST(CommandRulesTest)
#include "tst_CommandRules.moc"
