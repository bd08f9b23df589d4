/*
 * Works out the per-user settings folder from XDG_CONFIG_HOME or the home folder, and offers the
 * POSIX checks and folder creation used to set it up. userConfigFolder reads the environment and
 * passes it to userConfigFolderFor, which holds the rule itself.
 */
#include "platform/ConfigFolder.h"

#include "platform/PathMapping.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

namespace {

QByteArray accountHome()
{
    // A null account entry or one without a home gives an empty home, and the result then falls to
    // "/.config/quorix".
    const struct passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? QByteArray(account->pw_dir) : QByteArray();
}

// "/" becomes empty, so that a name appended after a "/" makes a path of the root.
QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

QString userConfigFolderFor(const QByteArray& xdgConfigHome, const QByteArray& home)
{
    QByteArray base;
    // A relative or empty XDG_CONFIG_HOME is ignored; for example "/x/" gives "/x/quorix", and
    // home "/" gives "/.config/quorix".
    if (xdgConfigHome.startsWith('/'))
        base = withoutTrailingSlashes(xdgConfigHome);
    else
        base = withoutTrailingSlashes(home) + "/.config";
    return nativePathText(base + "/quorix");
}

QString userConfigFolder()
{
    QByteArray home = qgetenv("HOME");
    // An unset or relative HOME falls back to the account's entry.
    if (!home.startsWith('/'))
        home = accountHome();
    return userConfigFolderFor(qgetenv("XDG_CONFIG_HOME"), home);
}

bool folderWritable(const QString& nativeFolder)
{
    return access(nativePathBytes(nativeFolder).constData(), W_OK) == 0;
}

bool nativeEntryExists(const QString& nativePath)
{
    struct stat st
    {
    };
    return lstat(nativePathBytes(nativePath).constData(), &st) == 0;
}

OpResult makeUserFolder(const QString& nativeFolder)
{
    const QByteArray path = nativePathBytes(nativeFolder);
    // A relative path is refused with ENOENT before any mkdir.
    if (!path.startsWith('/'))
        return opFailed(ENOENT);
    // Each folder from the top down; only the missing ones are made.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.endsWith('/') && mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return opFailed(errno);
        if (slash < 0)
            break;
    }
    struct stat st
    {
    };
    // The final stat catches an existing non-folder, since EEXIST also comes from a file of that
    // name.
    if (stat(path.constData(), &st) != 0)
        return opFailed(errno);
    if (!S_ISDIR(st.st_mode))
        return opFailed(ENOTDIR);
    return opDone();
}

} // namespace quorix::platform
