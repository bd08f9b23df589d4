#pragma once

#include "listing/FileTypeName.h"
#include "listing/TypeCache.h"
#include "platform/FileSystem.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace quorix {

namespace platform {
class DiskTask;
}

// What the main window asks for when it lists a folder: everything here is a copy, so the
// read runs on a worker thread without touching the window.
struct FolderReadRequest
{
    QString pattern;      // SearchPattern: "C:\DIR\*.*"
    QString folder;       // CurrentDir, no trailing "\"
    QString fileMask;     // FileMask: the files that will be rows
    TypeCache knownTypes; // a copy of the window's type cache: types that need no reading
};

// Everything a listing reads from the file system, read in one go off the window's thread:
// the entries, the icons of the programs whose types are new, and the free space.
struct FolderRead
{
    platform::EnumResult found;
    // The first icon of the first program file of each new program type, by type cache
    // key; nullopt where the file has none.
    QHash<QString, std::optional<QByteArray>> programIcons;
    // FreeSpaceText() of the folder; empty when the read failed.
    QString freeSpace;
};

// Reads the folder of request.pattern (platform::enumerate, counting the entries on task as
// it goes), then the icons the row building will ask for (the same files, in the same
// order, that FileTypeName() would open) and the free space of the folder. Runs on a
// worker thread.
FolderRead readFolder(const FolderReadRequest& request, platform::DiskTask* task);

// A ProgramIconReader for the rows of folder that serves the icons readFolder() read.
ProgramIconReader iconsReadBefore(const QHash<QString, std::optional<QByteArray>>& icons,
                                  const QString& folder);

} // namespace quorix
