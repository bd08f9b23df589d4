#pragma once

#include "platform/fileops/FileOperation.h"

namespace quorix::fileops {

// Entries of the request that were handled at least in part (done, or a folder of which
// only some entries were handled).
int entriesDone(const platform::FileOperationResult& result);
// Entries left as they were (skipped, failed or cancelled).
int entriesNotDone(const platform::FileOperationResult& result);

} // namespace quorix::fileops
