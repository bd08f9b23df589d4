#pragma once

// Environment variables set for the length of a test, and a home data folder of a test's
// own (the home trash lives there).

#include "support/DriveSandbox.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace quorix::test {

// Sets environment variables for the length of a test and puts them back.
class EnvironmentScope
{
public:
    EnvironmentScope() = default;
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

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

// A temporary folder (native paths, see TempFolder) as XDG_DATA_HOME for as long as the
// object lives: the home trash of the test is its "Trash" folder.
class HomeData : public TempFolder
{
public:
    HomeData() { m_env.set("XDG_DATA_HOME", path()); }

    QString filePath(const QString& name) const { return QFile::decodeName(path()) + u'/' + name; }

private:
    EnvironmentScope m_env;
};

} // namespace quorix::test
