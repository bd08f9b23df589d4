#include "fileinfo/EntryInfo.h"

#include "listing/FileMask.h"
#include "listing/FolderListing.h"
#include "platform/FileSystem.h"

namespace quorix {

EntryInfo readEntry(const QString& folder, const QString& name)
{
    EntryInfo info;
    if (name.isEmpty() || name == u"." || name == u"..")
        return info;
    // A name without wildcards is looked up by itself; the enumeration may add entries
    // whose names differ only in case, which are other entries here.
    const platform::EnumResult found = platform::enumerate(folder + u'\\' + name);
    for (const platform::DirEntry& e : found.entries) {
        if (e.name != name)
            continue;
        info.found = true;
        info.isFolder = e.attributes & platform::FA_DIRECTORY;
        info.attributes = e.attributes;
        info.size = quint64(qMax<qint64>(e.size, 0));
        info.lastWrite = e.lastWrite;
        break;
    }
    return info;
}

ShownEntry readShownEntry(const QString& folder, const QString& name)
{
    ShownEntry shown;
    shown.entry = readEntry(folder, name);
    if (!(shown.entry.found && shown.entry.isFolder) && extensionKey(name) == u".EXE")
        shown.programIcon = readProgramIconAt(folder + u'\\' + name, kLargeIconPixels);
    return shown;
}

} // namespace quorix
