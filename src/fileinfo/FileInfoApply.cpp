/*
 * Looks the entry up again, then sets a file's last-write time and the entry's attributes under
 * folder\name.
 */
#include "fileinfo/FileInfoApply.h"

#include "fileinfo/EntryInfo.h"

namespace quorix {

FileInfoApplyResult applyFileInfo(const QString& folder, const QString& name, quint32 attributes,
                                  const std::optional<QDateTime>& writeTime)
{
    FileInfoApplyResult result;
    const EntryInfo entry = readEntry(folder, name);
    if (!entry.found) {
        result.found = false;
        return result;
    }
    const QString path = folder + u'\\' + name;
    // timeWritten stays false for a folder or when no time was given.
    if (writeTime && !entry.isFolder)
        result.timeWritten = platform::setLastWriteTime(path, *writeTime).ok;
    // Only the four editable bits are passed on, so a directory bit or any other bit in attributes
    // is never written.
    result.attributes =
        platform::setAttributes(path, attributes & (platform::FA_READONLY | platform::FA_HIDDEN |
                                                    platform::FA_SYSTEM | platform::FA_ARCHIVE));
    return result;
}

} // namespace quorix
