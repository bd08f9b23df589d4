/*
 * Asks the native file system, through POSIX calls, for the working folder and for what a path
 * names.
 */
#include "platform/NativeQueries.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

QByteArray currentFolder()
{
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer) || buffer[0] != '/')
        return {};
    return QByteArray(buffer);
}

NativeKind nativeKind(const QByteArray& nativePath)
{
    struct stat st
    {
    };
    if (nativePath.isEmpty())
        return NativeKind::Missing;
    // Only ENOENT and ENOTDIR mean Missing; EACCES, ELOOP and any other failure give Inaccessible.
    if (stat(nativePath.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? NativeKind::Missing : NativeKind::Inaccessible;
    return S_ISDIR(st.st_mode) ? NativeKind::Folder : NativeKind::Other;
}

} // namespace quorix::platform
