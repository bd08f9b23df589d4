/*
 * Runs the shared folder chooser; an empty answer, such as a cancel, yields startFolder.
 */
#include "navigation/BrowseForFolder.h"

#include "base/DialogService.h"

namespace quorix {

QString BrowseForFolder(const QString& title, const QString& startFolder)
{
    const QString chosen = DialogService::instance().browseForFolder(title, startFolder);
    return chosen.isEmpty() ? startFolder : chosen;
}

} // namespace quorix
