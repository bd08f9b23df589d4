#pragma once

// Making the folder of the new-folder command. It reads and writes the disk, so the window
// runs it on a worker.

#include "platform/FileSystem.h"

#include <QString>

#include <functional>

namespace quorix {

struct NewFolder
{
    QString path;            // the folder's logical path (newFolderPath)
    platform::OpResult made; // ok, or why there is no new folder of that path
};

// Takes the next new folder's path in currentDir (only folders count for the numbering)
// and makes it with MakeFolderChain. The name may be a file's, every number may be taken,
// or the folder may not be made at all (no rights, a read-only medium): made then says why,
// for the user, since a row would stand for another entry or for nothing. When givenUp
// says so once the name is chosen (the window stopped waiting), nothing is made.
NewFolder makeNewFolder(const QString& currentDir, const std::function<bool()>& givenUp = {});

} // namespace quorix
