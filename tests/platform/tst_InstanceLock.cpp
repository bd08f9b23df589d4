/*
 * Tests InstanceLock, a named lock held per process, using a second process that is this same test
 * binary restarted with QUORIX_LOCK_CHILD set. The g_childMode initializer runs during static
 * initialization. In a child it takes the lock, writes one answer line, waits for its input to end
 * and exits, so the test main never starts. Contender drives such a child through QProcess. The
 * tests check one holder per name, release when the holder ends or is killed, and the lock file's
 * location and permissions. XDG_RUNTIME_DIR points the parent and every child at one temporary
 * folder.
 */
#include "platform/InstanceLock.h"
#include "support/EnvironmentScope.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorix::platform;
using namespace Qt::StringLiterals;
using quorix::test::EnvironmentScope;

namespace {

// With QUORIX_LOCK_CHILD=<name> this test program is the other process: it takes the lock,
// says "held", "busy" or "unprotected", keeps the lock until its input ends and exits.
const bool g_childMode = [] {
    // In the test process itself the variable is unset, so the lambda returns false and testing
    // proceeds normally.
    const char* name = std::getenv("QUORIX_LOCK_CHILD");
    if (!name)
        return false;
    const std::unique_ptr<InstanceLock> lock = InstanceLock::acquire(QString::fromUtf8(name));
    // A null result from acquire means another process holds the name. A lock object that does not
    // report held() is answered "unprotected".
    const char* answer = !lock ? "busy\n" : lock->held() ? "held\n" : "unprotected\n";
    // The answer goes straight to descriptor 1 without buffering, so the parent can read the line
    // at once. The child exits with code 2 if the write fails.
    if (write(1, answer, strlen(answer)) < 0)
        _exit(2);
    char c;
    // The child blocks here with the lock held until the parent closes its input or kills the
    // child.
    while (read(0, &c, 1) > 0) {
    }
    // _exit skips static destructors and the test main, so the child never runs any tests itself.
    _exit(0);
}();

// Another process that asks for the lock under name.
class Contender
{
public:
    // The child inherits the parent's environment plus the lock name and the shared runtime
    // folder, so both processes look for the lock in the same place.
    Contender(const QString& name, const QString& runtimeDir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QUORIX_LOCK_CHILD"_s, name);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtimeDir);
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    // Closing input lets the child leave its read loop and exit on its own. It is killed only if
    // it has not finished within five seconds.
    ~Contender()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Waits up to ten seconds when no whole line is buffered. trimmed() drops the newline, and a
    // timeout yields an empty array that fails the comparison.
    QByteArray answer()
    {
        if (!m_process.canReadLine())
            m_process.waitForReadyRead(10000);
        return m_process.readLine().trimmed();
    }
    // This is the ordinary release: the child sees end of input, exits, and its lock goes with it.
    void end()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(5000);
    }
    // This ends the child without its cooperation, which tests release after an abnormal end.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

} // namespace

class tst_InstanceLock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<EnvironmentScope> m_env;

private slots:
    // A child process never gets this far, so this guards against running the tests in child mode.
    void initTestCase()
    {
        QVERIFY(!g_childMode);
        QVERIFY(m_runtime.isValid());
        m_env = std::make_unique<EnvironmentScope>();
        m_env->set("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    }
    void cleanupTestCase() { m_env.reset(); }

    // The expected name is the text after the last '/', '\\' or drive colon, with its case and
    // extension kept.
    void nameForProgram_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("posix") << u"/usr/local/bin/quorix"_s << u"quorix"_s;
        QTest::newRow("windows") << u"C:\\TOOLS\\QUORIX.exe"_s << u"QUORIX.exe"_s;
        QTest::newRow("drive only") << u"A:QUORIX.EXE"_s << u"QUORIX.EXE"_s;
        QTest::newRow("bare") << u"quorix"_s << u"quorix"_s;
    }
    void nameForProgram()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(InstanceLock::nameForProgram(path), name);
    }

    void oneHolderPerName()
    {
        Contender first(u"quorix"_s, m_runtime.path());
        QCOMPARE(first.answer(), QByteArray("held"));
        // The test process itself is also refused while the child holds the name.
        QVERIFY(InstanceLock::acquire(u"quorix"_s) == nullptr);
        {
            Contender second(u"quorix"_s, m_runtime.path());
            QCOMPARE(second.answer(), QByteArray("busy"));
            // A different name is independent of the one already held.
            Contender otherName(u"quorix2"_s, m_runtime.path());
            QCOMPARE(otherName.answer(), QByteArray("held"));
        }
        // end() waits for the child to exit, so the lock is free by the time acquire is called
        // below.
        first.end();
        // The lock went with the process; this one takes it now and others are refused.
        std::unique_ptr<InstanceLock> mine = InstanceLock::acquire(u"quorix"_s);
        QVERIFY(mine && mine->held());
        {
            Contender third(u"quorix"_s, m_runtime.path());
            QCOMPARE(third.answer(), QByteArray("busy"));
        }
        // Destroying the object releases the lock, so the next child gets it.
        mine.reset();
        Contender fourth(u"quorix"_s, m_runtime.path());
        QCOMPARE(fourth.answer(), QByteArray("held"));
    }

    void killedHolderReleases()
    {
        Contender holder(u"killed"_s, m_runtime.path());
        QCOMPARE(holder.answer(), QByteArray("held"));
        QVERIFY(InstanceLock::acquire(u"killed"_s) == nullptr);
        holder.kill();
        std::unique_ptr<InstanceLock> mine = InstanceLock::acquire(u"killed"_s);
        QVERIFY(mine && mine->held());
    }

    // A '/' in the name becomes '_' in the lock file's name inside the runtime folder. The file is
    // created readable and writable by the owner only (0600).
    void lockFileInRuntimeFolder()
    {
        std::unique_ptr<InstanceLock> lock = InstanceLock::acquire(u"a/b"_s);
        QVERIFY(lock && lock->held());
        struct stat st
        {
        };
        const QByteArray file = m_runtime.path().toLocal8Bit() + "/quorix-lock-a_b";
        QVERIFY(stat(file.constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void fallbackFolderIsPrivate()
    {
        // When the runtime folder does not exist, lockFolder falls back to /tmp/quorix-<uid>.
        qputenv("XDG_RUNTIME_DIR", "/nonexistent/runtime");
        const QByteArray folder = InstanceLock::lockFolder();
        QCOMPARE(folder, "/tmp/quorix-" + QByteArray::number(getuid()));
        const QString name = u"tst-lock-"_s + QString::number(getpid());
        std::unique_ptr<InstanceLock> lock = InstanceLock::acquire(name);
        // The variable is restored before any check that could end the test early.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        QVERIFY(lock && lock->held());
        struct stat st
        {
        };
        // lstat does not follow a symbolic link, so only a real directory with mode 0700 owned by
        // this user passes.
        QVERIFY(lstat(folder.constData(), &st) == 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_mode & 0777, 0700u);
        QCOMPARE(st.st_uid, getuid());
        lock.reset();
        // Only the lock file is removed from the shared /tmp folder; the folder itself is left in
        // place.
        unlink(QByteArray(folder + "/quorix-lock-" + name.toUtf8()).constData());
    }
};

QUORIX_CORE_TEST(tst_InstanceLock)
#include "tst_InstanceLock.moc"
