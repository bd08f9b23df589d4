/*
 * Counts the items of a file-operation result by outcome; Partial counts as done, so the two
 * counts always sum to the number of items.
 */
#include "fileops/OperationCounts.h"

namespace quorix::fileops {

int entriesDone(const platform::FileOperationResult& result)
{
    int done = 0;
    for (const platform::FileOperationItem& item : result.items) {
        if (item.outcome == platform::ItemOutcome::Done ||
            item.outcome == platform::ItemOutcome::Partial)
            ++done;
    }
    return done;
}

int entriesNotDone(const platform::FileOperationResult& result)
{
    return int(result.items.size()) - entriesDone(result);
}

} // namespace quorix::fileops
