#pragma once

#include <QString>

namespace quorix {

// Stored program paths are shown and taken in upper case (the command settings dialog's
// rule), while Linux names keep their case. This finds the existing file a stored path
// means: the path as written when it names a file, otherwise each folder and then the file
// looked up without regard to case, folder by folder (the exact spelling first). A folder
// is not a file. Returns the logical path as spelled on disk, or an empty text when there
// is no such file.
QString existingFileSpelling(const QString& logical);

} // namespace quorix
