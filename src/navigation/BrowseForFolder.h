#pragma once

#include <QString>

namespace quorix {

// Shows the folder chooser with title, opening at startFolder. The caller has checked that
// startFolder is an existing folder and passes an empty text otherwise (that check reads
// the disk, so the window makes it on a worker). Returns the chosen folder (a logical
// path); when the chooser is cancelled, startFolder.
QString BrowseForFolder(const QString& title, const QString& startFolder);

} // namespace quorix
