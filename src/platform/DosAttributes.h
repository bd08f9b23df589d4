#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace quorix::platform {

// The user.DOSATTRIB extended attribute, as Samba and Wine keep it: a text "0x" + hex
// digits (Samba may follow it with a NUL and a binary block, which is ignored here).
inline constexpr char DosAttribName[] = "user.DOSATTRIB";

// Attribute bits held in the value; 0 for a value that does not start with "0x".
quint32 parseDosAttrib(const char* value, qsizetype size);

// Reads the value of path (following links). Returns false when the file system does not
// support extended attributes at all (so the caller may stop asking); *bits is 0 then.
bool readDosAttrib(const char* path, quint32* bits);
// The same for the entry name of the folder open as dirFd, whose own path is folder (ending
// in "/"): the kernel then looks up only the name (the whole path is made and used where
// it cannot be asked so).
bool readDosAttribAt(int dirFd, const char* name, const QByteArray& folder, quint32* bits);

// Stores the hidden, system and archive bits of attributes and keeps everything else the
// value holds (see updatedDosAttrib); removes a value that would say nothing but zero.
// Nothing is written when the value stays the same. Returns 0 or errno; a file system
// without extended attributes counts as success when nothing is to be stored.
int writeDosAttrib(const char* path, quint32 attributes);

} // namespace quorix::platform
