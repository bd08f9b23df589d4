/*
 * Resolves a logical path to its native path and makes that one folder with mkdir, turning each
 * refusal into an OpResult with an errno and, where it fits, winerror::PathNotFound.
 */
#include "platform/MakeFolder.h"

#include "platform/PathMapping.h"
#include "platform/SystemError.h"

#include <cerrno>
#include <sys/stat.h>

namespace quorix::platform {

OpResult makeFolderReporting(const QString& logical)
{
    const NativeTarget target = resolveLogical(logical);
    if (target.status == NativeTarget::NoMedium)
        return opFailed(ENOMEDIUM);
    if (target.status != NativeTarget::Ok)
        return opFailed(ENOENT, winerror::PathNotFound);
    if (target.isRoot)
        return opFailed(EEXIST);
    // Mode 0777 is narrowed by the process umask.
    if (mkdir(target.path.constData(), 0777) != 0)
        return opFailed(errno, errno == ENOENT ? winerror::PathNotFound : -1);
    return opDone();
}

} // namespace quorix::platform
