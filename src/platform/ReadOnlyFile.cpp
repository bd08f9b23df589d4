/*
 * Opens a logical path as a read-only descriptor only when it names a plain file, checking with
 * stat before opening and with fstat on the opened descriptor, and keeps the size seen at that
 * moment. read clips each request to that size; readInto does not, and reads until pread returns
 * zero. Both loops retry on EINTR and stop early on end of file or error, giving back what they
 * gathered.
 */
#include "platform/ReadOnlyFile.h"

#include "platform/PathMapping.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::open(const QString& logical)
{
    bool ok = false;
    const QByteArray native = toNative(logical, &ok);
    if (!ok)
        return nullptr;
    // A special file is not even opened: opening some devices has effects of its own.
    struct stat before;
    if (::stat(native.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return nullptr;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    Fd fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid())
        return nullptr;
    struct stat st;
    // The entry may have been swapped between the stat and the open, so the opened descriptor is
    // checked again.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    return std::unique_ptr<ReadOnlyFile>(new ReadOnlyFile(std::move(fd), qint64(st.st_size)));
}

QByteArray ReadOnlyFile::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= m_size)
        return {};
    // Size 100, offset 90, length 50: length becomes 10.
    length = qMin(length, m_size - offset);
    QByteArray buffer(qsizetype(length), Qt::Uninitialized);
    qint64 done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(m_fd.get(), buffer.data() + done, size_t(length - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // Drops the unread tail after a short read or an error.
    buffer.truncate(qsizetype(done));
    return buffer;
}

qint64 ReadOnlyFile::readInto(char* buffer, qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0)
        return 0;
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd.get(), buffer + done, size_t(length - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace quorix::platform
