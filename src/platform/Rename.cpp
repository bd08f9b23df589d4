#include "platform/FileSystem.h"

#include "platform/FolderNotifier.h"
#include "platform/PathMapping.h"
#include "platform/RenameFallback.h"
#include "platform/SystemError.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

namespace {

std::atomic<const RenameFaults*> g_faults{nullptr};

bool sameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int unlinkOld(int dirFd, const char* name)
{
    if (const RenameFaults* faults = g_faults.load(); faults && faults->unlinkError)
        return faults->unlinkError;
    return ::unlinkat(dirFd, name, 0) == 0 ? 0 : errno;
}

} // namespace

void setRenameFaultsForTests(const RenameFaults* faults)
{
    g_faults = faults;
}

// A folder cannot be linked: it is renamed after a check, and rename() only ever replaces
// an empty folder, so no data is lost even if a folder of that name appears in between.
int renameWithoutReplaceFlag(int fromDirFd, const char* from, int toDirFd, const char* to)
{
    struct stat st
    {
    };
    if (::fstatat(fromDirFd, from, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode)) {
        if (::linkat(fromDirFd, from, toDirFd, to, 0) == 0) {
            if (const int error = unlinkOld(fromDirFd, from)) {
                ::unlinkat(toDirFd, to, 0);
                return error;
            }
            return 0;
        }
        if (errno != EPERM && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS)
            return errno;
        // No hard links here either: a last check, then rename().
    }
    struct stat target
    {
    };
    if (::fstatat(toDirFd, to, &target, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(fromDirFd, from, toDirFd, to) == 0 ? 0 : errno;
}

int renameWithoutReplaceFlag(const char* from, const char* to)
{
    return renameWithoutReplaceFlag(AT_FDCWD, from, AT_FDCWD, to);
}

int renameNoReplaceAt(int fromDirFd, const char* from, int toDirFd, const char* to)
{
    const RenameFaults* faults = g_faults.load();
    int error = EINVAL;
    if (!faults || !faults->refuseFlag) {
        if (::renameat2(fromDirFd, from, toDirFd, to, RENAME_NOREPLACE) == 0)
            return 0;
        error = errno;
    }
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP)
        return renameWithoutReplaceFlag(fromDirFd, from, toDirFd, to);
    return error;
}

OpResult renameNoReplace(const QString& fromLogical, const QString& toLogical)
{
    const NativeTarget from = resolveLogical(fromLogical);
    const NativeTarget to = resolveLogical(toLogical);
    if (from.status == NativeTarget::NoMedium || to.status == NativeTarget::NoMedium)
        return opFailed(ENOMEDIUM);
    if (from.status != NativeTarget::Ok || to.status != NativeTarget::Ok)
        return opFailed(ENOENT);
    if (from.isRoot || to.isRoot)
        return opFailed(EACCES);

    struct stat source
    {
    };
    if (lstat(from.path.constData(), &source) != 0)
        return opFailed(errno);
    if (from.path == to.path)
        return opDone(); // a rename onto its own name changes nothing

    int error = renameNoReplaceAt(AT_FDCWD, from.path.constData(), AT_FDCWD, to.path.constData());
    if (error == EEXIST) {
        // A case-insensitive file system sees the new spelling of a name as the same entry.
        struct stat target
        {
        };
        if (lstat(to.path.constData(), &target) == 0 && sameEntry(source, target) &&
            fromLogical.compare(toLogical, Qt::CaseInsensitive) == 0)
            error = rename(from.path.constData(), to.path.constData()) == 0 ? 0 : errno;
    } else if (error == ENOENT) {
        // The source exists, so the missing part is the target's folder.
        return opFailed(error, windowsErrorFromErrno(ENOTDIR));
    }
    // The folder watchers learn that this change was the program's own: the list is read
    // again right after it.
    FolderNotifier::noteOwnChanges();
    return error ? opFailed(error) : opDone();
}

} // namespace quorix::platform
