#pragma once

#include "platform/FileSystem.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorix {

// What applying the dialog did to the entry.
struct FileInfoApplyResult
{
    bool found = true;             // false: the entry had gone; nothing was written
    bool timeWritten = false;      // the last-write time was set
    platform::OpResult attributes; // setting the attributes
};

// Writes the changes of the file information dialog to folder\name, in this order:
//  1. the last-write time, when writeTime holds one and the entry is a file (a folder's
//     time is left as it is). The owner may set it on a read-only file, so clearing or
//     setting read-only and changing the time take effect in one go; where it cannot be
//     set (another owner, a read-only volume) it stays as it was, without a message;
//  2. the attributes (read-only, hidden, system, archive bits).
// The entry is looked up first; when it is gone, nothing is written.
FileInfoApplyResult applyFileInfo(const QString& folder, const QString& name, quint32 attributes,
                                  const std::optional<QDateTime>& writeTime);

} // namespace quorix
