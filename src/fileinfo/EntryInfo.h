#pragma once

#include <QDateTime>
#include <QString>

namespace quorix {

// What the file information dialog shows of one entry of a folder, as the folder
// enumeration reports it.
struct EntryInfo
{
    bool found = false; // false: the entry is no longer there
    bool isFolder = false;
    quint32 attributes = 0; // read-only, hidden, system, archive, directory bits
    quint64 size = 0;
    QDateTime lastWrite; // local; invalid when unknown
};

// The entry named exactly name (its caption) in the logical folder.
EntryInfo readEntry(const QString& folder, const QString& name);

} // namespace quorix
