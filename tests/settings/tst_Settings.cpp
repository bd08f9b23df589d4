/*
 * Tests the settings file. The cases cover its name derived from the program path, the defaults
 * and the key order a first save writes, and the parsing of bad and hexadecimal numbers. They also
 * cover round trips of every field, keeping hand edits and unknown sections, a legacy code-page
 * file saved back as UTF-8, failed saves, and the start-up check of drive A:. File tests share
 * quorix.INI in a temporary folder owned by the test object, which init removes before each test.
 * The floppy check runs against scripted dialogs and a volume probe the test supplies.
 */
#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "settings/FloppyCheck.h"
#include "settings/Settings.h"
#include "settings/SettingsTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace quorix::settings;
using namespace Qt::StringLiterals;

namespace {

// "[Section]" and "Key" of every line of the file, in file order.
QStringList layout(const QByteArray& bytes)
{
    QStringList names;
    // Splitting on LF leaves a CR at each line end; trimmed removes it with any surrounding
    // spaces, and blank lines are skipped.
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.isEmpty())
            continue;
        // Section lines are kept whole with their brackets, and other lines keep the text before
        // '=', so "Top=10" gives "Top". A line without '=' makes indexOf return -1, and left(-1)
        // keeps the whole line.
        names.append(QString::fromUtf8(l.startsWith('[') ? l : l.left(l.indexOf('='))));
    }
    return names;
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The folder is m_dir, which lives as long as the test object, so every test uses the same
    // path.
    QString iniPath() const { return m_dir.filePath(u"quorix.INI"_s); }

private slots:
    void init() { QFile::remove(iniPath()); }

    // Only the last extension of the file name becomes .INI. For example, quorix.1.06.bin gives
    // quorix.1.06.INI. A dot in a folder name is no extension, and .quorix, whose only dot is the
    // first character, keeps its whole name and gets .INI appended.
    void fileNameFollowsTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("ini");
        QTest::newRow("no extension") << u"/opt/q/quorix"_s << u"/opt/q/quorix.INI"_s;
        QTest::newRow("exe") << u"/opt/q/Quorix.exe"_s << u"/opt/q/Quorix.INI"_s;
        QTest::newRow("two dots") << u"/opt/q/quorix.1.06.bin"_s << u"/opt/q/quorix.1.06.INI"_s;
        QTest::newRow("dot in folder only") << u"/opt/q.d/quorix"_s << u"/opt/q.d/quorix.INI"_s;
        QTest::newRow("leading dot") << u"/opt/q/.quorix"_s << u"/opt/q/.quorix.INI"_s;
    }

    void fileNameFollowsTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, ini);
        QCOMPARE(settingsFilePathFor(program), ini);
    }

    // With no program path given, the expected file is quorix.INI in the folder that
    // quorix::test::programFolder() reports.
    void settingsFileIsBesideTheProgram()
    {
        QCOMPARE(settingsFilePath(), quorix::test::programFolder() + u"/quorix.INI"_s);
    }

    // A missing file loads as the defaults. Saving them writes every key in a fixed order: 18
    // section and key names, then three keys for each of the 26 letters, 96 names in all.
    void firstRunGivesDefaultsAndWritesEveryKeyInOrder()
    {
        const Settings s = loadSettings(iniPath());
        QCOMPARE(s, Settings());
        QCOMPARE(s.left, 10);
        QCOMPARE(s.top, 10);
        QCOMPARE(s.width, 560);
        QCOMPARE(s.height, 380);
        QCOMPARE(s.dirPath, u"C:\\"_s);
        QCOMPARE(s.fileMask, u"*.*"_s);
        QCOMPARE(s.fileSort, u"N"_s);
        QCOMPARE(s.sortMuki, u"U"_s);
        QCOMPARE(s.externalCommands[25].argFlag, u"N"_s);
        QVERIFY(s.externalCommands[0].commandLine.isEmpty());

        QVERIFY(saveSettings(s, iniPath()).ok);
        QStringList expected{u"[Main]"_s,        u"Top"_s,          u"Left"_s,     u"Height"_s,
                             u"Width"_s,         u"Name_w"_s,       u"Size_w"_s,   u"Type_w"_s,
                             u"Modified_w"_s,    u"Attributes_w"_s, u"DirPath"_s,  u"FileMask"_s,
                             u"[Setting]"_s,     u"FileSort"_s,     u"SortMuki"_s, u"NoChgChar"_s,
                             u"[Application]"_s, u"EditApp"_s};
        // Each letter gives three keys in this order, e.g. OutAppA, OutAppA_F, OutAppA_N.
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            const QString key = u"OutApp"_s + QChar(letter);
            expected << key << key + u"_F"_s << key + u"_N"_s;
        }
        const QByteArray bytes = readAll(iniPath());
        QCOMPARE(layout(bytes), expected);
        // Even empty values are written as "key=", and every line ends in CR LF, as the last
        // command's flag "N" and empty name show.
        QVERIFY(bytes.contains("\r\nOutAppZ_F=N\r\nOutAppZ_N=\r\n"));
        // Within [Main], Top comes before Left and Height before Width, and each column width
        // follows in column order.
        QVERIFY(bytes.startsWith("[Main]\r\nTop=10\r\nLeft=10\r\nHeight=380\r\nWidth=560\r\n"
                                 "Name_w=180\r\nSize_w=60\r\nType_w=140\r\nModified_w=120\r\n"
                                 "Attributes_w=40\r\nDirPath=C:\\\r\nFileMask=*.*\r\n"));
        QCOMPARE(loadSettings(iniPath()), s);
    }

    void onlyDirPathGivesDefaultsForTheRest()
    {
        // The file holds only one key, so every other field must equal a default-constructed
        // Settings.
        QVERIFY(writeFile(iniPath(), "[Main]\r\nDirPath=D:\\WORK\\2024\r\n"));
        Settings expected;
        expected.dirPath = u"D:\\WORK\\2024"_s;
        QCOMPARE(loadSettings(iniPath()), expected);
    }

    void badAndHexadecimalNumbers()
    {
        // Lines end in bare LF. Top is hexadecimal in C style (0x20 reads as 32), and Height uses
        // a $ prefix ($1F4 reads as 500). Text that is no number, digits followed by other text,
        // and an empty value all keep their defaults.
        QVERIFY(writeFile(iniPath(),
                          "[Main]\nLeft=abc\nTop=0x20\nHeight=$1F4\nWidth=-5000\nName_w=12 px\n"
                          "Size_w=\n"));
        const Settings s = loadSettings(iniPath());
        QCOMPARE(s.left, 10);
        QCOMPARE(s.top, 32);
        QCOMPARE(s.height, 500);
        QCOMPARE(s.width, -5000); // window bounds are taken as read
        // "12 px" is not a whole number, so Name_w keeps its default 180, and the empty Size_w
        // keeps 60.
        QCOMPARE(s.columnWidths[0], 180);
        QCOMPARE(s.columnWidths[1], 60);
    }

    // Sets each field to an unusual value: far-off or tiny window bounds, a half-width katakana
    // path, command lines with quotes and spaces, and names in kanji. Everything saved must load
    // back equal.
    void everyFieldRoundTrips()
    {
        Settings s;
        s.left = -1200;
        s.top = 4000;
        s.height = 1;
        s.width = 2;
        s.columnWidths = {1, 2, 3, 4, 5};
        s.dirPath = u"E:\\ﾃﾞｰﾀ"_s;
        s.fileMask = u"*.TXT;*.DOC"_s;
        s.fileSort = u"T"_s;
        s.sortMuki = u"D"_s;
        s.noChgChar = u"XYZ"_s;
        s.editApp = u"/usr/bin/mousepad"_s;
        // i % 2 gives odd-numbered commands the flag "Y" and even ones "N".
        for (int i = 0; i < Settings::CommandCount; ++i)
            s.externalCommands[i] = {u"cmd%1 \"a b\""_s.arg(i), i % 2 ? u"Y"_s : u"N"_s,
                                     u"名前%1"_s.arg(i)};
        QVERIFY(saveSettings(s, iniPath()).ok);
        QCOMPARE(loadSettings(iniPath()), s);
    }

    void handEditsSurviveASave()
    {
        // The file starts with a comment, spells the key in lower case with spaces around '=', and
        // carries a key and a section the program does not read. Only the found key's value may
        // change.
        const QByteArray before = "; my settings\r\n"
                                  "[Main]\r\n"
                                  "dirpath = D:\\OLD\r\n"
                                  "Theme=dark\r\n"
                                  "\r\n"
                                  "[Plugins]\r\n"
                                  "; not Quorix's\r\n"
                                  "Foo=bar\r\n";
        QVERIFY(writeFile(iniPath(), before));
        Settings s = loadSettings(iniPath());
        QCOMPARE(s.dirPath, u"D:\\OLD"_s);
        s.dirPath = u"D:\\NEW"_s;
        QVERIFY(saveSettings(s, iniPath()).ok);

        const QByteArray after = readAll(iniPath());
        // The key was found despite its different case, and the saved line keeps its spelling and
        // spacing with only the value replaced. The unknown key stays right after it.
        QVERIFY(after.startsWith("; my settings\r\n[Main]\r\ndirpath = D:\\NEW\r\nTheme=dark\r\n"));
        // The blank line and the unknown section follow unchanged.
        QVERIFY(after.contains("\r\n\r\n[Plugins]\r\n; not Quorix's\r\nFoo=bar\r\n"));
        QCOMPARE(after.count("DirPath"), 0); // the user's own spelling of the key is kept
        QCOMPARE(loadSettings(iniPath()).dirPath, u"D:\\NEW"_s);
    }

    // The bytes carry no byte-order mark, so loading must read them in the legacy code page. The
    // expected values below are what it must produce.
    void windowsJapaneseFileReadsBack()
    {
        // As the Windows build writes it: code page 932, CR LF.
        const QByteArray cp932 = QByteArray::fromHex(
            "5b4d61696e5d0d0a546f703d3132300d0a4c6566743d2d33300d0a4865696768743d3630300d0a57"
            "696474683d3830300d0a446972506174683d433a5c8366815b835e5c955c8ea60d0a46696c654d61"
            "736b3d2a2e5458540d0a5b53657474696e675d0d0a46696c65536f72743d440d0a536f72744d756b"
            "693d440d0a5b4170706c69636174696f6e5d0d0a456469744170703d433a5c50726f6772616d2046"
            "696c65735c834783668342835e5c656469742e6578650d0a4f7574417070413d433a5c8f478adb5c"
            "686964656d6172752e6578650d0a4f7574417070415f463d590d0a4f7574417070415f4e3dcca7b2"
            "d9955c8ea60d0a");
        QVERIFY(writeFile(iniPath(), cp932));
        Settings s = loadSettings(iniPath());
        QCOMPARE(s.top, 120);
        QCOMPARE(s.left, -30);
        QCOMPARE(s.dirPath, u"C:\\データ\\表示"_s);
        QCOMPARE(s.fileMask, u"*.TXT"_s);
        QCOMPARE(s.fileSort, u"D"_s);
        QCOMPARE(s.editApp, u"C:\\Program Files\\エディタ\\edit.exe"_s);
        QCOMPARE(s.externalCommands[0].commandLine, u"C:\\秀丸\\hidemaru.exe"_s);
        QCOMPARE(s.externalCommands[0].argFlag, u"Y"_s);
        QCOMPARE(s.externalCommands[0].displayName, u"ﾌｧｲﾙ表示"_s);

        // Saved again it is UTF-8 and says the same.
        QVERIFY(saveSettings(s, iniPath()).ok);
        const QByteArray utf8 = readAll(iniPath());
        // The check uses the UTF-8 bytes of the text with its CR LF, so the rewritten line is
        // UTF-8 and keeps the Windows line end.
        QVERIFY(utf8.contains(u"DirPath=C:\\データ\\表示\r\n"_s.toUtf8()));
        QCOMPARE(loadSettings(iniPath()), s);
    }

    void failedWriteNamesItsReasonAndKeepsTheFile()
    {
        // A folder in place of the file: it can be neither read nor replaced.
        QVERIFY(QDir(m_dir.path()).mkpath(u"blocked.INI"_s));
        // The save fails and the folder is still there: a failed write leaves what stands at the
        // target as it was.
        const FileWriteResult blocked = saveSettings(Settings(), m_dir.filePath(u"blocked.INI"_s));
        QVERIFY(!blocked.ok);
        QVERIFY(!blocked.errorText.isEmpty());
        QVERIFY(QFileInfo(m_dir.filePath(u"blocked.INI"_s)).isDir());

        // A save into a folder that does not exist fails, and the folder is not created.
        const FileWriteResult noFolder = saveSettings(Settings(), m_dir.filePath(u"gone/q.INI"_s));
        QVERIFY(!noFolder.ok);
        QVERIFY(!QFile::exists(m_dir.filePath(u"gone"_s)));
    }

    // Columns give the start folder, the probe's answers on its first and later calls, the
    // scripted answer, and the folder the check leaves. Only "A:" in either case asks the
    // question; "A:\\", "A:\\DATA" and other drives do not. Cancel leaves "c:", and OK with still
    // no medium leaves "c:\\".
    void floppyCheck_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<bool>("presentAtFirst");
        QTest::addColumn<bool>("presentAfterOk");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<QString>("result");

        QTest::newRow("medium present") << u"A:"_s << true << true << 0 << u"A:"_s;
        QTest::newRow("other drive") << u"C:\\DATA"_s << false << false << 0 << u"C:\\DATA"_s;
        QTest::newRow("sub-folder of A:") << u"A:\\DATA"_s << false << false << 0 << u"A:\\DATA"_s;
        QTest::newRow("A:\\ is not A:") << u"A:\\"_s << false << false << 0 << u"A:\\"_s;
        QTest::newRow("OK after inserting") << u"A:"_s << false << true << int(IDOK) << u"A:"_s;
        QTest::newRow("OK still empty") << u"A:"_s << false << false << int(IDOK) << u"c:\\"_s;
        QTest::newRow("cancel") << u"A:"_s << false << true << int(IDCANCEL) << u"c:"_s;
        QTest::newRow("lower-case a:") << u"a:"_s << false << false << int(IDCANCEL) << u"c:"_s;
    }

    void floppyCheck()
    {
        QFETCH(QString, dir);
        QFETCH(bool, presentAtFirst);
        QFETCH(bool, presentAfterOk);
        QFETCH(int, answer);
        QFETCH(QString, result);

        test::ScriptedDialogs script;
        if (answer)
            script.expectMessage(answer);
        // The probe records each root it is asked about. It answers presentAtFirst on the first
        // call and presentAfterOk on every later one.
        int queries = 0;
        QStringList roots;
        auto volumePresent = [&](const QString& root) {
            roots << root;
            return ++queries == 1 ? presentAtFirst : presentAfterOk;
        };
        // dir is rewritten in place, which is how the result is checked below.
        checkFloppyStartFolder(dir, volumePresent);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(dir, result);
        QCOMPARE(roots.value(0), u"A:\\"_s);
        if (answer) {
            QCOMPARE(script.lastCall().text, texts::floppyQuestion());
            QCOMPARE(script.lastCall().caption, u"ＦＤ確認"_s);
            QCOMPARE(script.lastCall().flags, 0x31);
            // After OK the medium is looked for a second time; after Cancel it is not.
            QCOMPARE(roots.size(), answer == IDOK ? 2 : 1);
        } else {
            QCOMPARE(roots.size(), 1);
        }
    }
};

QUORIX_CORE_TEST(SettingsTest)
#include "tst_Settings.moc"
