/*
 * Picks the new folder's path by numbering over existing folders, then makes it, with made telling
 * why no folder resulted.
 */
#include "fileops/NewFolder.h"

#include "fileops/RenameRules.h"
#include "listing/FolderListing.h"
#include "navigation/PathRules.h"
#include "platform/MakeFolder.h"
#include "platform/SystemError.h"

namespace quorix {

NewFolder makeNewFolder(const QString& currentDir, const std::function<bool()>& givenUp)
{
    NewFolder folder;
    folder.path = newFolderPath(currentDir, [](const QString& path) { return IsDirectory(path); });
    folder.made = platform::opDone();
    // exists also finds a file of that name, which the IsDirectory-based numbering passes over.
    if (platform::exists(folder.path)) {
        folder.made = platform::opAlreadyExists();
    } else if (givenUp && givenUp()) {
        folder.made = platform::opGivenUp();
    } else {
        MakeFolderChain(folder.path);
        if (!IsDirectory(folder.path))
            folder.made = platform::makeFolderReporting(folder.path); // once more, for the reason
    }
    return folder;
}

} // namespace quorix
