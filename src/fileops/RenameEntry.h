#pragma once

// Renaming one entry of the shown folder.

#include <QString>

namespace quorix {

struct RenameResult
{
    bool ok = false;
    QString reason; // the system's text when refused
};

// Renames the entry oldName of folder (a logical folder, "C:" for a root) to newName, both
// reversible names. Never replaces an entry: the system refuses a name in use, also one
// that differs from another entry's only in letter case. Empty, "." and ".." are refused
// as invalid names.
RenameResult renameEntry(const QString& folder, const QString& oldName, const QString& newName);

// The system's text for a name that cannot name an entry.
QString invalidNameReason();

} // namespace quorix
