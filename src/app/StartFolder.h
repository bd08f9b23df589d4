#pragma once

#include <QPoint>
#include <QString>

namespace quorix {

// What the show sequence does with the folder saved as the start folder.
enum class StartFolder {
    Keep,      // a drive, an existing folder, or the question was left unanswered
    Create,    // the user asked for the missing folder to be made
    UseDriveC, // the user declined: show drive C instead
};

// Checks the start folder; when it is missing asks "ディレクトリが見つかりません。..."
// through the dialog service with the question's top-left corner at questionAt.
// The two steps below, for a window that checks the folder off its thread.
StartFolder checkStartFolder(const QString& folder, QPoint questionAt);

// A drive ("C:") is kept without looking at it; anything else is checked.
bool startFolderNeedsCheck(const QString& folder);
// The question about a missing start folder and what its answer means.
StartFolder askForMissingStartFolder(QPoint questionAt);

// What is shown instead of a start folder the user declined to make: drive C.
QString startFallbackFolder();

// Makes folder with every missing parent; false when it could not be made.
bool makeStartFolder(const QString& folder);

} // namespace quorix
