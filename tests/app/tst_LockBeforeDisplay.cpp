/*
 * Starts two copies of the built program from a temporary folder, each with its own drive map and
 * runtime directory. The first runs on the offscreen platform and is held running. The second runs
 * on the xcb platform with no display variables set. The second must end normally with code 0 and
 * no standard output, and the first must still be running afterwards. A scope guard kills the
 * first copy however the test ends.
 */
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The single-instance check comes before everything else: a second copy ends with exit
// code 0 even where it could not open a single window.
class LockBeforeDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyWithoutDisplayEndsQuietly()
    {
        const QString built = QCoreApplication::applicationDirPath() + u"/quorix"_s;
        if (!QFile::exists(built))
            QUORIX_SKIP_OR_FAIL("build/quorix has not been built");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"bin"_s));
        QVERIFY(QDir(dir.path()).mkpath(u"c"_s));
        QVERIFY(QDir(dir.path()).mkpath(u"run"_s));
        const QString runtime = dir.filePath(u"run"_s);
        // Owner-only, the permissions Qt expects of an XDG runtime directory.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString program = dir.filePath(u"bin/quorix"_s);
        QVERIFY(QFile::copy(built, program));
        QFile::setPermissions(program, QFile::permissions(built));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QUORIX_DRIVES"_s, u"C="_s + dir.filePath(u"c"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);

        QProcess first;
        QProcessEnvironment firstEnv = env;
        firstEnv.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        first.setProcessEnvironment(firstEnv);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        const auto stopFirst = qScopeGuard([&first] {
            first.kill();
            first.waitForFinished(5000);
        });
        // Waits up to 10 s for any entry, hidden ones included, to appear in the runtime folder,
        // as the sign that the first copy is up before the second starts.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(runtime).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                        QDir::Hidden | QDir::System),
                                 10000);
        QCOMPARE(first.state(), QProcess::Running);

        // The window system of a desktop, but no desktop to connect to.
        QProcessEnvironment secondEnv = env;
        secondEnv.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        // With neither display variable set, xcb has nothing to connect to, so the second copy
        // passes only by ending before it opens its display.
        secondEnv.remove(u"DISPLAY"_s);
        secondEnv.remove(u"WAYLAND_DISPLAY"_s);
        QProcess second;
        second.setProcessEnvironment(secondEnv);
        second.start(program, {});
        QVERIFY(second.waitForStarted());
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(second.readAllStandardOutput(), QByteArray());
        QCOMPARE(first.state(), QProcess::Running);
    }
};

QUORIX_CORE_TEST(LockBeforeDisplayTest)
#include "tst_LockBeforeDisplay.moc"
