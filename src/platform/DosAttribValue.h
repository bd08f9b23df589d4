#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace quorix::platform {

// The value of user.DOSATTRIB after a change of the classic attributes, for the programs
// that share it (Samba, ksmbd, Wine).
//
// The value is a text "0x" + hex digits; Samba follows it with a NUL and a binary record
// (a version, a level, then fields such as the creation time, each field 4-aligned from the
// start of the value) that holds the attributes once more. The text is rewritten; the
// record is kept with every field it has, and its attribute field (versions 1 to 5) is
// set to the same bits, so every reader sees one set of attributes.
//
// attributes: the read-only, hidden, system and archive bits wanted. Hidden, system and
// archive are stored. Read-only lives in the owner write permission: the value's own
// read-only bit is never added, but one that is there is cleared with the box, so the
// value never calls a writable file read-only. The other bits Windows lets a program set
// (normal, temporary, offline, not indexed) are cleared, as setting attributes there
// replaces them; the bits it does not let a program set (directory, compressed, sparse,
// ...) are kept.
//
// Returns the new value; an empty result means "no value" (the text alone said nothing
// more than zero attributes, so it is removed). old is the current value, empty for none.
QByteArray updatedDosAttrib(const QByteArray& old, quint32 attributes);

} // namespace quorix::platform
