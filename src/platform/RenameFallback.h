#pragma once

// The one rename that never replaces an existing entry, for the in-place renames and the
// file-operation engine alike.

namespace quorix::platform {

// renameat2(RENAME_NOREPLACE); where the file system refuses the flag (NFS, some FUSE
// volumes), renameWithoutReplaceFlag. Returns 0 or errno (EEXIST when `to` exists).
int renameNoReplaceAt(int fromDirFd, const char* from, int toDirFd, const char* to);

// Moves from to `to` without ever replacing an entry, on file systems that refuse the
// RENAME_NOREPLACE flag. A file is linked under the new name (link() fails when that name
// exists) and then unlinked under the old one; when that unlink fails, the new link is
// removed again and the error returned, so the entry is never left under both names with
// a success reported. Returns 0 or errno.
int renameWithoutReplaceFlag(int fromDirFd, const char* from, int toDirFd, const char* to);
int renameWithoutReplaceFlag(const char* from, const char* to);

// Test-only faults of the renames above. Production code never installs any.
struct RenameFaults
{
    bool refuseFlag = false; // renameat2 answers EINVAL, as where the flag is refused
    int unlinkError = 0;     // unlinking the old name after the link fails with this errno
};
// Installs faults (not owned; nullptr removes them). Not while a rename runs.
void setRenameFaultsForTests(const RenameFaults* faults);

} // namespace quorix::platform
