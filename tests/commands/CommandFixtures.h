#pragma once

// Small fixtures of the command tests: environment variables set for one test, and files
// written with given bytes and permissions.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>

#include <optional>

namespace quorix::test {

// Sets environment variables for the length of a test and puts them back.
class EnvironmentScope
{
public:
    void set(const char* name, const QByteArray& value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name)
                                     ? std::optional<QByteArray>(qgetenv(name))
                                     : std::nullopt);
        qputenv(name, value);
    }
    ~EnvironmentScope()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> m_saved;
};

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
