/*
 * Resolves each logical path to a native one through reach() and resolveLogical(), then acts on it
 * with stat, statvfs, mkdir, chmod and utimensat. Failures come back as errno values, either
 * inside an OpResult or folded into a plain false.
 */
#include "platform/FileSystem.h"

#include "platform/DosAttributes.h"
#include "platform/DriveTable.h"
#include "platform/PathMapping.h"
#include "platform/SystemError.h"
#include "platform/VolumeCheck.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace quorix::platform {

namespace {

// Native path of an entry that must be reachable; the error explains why it is not.
bool reach(const QString& logical, QByteArray* native, int* error)
{
    const NativeTarget target = resolveLogical(logical);
    // A drive with no medium fails with ENOMEDIUM; every other resolution failure reports ENOENT.
    switch (target.status) {
    case NativeTarget::Ok:
        *native = target.path;
        return true;
    case NativeTarget::NoMedium:
        *error = ENOMEDIUM;
        return false;
    default:
        *error = ENOENT;
        return false;
    }
}

} // namespace

bool volumeMounted(QChar letter, const QByteArray& nativeRoot)
{
    struct stat st
    {
    };
    // The root must be a directory, and its device id must still be the one DriveTable holds for
    // this letter.
    if (stat(nativeRoot.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return DriveTable::current().stillMounted(letter, quint64(st.st_dev));
}

bool isDirectory(const QString& logical)
{
    QByteArray native;
    int error = 0;
    struct stat st
    {
    };
    // stat follows symbolic links, so a link to a folder counts as a directory here.
    return reach(logical, &native, &error) && stat(native.constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

bool exists(const QString& logical)
{
    QByteArray native;
    int error = 0;
    struct stat st
    {
    };
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    return reach(logical, &native, &error) && lstat(native.constData(), &st) == 0;
}

std::optional<quint64> freeBytes(const QString& logicalRoot)
{
    QByteArray native;
    int error = 0;
    struct statvfs vfs
    {
    };
    // The byte count is free blocks times fragment size: for example, 1000 blocks of 4096 bytes
    // give 4,096,000.
    if (!reach(logicalRoot, &native, &error) || statvfs(native.constData(), &vfs) != 0)
        return std::nullopt;
    // f_bfree, not f_bavail: the volume's free blocks, including those kept for root.
    return quint64(vfs.f_bfree) * quint64(vfs.f_frsize);
}

bool volumePresent(const QString& logicalRoot)
{
    const NativeTarget target = resolveLogical(logicalRoot);
    if (target.status != NativeTarget::Ok)
        return false;
    // The letter must also be known to the drive table, and its root must still be mounted.
    const std::optional<Drive> drive = DriveTable::current().drive(target.letter);
    return drive && volumeMounted(target.letter, drive->root);
}

bool makeFolder(const QString& logical)
{
    QByteArray native;
    int error = 0;
    // The mode 0777 is still narrowed by the process umask.
    return reach(logical, &native, &error) && mkdir(native.constData(), 0777) == 0;
}

OpResult setAttributes(const QString& logical, quint32 attributes)
{
    QByteArray native;
    int error = 0;
    if (!reach(logical, &native, &error))
        return opFailed(error);
    const char* path = native.constData();
    struct stat st
    {
    };
    if (stat(path, &st) != 0)
        return opFailed(errno);
    const mode_t mode = st.st_mode & 07777;
    // With 0644 and FA_READONLY set, wanted becomes 0444; with 0444 and FA_READONLY clear, it
    // becomes 0644.
    const mode_t wanted =
        (attributes & FA_READONLY) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    // Writing an extended attribute needs write permission: a file that becomes writable is
    // made so first; one that becomes read-only after its attribute is written; one that
    // stays read-only is writable for the owner only while the attribute is written.
    if ((wanted & S_IWUSR) && wanted != mode && chmod(path, wanted) != 0)
        return opFailed(errno);
    error = writeDosAttrib(path, attributes);
    // This is the case where the file stays read-only. Owner write is granted only while
    // writeDosAttrib retries, and then the mode is restored.
    if (error == EACCES && !(mode & S_IWUSR) && !(wanted & S_IWUSR)) {
        if (chmod(path, mode | S_IWUSR) != 0)
            return opFailed(error);
        error = writeDosAttrib(path, attributes);
        // A chmod failure is reported only when the attribute write itself succeeded, so the first
        // error is the one kept.
        if (chmod(path, wanted) != 0 && error == 0)
            error = errno;
        return error ? opFailed(error) : opDone();
    }
    if (!(wanted & S_IWUSR) && wanted != mode && chmod(path, wanted) != 0 && error == 0)
        error = errno;
    return error ? opFailed(error) : opDone();
}

OpResult setLastWriteTime(const QString& logical, const QDateTime& local)
{
    QByteArray native;
    int error = 0;
    if (!reach(logical, &native, &error))
        return opFailed(error);
    if (!local.isValid())
        return opFailed(EINVAL);
    const qint64 ms = local.toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    // Seconds are floored so that tv_nsec stays non-negative. For ms = -1500, seconds = -2499/1000
    // = -2 and nanoseconds = 500,000,000.
    times[1].tv_sec = time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    times[1].tv_nsec = long(ms - qint64(times[1].tv_sec) * 1000) * 1000000L;
    if (utimensat(AT_FDCWD, native.constData(), times, 0) != 0)
        return opFailed(errno);
    return opDone();
}

} // namespace quorix::platform
