#include "platform/ReadWholeFile.h"

#include "platform/Fd.h"
#include "platform/SystemError.h"

#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

namespace {

WholeFile failed(int error)
{
    WholeFile result;
    result.status = WholeFile::Failed;
    result.error = error;
    result.errorText = opFailed(error).errorText;
    return result;
}

} // namespace

WholeFile readWholeFile(const QByteArray& nativePath, qint64 limit)
{
    if (nativePath.isEmpty() || nativePath.contains('\0'))
        return {};
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    Fd fd(::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid())
        return errno == ENOENT || errno == ENOTDIR ? WholeFile{} : failed(errno);
    struct stat st
    {
    };
    if (::fstat(fd.get(), &st) != 0)
        return failed(errno);
    if (S_ISDIR(st.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(st.st_mode))
        return failed(EINVAL);
    WholeFile result;
    result.status = WholeFile::Read;
    // Read to the end whatever the size said (the file may grow while it is read).
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(errno);
        if (n == 0)
            break;
        if (result.bytes.size() + n > limit)
            return failed(EFBIG);
        result.bytes.append(buffer, n);
    }
    return result;
}

WholeFile readSharedDataFile(const QString& relativePath)
{
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, relativePath);
    // QStandardPaths decodes file names as UTF-8.
    return path.isEmpty() ? WholeFile{} : readWholeFile(path.toUtf8());
}

} // namespace quorix::platform
