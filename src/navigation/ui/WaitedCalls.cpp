/*
 * Runs the disk-touching step of two commands through ui::waitForDisk, so the check of the start
 * folder, or the look at the program and its launch, happens off the window while it waits.
 */
#include "navigation/ui/WaitedCalls.h"

#include "navigation/BrowseForFolder.h"
#include "platform/FileSystem.h"
#include "platform/Launcher.h"
#include "ui/DiskWait.h"

namespace quorix {

std::optional<QString> browseForFolderWaited(const QString& title, const QString& startFolder)
{
    const auto isFolder =
        ui::waitForDisk(startFolder, [startFolder] { return platform::isDirectory(startFolder); });
    // An empty result means the wait was given up, so no chooser is shown; a start path that is
    // not a folder opens the chooser with no start folder.
    if (!isFolder)
        return std::nullopt;
    return BrowseForFolder(title, *isFolder ? startFolder : QString());
}

bool shellOpenWaited(const QString& path, const QString& args)
{
    const auto started = ui::waitForDisk(path, [path, args](platform::DiskTask& task) {
        const QList<QByteArray> argv = platform::shellOpenArguments(path, args);
        // task.abandoned() is checked just before the start, so a launch not yet made when the
        // user gave up is skipped.
        if (!argv.isEmpty() && !task.abandoned())
            platform::Launcher::instance().startDetached(argv);
    });
    return bool(started);
}

} // namespace quorix
