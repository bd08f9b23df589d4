#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/TForm1.h"
#include "platform/ConfigFolder.h"
#include "settings/HistoryList.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsLocation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace quorix;
using namespace quorix::settings;
using namespace Qt::StringLiterals;
using quorix::test::programFile;

namespace {

// Sets an environment variable (unset: a null value) for the life of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// The program's folder counts as read-only (or writable) for the life of the object: the
// tests run as root in CI, where a folder without write permission can still be written.
class ScopedProgramFolder
{
public:
    explicit ScopedProgramFolder(bool writable) { setProgramFolderWritableForTests(writable); }
    ~ScopedProgramFolder() { setProgramFolderWritableForTests(std::nullopt); }
};

void removeProgramFiles()
{
    for (const QString& name : {u"quorix.INI"_s, u"MainPath.LST"_s, u"Mask.LST"_s})
        QFile::remove(programFile(name));
}

} // namespace

// Where the settings and history files are read and written: beside the program while
// its folder can be written, else in the user's folder, reading an older file beside the
// program until the user's folder has its own.
class SettingsLocationTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init() { removeProgramFiles(); }
    void cleanup() { removeProgramFiles(); }

    void userFolderRule_data()
    {
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("folder");
        QTest::newRow("XDG_CONFIG_HOME set") << "/etc/me"_ba
                                             << "/home/me"_ba << u"/etc/me/quorix"_s;
        QTest::newRow("trailing slash") << "/etc/me/"_ba
                                        << "/home/me"_ba << u"/etc/me/quorix"_s;
        QTest::newRow("unset") << QByteArray() << "/home/me"_ba << u"/home/me/.config/quorix"_s;
        QTest::newRow("empty") << ""_ba
                               << "/home/me/"_ba << u"/home/me/.config/quorix"_s;
        QTest::newRow("relative: ignored") << "cfg"_ba
                                           << "/home/me"_ba << u"/home/me/.config/quorix"_s;
        QTest::newRow("home is the root") << QByteArray() << "/"_ba << u"/.config/quorix"_s;
    }

    void userFolderRule()
    {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QByteArray, home);
        QFETCH(QString, folder);
        QCOMPARE(platform::userConfigFolderFor(xdgConfigHome, home), folder);
    }

    // The files of this run, on real folders: the program's stand-in folder and a home.
    void filesOfThisRun_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<bool>("oldBesideProgram"); // an INI and a history from before
        QTest::addColumn<bool>("inUserFolder");     // the user's folder has its own
        QTest::addColumn<bool>("readsBeside");      // read from beside the program
        QTest::addColumn<bool>("writesBeside");     // saved beside the program

        QTest::newRow("writable") << true << false << true << true << true << true;
        QTest::newRow("writable, first run") << true << true << false << false << true << true;
        QTest::newRow("read-only, old files, XDG set")
            << false << true << true << false << true << false;
        QTest::newRow("read-only, old files, XDG unset")
            << false << false << true << false << true << false;
        QTest::newRow("read-only, no old files, XDG set")
            << false << true << false << false << false << false;
        QTest::newRow("read-only, no old files, XDG unset")
            << false << false << false << false << false << false;
        QTest::newRow("read-only, user folder has its own")
            << false << true << true << true << false << false;
    }

    void filesOfThisRun()
    {
        QFETCH(bool, writable);
        QFETCH(bool, xdgSet);
        QFETCH(bool, oldBesideProgram);
        QFETCH(bool, inUserFolder);
        QFETCH(bool, readsBeside);
        QFETCH(bool, writesBeside);

        QTemporaryDir home;
        const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
        const ScopedEnv xdg("XDG_CONFIG_HOME",
                            xdgSet ? QFile::encodeName(home.filePath(u"cfg"_s)) : QByteArray());
        const QString user =
            xdgSet ? home.filePath(u"cfg/quorix"_s) : home.filePath(u".config/quorix"_s);
        const ScopedProgramFolder program(writable);

        const QString beside = test::programFolder();
        const QString saves = writesBeside ? beside : user;
        QCOMPARE(settingsFolder(), saves);
        if (oldBesideProgram) {
            QVERIFY(test::writeFile(programFile(u"quorix.INI"_s), "[Main]\r\n"));
            QVERIFY(test::writeFile(programFile(u"Mask.LST"_s), "*.TXT\r\n"));
        }
        if (inUserFolder) {
            QVERIFY(QDir().mkpath(user));
            QVERIFY(test::writeFile(user + u"/quorix.INI"_s, "[Main]\r\n"));
            QVERIFY(test::writeFile(user + u"/Mask.LST"_s, "*.CSV\r\n"));
        }
        const QString reads = readsBeside ? beside : user;
        QCOMPARE(settingsFilePath(), saves + u"/quorix.INI"_s);
        QCOMPARE(settingsFileForReading(), reads + u"/quorix.INI"_s);
        QCOMPARE(HistoryList::mainMask().nativePath(), saves + u"/Mask.LST"_s);
        const std::optional<QStringList> masks = HistoryList::mainMask().load();
        QCOMPARE(masks.has_value(), oldBesideProgram || inUserFolder);

        // A save makes the user's folder when it goes there.
        QVERIFY(HistoryList::mainMask().save({u"*.JPG"_s}).ok);
        QCOMPARE(test::readAll(saves + u"/Mask.LST"_s), "*.JPG\r\n"_ba);
        QCOMPARE(HistoryList::mainMask().load(), std::optional(QStringList{u"*.JPG"_s}));
        if (!writesBeside && oldBesideProgram)
            QCOMPARE(test::readAll(programFile(u"Mask.LST"_s)), "*.TXT\r\n"_ba);
        if (!writesBeside && !inUserFolder) // made by the save, for this user only
            QCOMPARE(test::lstatOf(QFile::encodeName(user)).st_mode & 0777, 0700u);
    }

    // The check itself, asked of the system: what root can show as well.
    void writabilityIsAskedOfTheSystem()
    {
        QVERIFY(platform::folderWritable(m_dir.path()));
        QVERIFY(!platform::folderWritable(m_dir.filePath(u"missing"_s)));
    }

    // A program installed read-only that ran before from a writable folder: its settings
    // and histories come back, the user's own lines survive, the saves go to the user's
    // folder and the old files stay as they were.
    void readOnlyProgramFolderKeepsTheOldSettings()
    {
        QTemporaryDir home;
        const ScopedEnv xdg("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        const ScopedProgramFolder program(false);
        const QByteArray oldIni = "; my notes\r\n[Main]\r\nLeft=70\r\nTop=80\r\nFileMask=*.TXT\r\n"
                                  "[Application]\r\nOutAppC=/usr/bin/vi\r\nOutAppC_N=vi\r\n";
        QVERIFY(test::writeFile(programFile(u"quorix.INI"_s), oldIni));
        QVERIFY(test::writeFile(programFile(u"MainPath.LST"_s), "C:\\OLD\r\n"));

        const QString user = home.filePath(u"quorix"_s);
        {
            test::ScriptedDialogs script;
            TForm1 form;
            QCOMPARE(form.pos(), QPoint(70, 80));
            QCOMPARE(form.FileMask, u"*.TXT"_s);
            QCOMPARE(form.ExternalCommand[2].DisplayName, u"vi"_s);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QCOMPARE(form.ComboBox1->itemText(0), u"C:\\OLD"_s);
            form.FileMask = u"*.CSV"_s;
            QVERIFY(form.close());
            QUORIX_VERIFY_SCRIPT(script);
        }
        QCOMPARE(test::readAll(programFile(u"quorix.INI"_s)), oldIni);
        QCOMPARE(test::readAll(programFile(u"MainPath.LST"_s)), "C:\\OLD\r\n"_ba);
        const QByteArray saved = test::readAll(user + u"/quorix.INI"_s);
        QVERIFY(saved.startsWith("; my notes\r\n[Main]\r\n"));
        const IniFile ini = IniFile::fromBytes(saved);
        QCOMPARE(ini.readInteger(u"Main", u"Left", 0), 70);
        QCOMPARE(ini.readString(u"Main", u"FileMask", {}), u"*.CSV"_s);
        QCOMPARE(ini.readString(u"Application", u"OutAppC", {}), u"/usr/bin/vi"_s);
        QVERIFY(test::readAll(user + u"/MainPath.LST"_s).contains("C:\\OLD\r\n"));

        // From now on the user's files count, whatever lies beside the program.
        QVERIFY(test::writeFile(programFile(u"quorix.INI"_s), "[Main]\r\nFileMask=*.OLD\r\n"));
        test::ScriptedDialogs script;
        TForm1 again;
        QCOMPARE(again.FileMask, u"*.CSV"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A user's folder that cannot be made: the close is refused with the file named, as
    // for any settings file that cannot be written, and the window stays open.
    void userFolderThatCannotBeMade()
    {
        QTemporaryDir home;
        QVERIFY(test::writeFile(home.filePath(u"file"_s), "x"));
        const ScopedEnv xdg("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"file"_s)));
        const ScopedProgramFolder program(false);
        test::ScriptedDialogs script;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        script.expectMessage(IDOK);
        QVERIFY(!form.close());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(form.isVisible());
        QVERIFY(script.lastCall().text.contains(home.filePath(u"file/quorix/quorix.INI"_s)));
        QVERIFY(!QFile::exists(programFile(u"quorix.INI"_s)));
        setProgramFolderWritableForTests(true);
        QVERIFY(form.close());
    }
};

QUORIX_TEST(SettingsLocationTest)
#include "tst_SettingsLocation.moc"
