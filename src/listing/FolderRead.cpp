#include "listing/FolderRead.h"

#include "listing/FileMask.h"
#include "listing/FolderListing.h"
#include "platform/DiskTask.h"

namespace quorix {

FolderRead readFolder(const FolderReadRequest& request, platform::DiskTask* task)
{
    FolderRead read;
    // The rows show the minute of each time: no date-time is made per entry.
    read.found = platform::enumerate(request.pattern, task, platform::EntryTimes::Minutes);
    const bool listed =
        read.found.code == platform::EnumOk || read.found.code == platform::EnumNoMatch;
    if (!listed || (task && task->abandoned()))
        return read;
    // The icons FileTypeName() reads while the rows are built: the first file, in the order
    // of the entries, of each program type not yet in the cache. A full cache reads none.
    if (!request.knownTypes.isFull()) {
        const FileMaskMatcher mask(request.fileMask);
        for (const platform::DirEntry& e : read.found.entries) {
            if (task && task->abandoned())
                return read;
            // Only a name ending in ".exe" (in any case) has a program's key; that is
            // looked at first, as most entries are not programs.
            if ((e.attributes & platform::FA_DIRECTORY) ||
                !QStringView(e.name).endsWith(u".exe", Qt::CaseInsensitive) ||
                !mask.matches(e.name))
                continue;
            const QString key = typeCacheKey(e.name);
            if (extensionKey(key) != u".EXE" || request.knownTypes.find(key) ||
                read.programIcons.contains(key))
                continue;
            read.programIcons.insert(key, readProgramIcon(request.folder + u'\\' + e.name));
        }
    }
    read.freeSpace = FreeSpaceText(request.folder);
    return read;
}

ProgramIconReader iconsReadBefore(const QHash<QString, std::optional<QByteArray>>& icons,
                                  const QString& folder)
{
    return [icons, skip = folder.size() + 1](const QString& logicalPath) {
        return icons.value(typeCacheKey(logicalPath.mid(skip)), std::nullopt);
    };
}

} // namespace quorix
