/*
 * Builds and writes the program's desktop launcher. shortcutText fills in the name, program,
 * working folder and icon. createDesktopShortcut writes that text into the desktop folder through
 * a safe write, marks the file executable and returns its path. It returns empty at the first step
 * that fails.
 */
#include "commands/DesktopShortcut.h"

#include "platform/DesktopEntry.h"
#include "platform/DesktopPrograms.h"
#include "platform/SafeWrite.h"

namespace quorix {

namespace {

// "prog" gives ".", "/prog" gives "/", and "/opt/q/prog" gives "/opt/q".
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
    // A launcher is UTF-8 text: a folder that is not UTF-8 gets none (see
    // applicationLauncherText), so the icon's path is only written as UTF-8.
    const QByteArray iconFile = folder + "/quorix.svg";
    // The icon file beside the program is used only when it exists as a file. Otherwise a theme
    // icon name is written instead.
    const QString icon = platform::isNativeFile(iconFile) ? QString::fromUtf8(iconFile)
                                                          : QStringLiteral("system-file-manager");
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
    const QByteArray path = folder + '/' + kShortcutFileName.toUtf8();
    if (!platform::writeNativeFileSafely(path, text).ok)
        return {};
    // The result of markExecutable is not checked; the path is returned either way.
    platform::markExecutable(path);
    return path;
}

} // namespace quorix
