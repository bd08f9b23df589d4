#pragma once

// Commands of several windows that touch the disk before or instead of a window of their
// own: the file-system part runs on a worker while the window waits (ui/DiskWait.h).

#include <QString>

#include <optional>

namespace quorix {

// The folder chooser (BrowseForFolder) opening at startFolder when that is an existing
// folder. nullopt when the user gave up the check of the start folder (Esc): nothing was
// shown.
std::optional<QString> browseForFolderWaited(const QString& title, const QString& startFolder);

// ShellOpen(path, args): looking at the program file and starting it happen on a worker,
// as both read the disk (starting a program on a share that hangs waits for its exec).
// False when the user gave up; a start not yet made then is not made later.
bool shellOpenWaited(const QString& path, const QString& args);

} // namespace quorix
