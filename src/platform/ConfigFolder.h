#pragma once

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>

namespace quorix::platform {

// The user's own folder for the program's settings and histories, used when the program's
// folder cannot be written (a system-wide install in /usr/bin): "$XDG_CONFIG_HOME/quorix",
// or "~/.config/quorix" when that variable is unset, empty or not an absolute path. The
// home folder is $HOME, else the account's home folder. Native path, as Qt names it.
QString userConfigFolder();
// The same rule on given values (home: the home folder to fall back on).
QString userConfigFolderFor(const QByteArray& xdgConfigHome, const QByteArray& home);

// Whether this process may make and replace files in the folder (access(W_OK)). Root may
// write everywhere except on a read-only mount.
bool folderWritable(const QString& nativeFolder);

// Whether a file, folder or link of that native path exists (the link's target need not).
bool nativeEntryExists(const QString& nativePath);

// Makes the folder with the folders above it that are missing; new ones are open to this
// user only (0700). Succeeds when it exists already.
OpResult makeUserFolder(const QString& nativeFolder);

} // namespace quorix::platform
