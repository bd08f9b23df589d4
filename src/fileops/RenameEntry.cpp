/*
 * Renames within one folder by joining the folder, a backslash and each name, refusing names that
 * cannot be entries before any disk call.
 */
#include "fileops/RenameEntry.h"

#include "fileops/EditableName.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

namespace quorix {

RenameResult renameEntry(const QString& folder, const QString& oldName, const QString& newName)
{
    if (!namesAnEntry(newName))
        return {false, invalidNameReason()};
    const platform::OpResult r =
        platform::renameNoReplace(folder + u'\\' + oldName, folder + u'\\' + newName);
    return {r.ok, r.ok ? QString() : r.errorText};
}

QString invalidNameReason()
{
    return platform::systemErrorText(platform::winerror::InvalidName);
}

} // namespace quorix
