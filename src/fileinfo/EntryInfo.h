#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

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

// The size of the picture the dialog shows.
inline constexpr int kLargeIconPixels = 32;

// All the dialog reads of the disk for one entry, read in one go before it is shown (the
// window has it read on a worker): the entry, and the icon of a program file (a name
// ending in ".EXE" that is not a folder), closest to kLargeIconPixels.
struct ShownEntry
{
    EntryInfo entry;
    std::optional<QByteArray> programIcon;
};
ShownEntry readShownEntry(const QString& folder, const QString& name);

} // namespace quorix
