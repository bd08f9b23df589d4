#include "platform/SafeWrite.h"

#include "platform/PathMapping.h"
#include "platform/SystemError.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

namespace {

constexpr qint64 WriteChunk = 64 * 1024;
// Room left in a name of NAME_MAX bytes for the temporary file's prefix and suffix.
constexpr qsizetype MaxNameInTemporary = 200;

SafeWriteHook& hook()
{
    static SafeWriteHook h;
    return h;
}

int hookAt(SafeWriteStep step, qint64 written = 0)
{
    return hook() ? hook()(step, written) : 0;
}

QByteArray temporaryNameFor(const QByteArray& name)
{
    return '.' + name.left(MaxNameInTemporary) + '.' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

// A link is written through: the file it leads to is replaced, the link stays. A link
// that leads nowhere is replaced itself.
QByteArray throughLinks(const QByteArray& path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return path;
    QByteArray target(resolved);
    ::free(resolved);
    return target;
}

class Writer
{
public:
    ~Writer()
    {
        // Only reached with a temporary file still there when a step failed.
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_tempName.isEmpty())
            ::unlinkat(m_dirFd, m_tempName.constData(), 0);
        if (m_dirFd >= 0)
            ::close(m_dirFd);
    }

    int run(const QByteArray& path, const QByteArray& bytes)
    {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
        const QByteArray name = path.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..")
            return EISDIR;

        // Read access lets the folder be flushed; a folder that can only be written and
        // entered still takes the file, without the flush.
        m_dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_dirFd < 0 && errno == EACCES) {
            m_dirFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_folderSyncable = false;
        }
        if (m_dirFd < 0)
            return errno;

        struct stat old;
        const bool replacing = ::fstatat(m_dirFd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
        if (replacing) {
            if (S_ISDIR(old.st_mode))
                return EISDIR;
            // A file made read-only stays as it is, also for a privileged user: the
            // owner's write bit is the read-only attribute of the file.
            if (S_ISREG(old.st_mode) &&
                (!(old.st_mode & S_IWUSR) ||
                 ::faccessat(m_dirFd, name.constData(), W_OK, AT_EACCESS) != 0))
                return EACCES;
        } else if (errno != ENOENT) {
            return errno;
        }

        if (const int e = hookAt(SafeWriteStep::Create))
            return e;
        const mode_t mode = replacing && S_ISREG(old.st_mode) ? (old.st_mode & 0777) : 0666;
        for (int attempt = 0; m_fd < 0; ++attempt) {
            const QByteArray temp = temporaryNameFor(name);
            m_fd = ::openat(m_dirFd, temp.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (m_fd >= 0)
                m_tempName = temp;
            else if (errno != EEXIST || attempt > 100)
                return errno;
        }
        if (replacing && S_ISREG(old.st_mode)) {
            // The creation mask may have taken bits the old file had; a privileged writer
            // gives the file back to its owner.
            ::fchmod(m_fd, old.st_mode & 07777);
            struct stat made;
            if (::fstat(m_fd, &made) == 0 &&
                (made.st_uid != old.st_uid || made.st_gid != old.st_gid))
                (void)::fchown(m_fd, old.st_uid, old.st_gid);
        }

        qint64 done = 0;
        while (done < bytes.size()) {
            const size_t want = size_t(qMin(WriteChunk, bytes.size() - done));
            const ssize_t n = ::write(m_fd, bytes.constData() + done, want);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += n;
            if (const int e = hookAt(SafeWriteStep::Write, done))
                return e;
        }

        if (::fsync(m_fd) != 0)
            return errno;
        if (const int e = hookAt(SafeWriteStep::Sync, done))
            return e;

        // Some file systems (network ones) report a failed write only here.
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return errno;
        if (const int e = hookAt(SafeWriteStep::Close, done))
            return e;

        if (const int e = hookAt(SafeWriteStep::Rename, done))
            return e;
        if (::renameat(m_dirFd, m_tempName.constData(), m_dirFd, name.constData()) != 0)
            return errno;
        m_tempName.clear();

        // The new name reaches the disk with the folder. A file system that cannot flush
        // folders says EINVAL; that is no failure.
        if (m_folderSyncable && ::fsync(m_dirFd) != 0 && errno != EINVAL)
            return errno;
        if (const int e = hookAt(SafeWriteStep::SyncFolder, done))
            return e;
        return 0;
    }

private:
    int m_dirFd = -1;
    int m_fd = -1;
    bool m_folderSyncable = true;
    QByteArray m_tempName; // set while the temporary file exists
};

} // namespace

OpResult writeNativeFileSafely(const QByteArray& nativePath, const QByteArray& bytes)
{
    if (nativePath.isEmpty() || nativePath.contains('\0'))
        return opFailed(ENOENT);
    Writer writer;
    const int e = writer.run(throughLinks(nativePath), bytes);
    return e == 0 ? opDone() : opFailed(e);
}

OpResult writeFileSafely(const QString& nativePath, const QByteArray& bytes)
{
    return writeNativeFileSafely(nativePathBytes(nativePath), bytes);
}

OpResult writeLogicalFileSafely(const QString& logicalPath, const QByteArray& bytes)
{
    bool ok = false;
    const QByteArray native = toNative(logicalPath, &ok);
    if (!ok)
        return opFailed(ENOENT);
    return writeNativeFileSafely(native, bytes);
}

void setSafeWriteHookForTests(SafeWriteHook hook_)
{
    hook() = std::move(hook_);
}

} // namespace quorix::platform
