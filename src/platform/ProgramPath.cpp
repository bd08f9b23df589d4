#include "platform/ProgramPath.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

namespace quorix::platform {

namespace {

QString g_override;

// The program file as the kernel knows it; used before the application object exists
// (the single-instance check comes first of all).
QString programFileFromKernel()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return {};
    return QFile::decodeName(QByteArray(buffer, n));
}

} // namespace

QString programFilePath()
{
    if (!g_override.isEmpty())
        return g_override;
    if (!QCoreApplication::instance())
        return programFileFromKernel();
    return QCoreApplication::applicationFilePath();
}

QString programFolder()
{
    const QString path = programFilePath();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

void setProgramFilePathForTests(const QString& path)
{
    g_override = path;
}

} // namespace quorix::platform
