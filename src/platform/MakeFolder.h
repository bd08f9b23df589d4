#pragma once

#include "platform/FileSystem.h"

namespace quorix::platform {

// Makes one folder (its parent must exist), with the system's reason when it cannot:
// EEXIST when an entry of that name exists, EACCES, EROFS, ENOSPC ...
OpResult makeFolderReporting(const QString& logical);

} // namespace quorix::platform
