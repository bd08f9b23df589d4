#pragma once

// Small fixtures of the command tests: files written with given bytes and permissions, and
// a desktop of the test's own.

#include "support/EnvironmentScope.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace quorix::test {

// Writes a file, making its folders first; executable adds the owner's execute bit.
inline void putFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// Points PATH, HOME and the freedesktop.org folders into root, so that no program or
// setting of the machine takes part.
inline void isolateDesktop(EnvironmentScope& env, const QString& root)
{
    env.set("PATH", QFile::encodeName(root + QStringLiteral("/bin")));
    env.set("HOME", QFile::encodeName(root));
    env.set("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    env.set("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc")));
    env.set("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    env.set("XDG_DATA_DIRS", QFile::encodeName(root + QStringLiteral("/share")));
    env.set("XDG_CURRENT_DESKTOP", "TEST");
}
} // namespace quorix::test
