#pragma once

// The one writer of every file the program saves (settings, histories, ...): the whole
// content goes to a temporary file in the target's folder, every write is checked, the
// file is flushed to the disk (fsync) and closed (checked), renamed over the old file, and
// the folder is flushed. Any failure removes the temporary file and leaves the old file
// exactly as it was; the result then carries the errno and the system's text for it.
// A crash at any moment leaves either the old or the new file, never a mix or a truncated
// one. Library "commit" calls are not used: one of them reported success on a full disk
// after its flush had failed.

#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace quorix::platform {

// Native byte path (any bytes but NUL).
OpResult writeNativeFileSafely(const QByteArray& nativePath, const QByteArray& bytes);
// Native path held as text with the reversible mapping (PathMapping.h, nativePathText).
OpResult writeFileSafely(const QString& nativePath, const QByteArray& bytes);
// Logical path (drive letter); a path that names no drive fails with ENOENT.
OpResult writeLogicalFileSafely(const QString& logicalPath, const QByteArray& bytes);

// The steps of a write, in order.
enum class SafeWriteStep {
    Create,     // the temporary file is made
    Write,      // after each chunk written (bytesWritten: total so far)
    Sync,       // fsync of the temporary file
    Close,      // close of the temporary file (the descriptor is closed in any case)
    Rename,     // rename over the target
    SyncFolder, // fsync of the folder after the rename
};

// Test seam: called at each step before the step's own outcome is known (Write: after the
// chunk). Returns 0 to go on or an errno that fails the step as if the system had
// reported it. Crash tests may end the process from it. Not for use while writes run on
// other threads.
using SafeWriteHook = std::function<int(SafeWriteStep step, qint64 bytesWritten)>;
void setSafeWriteHookForTests(SafeWriteHook hook);

} // namespace quorix::platform
