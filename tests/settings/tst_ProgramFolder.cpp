#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include "platform/PathMapping.h"
#include "platform/ProgramPath.h"
#include "settings/HistoryList.h"
#include "settings/Settings.h"

#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quorix;
using namespace quorix::settings;
using namespace Qt::StringLiterals;

namespace {

const char* const ChildVariable = "QUORIX_TEST_PROGRAM_FOLDER_CHILD";

// A folder name that is not UTF-8.
const QByteArray kOddName = "raw\xFF\xFE";

QByteArray readNative(const QByteArray& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return QByteArray::fromStdString(bytes.str());
}

void writeNative(const QByteArray& path, const QByteArray& bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes.toStdString();
}

} // namespace

// Runs only as the child process of ProgramFolderTest, from a copy of this test program in
// a folder whose name is not UTF-8: with no stand-in program path, the settings and the
// histories are those beside the program file as the system names it.
class ProgramFolderChild : public QObject
{
    Q_OBJECT

private slots:
    void readAndSaveBesideTheProgram()
    {
        if (!qEnvironmentVariableIsSet(ChildVariable))
            QSKIP("runs as the child process of ProgramFolderTest only");
        platform::setProgramFilePathForTests({});
        QVERIFY(platform::nativePathBytes(platform::programFolder()).endsWith("/raw\xFF\xFE"));

        Settings s = loadSettings(settingsFilePath());
        QCOMPARE(s.dirPath, u"C:\\FROM-FILE"_s);
        s.dirPath = u"C:\\SAVED"_s;
        QVERIFY(saveSettings(s, settingsFilePath()).ok);
        QVERIFY(HistoryList::mainPath().save({u"C:\\SAVED"_s}).ok);
        QCOMPARE(HistoryList::mainPath().load().value_or(QStringList()),
                 QStringList{u"C:\\SAVED"_s});
    }
};

class ProgramFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsLiveInAFolderThatIsNotUtf8()
    {
        // Removed natively: Qt's own removal cannot name the folder that is not UTF-8.
        quorix::test::TempFolder dir;
        QVERIFY(dir.isValid());
        const std::filesystem::path base = dir.path().toStdString();
        const std::filesystem::path folder = base / kOddName.toStdString();
        std::filesystem::create_directory(folder);
        const std::filesystem::path program = folder / "tst_settings";
        std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), program);
        // Started through a link of a plain name: the system still names the program file
        // by its own path, in the folder that is not UTF-8.
        std::filesystem::create_symlink(program, base / "start");
        writeNative(QByteArray::fromStdString((folder / "tst_settings.INI").string()),
                    "[Main]\r\nDirPath=C:\\FROM-FILE\r\n");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), u"1"_s);
        child.setProcessEnvironment(env);
        child.start(QString::fromStdString((base / "start").string()), {u"ProgramFolderChild"_s});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardOutput().constData());

        const QByteArray ini =
            readNative(QByteArray::fromStdString((folder / "tst_settings.INI").string()));
        QVERIFY2(ini.contains("DirPath=C:\\SAVED"), ini.constData());
        QVERIFY(std::filesystem::is_regular_file(folder / "MainPath.LST"));
        // Nothing went to a folder of a look-alike name.
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(base))
            ++entries;
        QCOMPARE(entries, 2); // the folder and the link
    }
};

QUORIX_CHILD_TEST(ProgramFolderChild)
QUORIX_CORE_TEST(ProgramFolderTest)

#include "tst_ProgramFolder.moc"
