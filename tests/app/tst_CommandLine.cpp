/*
 * Runs the built program as a separate process and checks its command line. It covers help and
 * version output, argument errors with exit code 2, which folder the window shows, and how a
 * second copy hands its folder to the running one. The program is a copy in a temporary folder,
 * with its configuration, runtime folder and drives redirected through the environment.
 * initTestCase must run first, because it sets the runtime folder and program path that
 * environment(), start() and run() use. The folder a window shows is detected by matching the
 * process's inotify watch inodes against the stat inode of the expected folder.
 */
#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using quorix::test::DriveSandbox;

namespace {

// The inode numbers the process watches for changes (its inotify watches, from
// /proc/PID/fdinfo): the folder watcher watches the folder the window shows.
QList<quint64> watchedInodes(qint64 pid)
{
    QList<quint64> inodes;
    const QString fdinfo = u"/proc/%1/fdinfo"_s.arg(pid);
    for (const QString& fd : QDir(fdinfo).entryList(QDir::Files)) {
        QFile f(fdinfo + u'/' + fd);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // Only lines that start with "inotify " describe watches. Their "ino:" field is
        // hexadecimal; for example, "ino:1a2b" becomes 6699.
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (!line.startsWith("inotify "))
                continue;
            for (const QByteArray& field : line.split(' ')) {
                if (field.startsWith("ino:"))
                    inodes << field.mid(4).toULongLong(nullptr, 16);
            }
        }
    }
    return inodes;
}

quint64 inodeOf(const QString& path)
{
    struct stat st
    {
    };
    // Returns 0 when stat fails, so a missing folder matches no watch.
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

} // namespace

// The program's command line, run on the real program: a copy of it in a temporary folder
// (its settings land there), its drives in a sandbox, its lock and socket in a temporary
// runtime folder.
class CommandLineTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DriveSandbox m_drives; // C: only; the program's environment comes from this process
    QString m_runtime;
    QString m_program;

    QProcessEnvironment environment(bool display = true) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime);
        env.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
        // With a display the program runs offscreen. Without one, all three platform variables are
        // removed, so the run shows whether the program gets by without a display.
        if (display) {
            env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        } else {
            for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
                env.remove(name);
        }
        return env;
    }

    void start(QProcess& p, const QStringList& args, const QString& workingFolder = {})
    {
        // A failed QVERIFY only leaves this helper; the caller goes on with a process that did not
        // start, and the failure is already recorded.
        p.setProcessEnvironment(environment());
        p.setWorkingDirectory(workingFolder.isEmpty() ? m_dir.path() : workingFolder);
        p.start(m_program, args);
        QVERIFY(p.waitForStarted());
    }

    // Runs the program to its end: exit code, standard output, standard error.
    struct Run
    {
        int exitCode = -1;
        QByteArray out, err;
    };
    Run run(const QStringList& args, bool display = true)
    {
        QProcess p;
        p.setProcessEnvironment(environment(display));
        p.setWorkingDirectory(m_dir.path());
        p.start(m_program, args);
        // After 60 seconds the process is killed, and the default Run is returned with exit code
        // -1 and empty output, which fails every later comparison.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        // A crash is reported as exit code -1 rather than whatever code QProcess holds.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput(), p.readAllStandardError()};
    }

    bool runtimeEmpty() const
    {
        // Hidden and System also list dot files and sockets, so a leftover lock or socket makes
        // the folder count as not empty.
        return QDir(m_runtime)
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
            .isEmpty();
    }

    static bool watches(const QProcess& p, const QString& folder)
    {
        // A process that is not running has id 0, and /proc/0 has no fdinfo, so this is then
        // false.
        return watchedInodes(p.processId()).contains(inodeOf(folder));
    }

    static void stop(QProcess& p)
    {
        // Asks the program to end, and kills it only if it has not ended within 10 seconds.
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished(10000);
            }
        }
    }

private slots:
    void initTestCase()
    {
        // QUORIX_PROGRAM can name the binary; otherwise it is looked for next to the test binary.
        const QString built = qEnvironmentVariable(
            "QUORIX_PROGRAM", QCoreApplication::applicationDirPath() + u"/quorix"_s);
        QVERIFY2(QFile::exists(built), qPrintable(built + u" has not been built"_s));
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(u"bin"_s));
        QVERIFY(QDir(m_dir.path()).mkpath(u"run"_s));
        m_runtime = m_dir.filePath(u"run"_s);
        // Gives the runtime folder owner-only access, as the XDG base directory rules ask of a
        // runtime folder.
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_program = m_dir.filePath(u"bin/quorix"_s);
        QVERIFY(QFile::copy(built, m_program));
        // Copying the permissions keeps the copy executable.
        QFile::setPermissions(m_program, QFile::permissions(built));
        m_drives.mkdir(u'C', u"Data/Sub"_s);
        m_drives.write(u'C', u"Data/file.txt"_s);
    }

    // Help and version print and end; no display, no lock, no window.
    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("--help") << QStringList{u"--help"_s} << "Usage: quorix [FOLDER]"_ba;
        // Help still wins when it comes after a folder.
        QTest::newRow("-h, after a folder") << QStringList{u"/"_s, u"-h"_s} << "Usage:"_ba;
        QTest::newRow("--version") << QStringList{u"--version"_s} << "Quorix 1.06\n"_ba;
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, printed);
        const Run r = run(args, false);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(printed) || r.out.contains(printed), r.out.constData());
        QCOMPARE(r.err, QByteArray());
        // An empty runtime folder shows that no lock or socket was created.
        QVERIFY(runtimeEmpty());
    }

    // Arguments that cannot be shown: a message on standard error and exit code 2, before
    // any lock or window.
    void wrongArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        // The rows use the sandbox root, which exists because initTestCase runs before every data
        // function.
        const QString c = m_drives.root(u'C');
        QTest::newRow("missing folder")
            << QStringList{c + u"/Nothing"_s} << ": no such folder\n"_ba;
        QTest::newRow("a file") << QStringList{c + u"/Data/file.txt"_s} << ": not a folder\n"_ba;
        QTest::newRow("a file, drive path")
            << QStringList{u"C:\\Data\\file.txt"_s} << ": not a folder\n"_ba;
        QTest::newRow("missing drive") << QStringList{u"Q:\\"_s} << ": no such drive\n"_ba;
        // The temporary folder lies outside the drive sandbox.
        QTest::newRow("on no drive") << QStringList{m_dir.path()} << "lies on no drive"_ba;
        QTest::newRow("two folders") << QStringList{c, c} << "only one folder"_ba;
        QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s} << "unknown option"_ba;
    }

    void wrongArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const Run r = run(args, false);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith("quorix: ") && r.err.contains(message), r.err.constData());
        QCOMPARE(r.out, QByteArray());
        QVERIFY(runtimeEmpty());
    }

    // The folder given is the one shown (and watched), however it is written.
    void folderIsShown_data()
    {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("workingFolder");
        QTest::addColumn<QString>("shown");
        const QString c = m_drives.root(u'C');
        QTest::newRow("Linux path") << c + u"/Data/Sub/"_s << QString() << u"Data/Sub"_s;
        QTest::newRow("relative") << u"../Data/./Sub"_s << c + u"/Data"_s << u"Data/Sub"_s;
        // Drive letter and names are matched in any case, and both slash kinds are accepted; the
        // watch must be on the existing "Data/Sub".
        QTest::newRow("drive path, any case") << u"c:/DATA\\sub"_s << QString() << u"Data/Sub"_s;
        // An empty shown path stands for the root of drive C.
        QTest::newRow("drive root") << u"C:"_s << QString() << QString();
    }

    void folderIsShown()
    {
        QFETCH(QString, arg);
        QFETCH(QString, workingFolder);
        QFETCH(QString, shown);
        QProcess p;
        start(p, {arg}, workingFolder);
        const QString folder = m_drives.native(u'C', shown);
        // Polls until the watch appears or the process exits; the check is then repeated so an
        // early exit fails with the program's standard error.
        QTRY_VERIFY_WITH_TIMEOUT(watches(p, folder) || p.state() != QProcess::Running, 30000);
        QVERIFY2(watches(p, folder), p.readAllStandardError().constData());
        stop(p);
    }

    // A copy started while another runs: with a folder it hands the folder over and ends
    // with 0, the running window then shows that folder; without one it ends at once and
    // silently, the running window unchanged.
    void secondCopy()
    {
        QProcess first;
        start(first, {u"C:\\"_s});
        const QString root = m_drives.root(u'C');
        QTRY_VERIFY_WITH_TIMEOUT(watches(first, root) || first.state() != QProcess::Running, 30000);
        QVERIFY(watches(first, root));

        // A second copy without a folder ends at once; the first still watches the root.
        const Run quiet = run({});
        QCOMPARE(quiet.exitCode, 0);
        QCOMPARE(quiet.out + quiet.err, QByteArray());
        QVERIFY(watches(first, root));

        // A wrong folder still fails with 2 instead of being handed over.
        const Run missing = run({root + u"/Nothing"_s});
        QCOMPARE(missing.exitCode, 2);
        QVERIFY(watches(first, root));

        const Run handed = run({root + u"/Data/Sub"_s});
        QCOMPARE(handed.exitCode, 0);
        QCOMPARE(handed.out + handed.err, QByteArray());
        const QString sub = m_drives.native(u'C', u"Data/Sub"_s);
        // The hand-over is complete only when the first copy watches Sub; it must still be the
        // same running process.
        QTRY_VERIFY_WITH_TIMEOUT(watches(first, sub), 30000);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }
};

QUORIX_CORE_TEST(CommandLineTest)
#include "tst_CommandLine.moc"
