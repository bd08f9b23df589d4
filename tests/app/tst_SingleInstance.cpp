#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using quorix::test::DriveSandbox;

// Runs the real program: a copy of build/quorix in a temporary folder (so its settings and
// histories land there), its drives in a temporary folder, its lock in a temporary
// runtime folder.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DriveSandbox m_drives; // the program's drives: its environment comes from this process
    QString m_runtime;
    QString m_program;

    QString copyProgram(const QString& name)
    {
        const QString target = m_dir.filePath(u"bin/"_s + name);
        if (!QFile::exists(target)) {
            QFile::copy(m_program, target);
            QFile::setPermissions(target, QFile::permissions(m_program));
        }
        return target;
    }

    void start(QProcess& p, const QString& program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, m_runtime);
        p.setProcessEnvironment(env);
        p.setProgram(program);
        p.start();
        QVERIFY(p.waitForStarted());
    }

    int runtimeEntries() const
    {
        return int(
            QDir(m_runtime)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .size());
    }

    // Whether the process holds an flock() lock (the kernel's table in /proc/locks), which
    // the program takes only after it has found no other copy running.
    static bool holdsLock(const QProcess& p)
    {
        QFile locks(u"/proc/locks"_s);
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        const QByteArray pid = QByteArray::number(p.processId());
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 4 && fields[1] == "FLOCK" && fields[4] == pid)
                return true;
        }
        return false;
    }

    static void stop(QProcess& p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(5000)) {
                p.kill();
                p.waitForFinished(5000);
            }
        }
    }

private slots:
    void initTestCase()
    {
        // The build passes the program it made; the test executables depend on it.
        m_program = qEnvironmentVariable("QUORIX_PROGRAM",
                                         QCoreApplication::applicationDirPath() + u"/quorix"_s);
        QVERIFY2(QFile::exists(m_program), qPrintable(m_program + u" has not been built"_s));
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(u"bin"_s));
        QVERIFY(QDir(m_dir.path()).mkpath(u"run"_s));
        m_runtime = m_dir.filePath(u"run"_s);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void onlyOneCopyPerFileName()
    {
        const QString first = copyProgram(u"quorix"_s);
        QProcess one;
        start(one, first);
        // The running copy has taken its lock once its lock file is there.
        QTRY_VERIFY_WITH_TIMEOUT(runtimeEntries() >= 1 && holdsLock(one), 10000);
        QCOMPARE(one.state(), QProcess::Running);

        // The same program again, and a copy with the same file name in another folder:
        // both end at once with exit code 0 and say nothing.
        QVERIFY(QDir(m_dir.path()).mkpath(u"other"_s));
        const QString sameName = m_dir.filePath(u"other/quorix"_s);
        QFile::copy(first, sameName);
        QFile::setPermissions(sameName, QFile::permissions(first));
        for (const QString& program : {first, sameName}) {
            QProcess second;
            start(second, program);
            QVERIFY(second.waitForFinished(10000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
            QCOMPARE(second.readAllStandardOutput(), QByteArray());
        }
        QCOMPARE(one.state(), QProcess::Running);

        // Another file name has a lock of its own.
        const int before = runtimeEntries();
        QProcess renamed;
        start(renamed, copyProgram(u"quorix2"_s));
        QTRY_VERIFY_WITH_TIMEOUT(runtimeEntries() > before, 10000);
        QCOMPARE(renamed.state(), QProcess::Running);
        stop(renamed);

        // Once the first has ended, a new copy runs.
        stop(one);
        QProcess again;
        start(again, first);
        // A refused copy ends without taking the lock; this one takes it and stays.
        QTRY_VERIFY_WITH_TIMEOUT(holdsLock(again) || again.state() != QProcess::Running, 10000);
        QVERIFY(holdsLock(again));
        QCOMPARE(again.state(), QProcess::Running);
        stop(again);
    }
};

QUORIX_CORE_TEST(SingleInstanceTest)
#include "tst_SingleInstance.moc"
