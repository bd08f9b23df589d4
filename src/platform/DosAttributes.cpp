#include "platform/DosAttributes.h"

#include "platform/DosAttribValue.h"

#include <atomic>
#include <cerrno>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quorix::platform {

quint32 parseDosAttrib(const char* value, qsizetype size)
{
    if (size < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return 0;
    quint32 bits = 0;
    for (qsizetype i = 2; i < size && i < 10; ++i) {
        const char c = value[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        bits = (bits << 4) | quint32(digit);
    }
    return bits;
}

bool readDosAttrib(const char* path, quint32* bits)
{
    *bits = 0;
    char value[256];
    const ssize_t n = getxattr(path, DosAttribName, value, sizeof value);
    if (n >= 0) {
        *bits = parseDosAttrib(value, n);
        return true;
    }
    return errno != ENOTSUP;
}

namespace {

// getxattrat() of Linux 6.13, not yet wrapped by the C library: the same number on every
// architecture.
constexpr long kGetXattrAt = 464;

struct XattrArgs
{
    quint64 value;
    quint32 size;
    quint32 flags;
};

// False once the kernel has said it does not know getxattrat().
std::atomic<bool> xattrAtKnown{true};

} // namespace

bool readDosAttribAt(int dirFd, const char* name, const QByteArray& folder, quint32* bits)
{
    const auto byPath = [&] {
        return readDosAttrib(QByteArray(folder).append(name).constData(), bits);
    };
    if (!xattrAtKnown.load(std::memory_order_relaxed))
        return byPath();
    *bits = 0;
    char value[256];
    XattrArgs args{quint64(quintptr(value)), quint32(sizeof value), 0};
    const long n = syscall(kGetXattrAt, dirFd, name, 0, DosAttribName, &args, sizeof args);
    if (n >= 0) {
        *bits = parseDosAttrib(value, qsizetype(n));
        return true;
    }
    // An older kernel does not know the call; a sandbox may refuse calls it does not know.
    if (errno == ENOSYS || errno == EPERM) {
        xattrAtKnown.store(false, std::memory_order_relaxed);
        return byPath();
    }
    return errno != ENOTSUP;
}

namespace {

// The whole current value; empty when there is none. False with *error set when it cannot
// be read for another reason.
bool readWholeValue(const char* path, QByteArray* value, int* error)
{
    value->clear();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = getxattr(path, DosAttribName, nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA || errno == ENOTSUP)
                return true;
            *error = errno;
            return false;
        }
        value->resize(qsizetype(size));
        const ssize_t n = getxattr(path, DosAttribName, value->data(), size_t(value->size()));
        if (n >= 0) {
            value->resize(qsizetype(n));
            return true;
        }
        if (errno != ERANGE) { // ERANGE: the value grew in between; ask again
            *error = errno;
            return false;
        }
    }
    *error = ERANGE;
    return false;
}

} // namespace

int writeDosAttrib(const char* path, quint32 attributes)
{
    QByteArray old;
    int error = 0;
    if (!readWholeValue(path, &old, &error))
        return error;
    const QByteArray value = updatedDosAttrib(old, attributes);
    if (value == old)
        return 0;
    if (value.isEmpty()) {
        if (removexattr(path, DosAttribName) == 0 || errno == ENODATA || errno == ENOTSUP)
            return 0;
        return errno;
    }
    return setxattr(path, DosAttribName, value.constData(), size_t(value.size()), 0) == 0 ? 0
                                                                                          : errno;
}

} // namespace quorix::platform
