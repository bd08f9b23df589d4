#pragma once

// The desktop shortcut of the running program: a freedesktop.org launcher file named
// "Quorix.desktop" in the user's desktop folder, so that desktops show and start it.

#include <QByteArray>
#include <QString>

namespace quorix {

inline const QString kShortcutFileName = QStringLiteral("Quorix.desktop");

// The launcher's text for a program file: Exec the program, Path its folder, Icon the
// program's icon file beside it (quorix.svg) or a generic file-manager icon. Empty when the
// program's path cannot be written into a launcher (not valid UTF-8).
QByteArray shortcutText(const QByteArray& nativeProgram);

// Writes (or replaces) the launcher for nativeProgram into the desktop folder, made when
// missing, and makes it executable. Returns the launcher's native path, empty on failure.
QByteArray createDesktopShortcut(const QByteArray& nativeProgram);

} // namespace quorix
