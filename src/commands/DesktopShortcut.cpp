#include "commands/DesktopShortcut.h"

#include "platform/DesktopEntry.h"
#include "platform/DesktopPrograms.h"
#include "platform/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

namespace quorix {

namespace {

QByteArray folderOf(const QByteArray& nativePath)
{
    const qsizetype slash = nativePath.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : nativePath.left(slash);
}

} // namespace

QByteArray shortcutText(const QByteArray& nativeProgram)
{
    const QByteArray folder = folderOf(nativeProgram);
    const QString iconFile = QFile::decodeName(folder + "/quorix.svg");
    const QString icon =
        QFileInfo(iconFile).isFile() ? iconFile : QStringLiteral("system-file-manager");
    return platform::applicationLauncherText(QStringLiteral("Quorix"), nativeProgram, folder, icon,
                                             QStringLiteral("ファイルマネージャー"));
}

QByteArray createDesktopShortcut(const QByteArray& nativeProgram)
{
    const QByteArray text = shortcutText(nativeProgram);
    if (text.isEmpty())
        return {};
    const QByteArray folder = platform::desktopFolder();
    if (!platform::makeNativeFolders(folder))
        return {};
    const QByteArray path = folder + '/' + QFile::encodeName(kShortcutFileName);
    if (!platform::writeNativeFileSafely(path, text).ok)
        return {};
    platform::markExecutable(path);
    return path;
}

} // namespace quorix
