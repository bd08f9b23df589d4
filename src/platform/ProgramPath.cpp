#include "platform/ProgramPath.h"

#include "platform/PathMapping.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

namespace quorix::platform {

namespace {

QString g_override;

// The program file as the kernel knows it, byte for byte. Asked once: a program file
// replaced while the program runs (an update) does not move its settings.
QString programFileFromKernel()
{
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return {};
    return nativePathText(QByteArray(buffer, n));
}

} // namespace

QString programFilePath()
{
    if (!g_override.isEmpty())
        return g_override;
    static const QString kernel = programFileFromKernel();
    if (!kernel.isEmpty() || !QCoreApplication::instance())
        return kernel;
    // Without /proc: Qt's answer, which is right for UTF-8 paths only.
    return nativePathText(QFile::encodeName(QCoreApplication::applicationFilePath()));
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
