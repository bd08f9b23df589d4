/*
 * Runs scripts/install-user.sh through /bin/sh against a fake home whose path contains a space,
 * installing a stub program from a temporary build folder and then uninstalling it. initTestCase
 * must run first: it finds the script, makes the home and writes the stub, and run then launches
 * the script with HOME set to that home and PREFIX and XDG_DATA_HOME removed from the inherited
 * environment. installThenUninstall compares the exact file list under the home after each step,
 * checks the installed launcher entry against data/quorix.desktop, and expects mimeinfo.cache only
 * when update-desktop-database is in PATH.
 */
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include "CommandFixtures.h"
#include "platform/DesktopEntry.h"
#include "support/FileHelpers.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// Files and links below root, relative, sorted.
QStringList filesBelow(const QString& root)
{
    // Folders are not listed, so empty folders left behind do not count; QDir::System also lists
    // links whose target is gone, so a dangling link would still show up.
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    // Sorted so the result compares equal to a sorted expected list whatever order the iterator
    // walks.
    out.sort();
    return out;
}

} // namespace

// make install / make uninstall for one user, run on a home folder whose path has a space.
class UserInstallTest : public QObject
{
    Q_OBJECT

private:
    // Owns the whole tree for the life of the test object; script and home are filled in by
    // initTestCase.
    QTemporaryDir dir;
    QString script;
    QString home;

    // Returns the script's exit code, or -1 when it has not finished within 120 seconds.
    int run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home);
        env.remove(u"PREFIX"_s);
        env.remove(u"XDG_DATA_HOME"_s);
        p.setProcessEnvironment(env);
        // The script is passed to /bin/sh, so it need not carry an executable bit.
        p.start(u"/bin/sh"_s, QStringList{script} + args);
        if (!p.waitForFinished(120000))
            return -1;
        return p.exitCode();
    }

private slots:
    void initTestCase()
    {
        // QFINDTESTDATA gives an empty string when the file is not found, which the next check
        // catches.
        script = QFINDTESTDATA("../../scripts/install-user.sh");
        QVERIFY(!script.isEmpty());
        // The space in "my home" makes every unquoted use of $HOME in the script split and fail.
        home = dir.filePath(u"my home"_s);
        QVERIFY(QDir().mkpath(home));
        // The stub stands where a build puts the program; install copies it from this folder.
        putFile(dir.filePath(u"build/quorix"_s), "#!/bin/sh\n", true);
    }

    void installThenUninstall()
    {
        // The desktop database of the user's entries, where the tools to make it exist.
        const bool database =
            !QStandardPaths::findExecutable(u"update-desktop-database"_s).isEmpty();
        const QString cache = u".local/share/applications/mimeinfo.cache"_s;
        QCOMPARE(run({u"install"_s, dir.filePath(u"build"_s)}), 0);
        QStringList installed{u".local/bin/quorix"_s,
                              u".local/lib/quorix/README.md"_s,
                              u".local/lib/quorix/quorix"_s,
                              u".local/lib/quorix/quorix.svg"_s,
                              u".local/share/applications/quorix.desktop"_s,
                              u".local/share/icons/hicolor/scalable/apps/quorix.svg"_s};
        // The cache exists only when the database tool ran, so it is expected only then.
        if (database)
            installed << cache;
        installed.sort();
        QCOMPARE(filesBelow(home), installed);
        const QString program = home + u"/.local/lib/quorix/quorix"_s;
        // .local/bin/quorix must be a link to the copy under .local/lib, not a second copy.
        QCOMPARE(QFileInfo(home + u"/.local/bin/quorix"_s).symLinkTarget(), program);
        QVERIFY(QFileInfo(program).isExecutable());

        // The package's entry, with Exec naming the installed program: a folder opened
        // with it is its one argument.
        const QString entry = home + u"/.local/share/applications/quorix.desktop"_s;
        QFile f(entry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        const QHash<QString, QString> keys = platform::readDesktopEntryGroup(text);
        const QStringList exec = platform::splitExec(keys.value(u"Exec"_s));
        // The installed Exec, split and applied to "/my folder", gives the program's absolute path
        // and the folder as one argument, so the space survives.
        QCOMPARE(platform::execArgumentsFor(exec, "/my folder", false),
                 (QList<QByteArray>{program.toUtf8(), "/my folder"}));
        QCOMPARE(keys.value(u"MimeType"_s), u"inode/directory;"_s);
        QCOMPARE(keys.value(u"Icon"_s), u"quorix"_s);
        QCOMPARE(keys.value(u"Type"_s), u"Application"_s);
        // The packaged entry says "quorix %f"; every other key must be copied unchanged, so only
        // Exec is rewritten by the install.
        QFile source(QFINDTESTDATA("../../data/quorix.desktop"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QHash<QString, QString> packaged = platform::readDesktopEntryGroup(source.readAll());
        QCOMPARE(packaged.value(u"Exec"_s), u"quorix %f"_s);
        for (const QString& key : packaged.keys()) {
            if (key != u"Exec")
                QCOMPARE(keys.value(key), packaged.value(key));
        }
        if (database)
            QVERIFY(readAll(home + u'/' + cache).contains("inode/directory=quorix.desktop"));
        const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
        // A missing validator fails only under CI; elsewhere the validation is just left out.
        QVERIFY2(!validator.isEmpty() || !test::underCi(),
                 "desktop-file-validate is not installed");
        if (!validator.isEmpty()) {
            QProcess v;
            v.start(validator, {entry});
            QVERIFY(v.waitForFinished(60000));
            const QByteArray out = v.readAllStandardOutput() + v.readAllStandardError();
            QVERIFY2(v.exitCode() == 0 && !out.contains("error"), out.constData());
        }

        // The settings the program wrote beside itself stay; everything else goes.
        putFile(home + u"/.local/lib/quorix/quorix.INI"_s, "[Main]\n");
        putFile(home + u"/.local/lib/quorix/PATH.LST"_s, "C:\\\n");
        QCOMPARE(run({u"uninstall"_s}), 0);
        QStringList kept{u".local/lib/quorix/PATH.LST"_s, u".local/lib/quorix/quorix.INI"_s};
        // The cache stays as a file but must no longer mention quorix.
        if (database) {
            kept << cache;
            QVERIFY(!readAll(home + u'/' + cache).contains("quorix"));
        }
        kept.sort();
        // Only the kept files remain, so the link, program, entry, icons and README are all gone.
        QCOMPARE(filesBelow(home), kept);
    }
};

QUORIX_CORE_TEST(UserInstallTest)
#include "tst_UserInstall.moc"
