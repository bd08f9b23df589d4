/*
 * Byte-path string helpers and thin POSIX wrappers that report failure as an errno value instead
 * of -1, for the engine's copy, move and delete code. Most wrappers work relative to an open
 * directory descriptor, so a name is looked up in a folder already opened instead of being
 * resolved again from a full path. listDir, isSameOrBelow and removeTree open descriptors of their
 * own (a second handle on the folder, each parent, each subfolder), so the caller's descriptor is
 * never consumed or moved. creationMask reads the mask once and keeps the result for the life of
 * the process.
 */
#include "platform/fileops/NativeFs.h"

#include "platform/DirStream.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <vector>

namespace quorix::platform::fileops {

QByteArray joinPath(const QByteArray& dir, const QByteArray& name)
{
    // An empty folder gives the bare name, so joinPath("", "x") is "x" and not "/x".
    if (dir.isEmpty())
        return name;
    // A folder ending in a slash, such as "/", is not given a second one: "/" and "a" make "/a".
    if (dir.endsWith('/'))
        return dir + name;
    return dir + '/' + name;
}

QByteArray baseName(const QByteArray& path)
{
    qsizetype end = path.size();
    // Trailing slashes are dropped first: for "/a/b/" end stops at 4, the slash before "b" is
    // found at 2, and mid(3, 1) gives "b".
    while (end > 0 && path.at(end - 1) == '/')
        --end;
    const qsizetype slash = path.lastIndexOf('/', end - 1);
    return path.mid(slash + 1, end - slash - 1);
}

QByteArray parentPath(const QByteArray& path)
{
    qsizetype end = path.size();
    // Stopping at 1 keeps a leading slash, so "///" ends with end 1, finds the slash at 0 and
    // gives "/".
    while (end > 1 && path.at(end - 1) == '/')
        --end;
    // An empty path has no slash to look for and gives "."; "/a/b" finds the slash at 2 and gives
    // "/a".
    const qsizetype slash = end > 0 ? path.lastIndexOf('/', end - 1) : -1;
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray cleanPath(const QByteArray& path)
{
    QByteArray out;
    // Only a leading slash is kept as such; split yields empty parts for doubled and trailing
    // slashes, which are dropped with ".". For example "./a//b/." becomes "a/b".
    if (path.startsWith('/'))
        out = "/";
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // The endsWith test keeps "/" followed by "a" from becoming "//a".
        if (!out.isEmpty() && !out.endsWith('/'))
            out += '/';
        out += part;
    }
    return out.isEmpty() ? QByteArrayLiteral(".") : out;
}

int lstatAt(int dirFd, const QByteArray& name, struct stat* st)
{
    // AT_SYMLINK_NOFOLLOW reports on a symbolic link itself, never on its target.
    return ::fstatat(dirFd, name.constData(), st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int statPath(const QByteArray& path, struct stat* st, bool follow)
{
    const int r = follow ? ::stat(path.constData(), st) : ::lstat(path.constData(), st);
    return r == 0 ? 0 : errno;
}

int openDirAt(int dirFd, const QByteArray& name, Fd* out, bool follow)
{
    // Without follow, O_NOFOLLOW makes a final symbolic link fail instead of being opened, and
    // O_DIRECTORY makes any entry that is not a folder fail.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    const int fd = ::openat(dirFd, name.constData(), flags);
    if (fd < 0)
        return errno;
    // out is changed only on success; after a failure it keeps what it held.
    out->reset(fd);
    return 0;
}

int listDir(int dirFd, QList<QByteArray>* names, QList<unsigned char>* types)
{
    // A fresh descriptor of "." leaves the caller's dirFd and its read position as they were; the
    // stream takes over this copy.
    Fd copy(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!copy.valid())
        return errno;
    const DirStream dir = openDirStream(std::move(copy));
    if (!dir)
        return errno;
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on an error; clearing errno first tells them
        // apart, since 0 afterwards means the end.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            error = errno;
            break;
        }
        const char* n = entry->d_name;
        // Exactly "." and ".." are left out; names such as "..x" are kept.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        // Names read before a failing readdir stay in names even though the error is returned.
        names->append(QByteArray(n));
        if (types)
            types->append(entry->d_type);
    }
    return error;
}

int creationMask()
{
    // umask() would have to set it to read it, which races with other threads.
    static const int mask = [] {
        // Runs only on the first call, through the static initialiser; the result, including -1,
        // is kept from then on.
        Fd fd(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
        char buf[4096];
        // A single read of at most 4095 bytes is all that is parsed.
        const ssize_t n = fd.valid() ? ::read(fd.get(), buf, sizeof buf - 1) : -1;
        if (n <= 0)
            return -1;
        const QByteArray status(buf, n);
        const qsizetype at = status.indexOf("\nUmask:");
        if (at < 0)
            return -1;
        bool ok = false;
        // at + 8 steps over the 7 bytes of "\nUmask:" and one separator; the rest of the line is
        // parsed as octal, so "0022" gives 18.
        const int value =
            status.mid(at + 8, status.indexOf('\n', at + 1) - at - 8).trimmed().toInt(&ok, 8);
        return ok ? value : -1;
    }();
    return mask;
}

bool isSameOrBelow(int dirFd, const Identity& ancestor)
{
    struct stat st;
    if (::fstat(dirFd, &st) != 0)
        return false;
    // dirFd being the ancestor itself answers true before any walk.
    if (identityOf(st) == ancestor)
        return true;
    Fd current;
    int here = dirFd;
    // Depth is bounded by PATH_MAX-deep trees; the limit only guards against a loop.
    for (int depth = 0; depth < 8192; ++depth) {
        // Each step opens ".." of the previous level; current holds that descriptor so here stays
        // usable for the next openat.
        Fd up(::openat(here, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!up.valid())
            return false;
        struct stat upSt;
        if (::fstat(up.get(), &upSt) != 0)
            return false;
        if (identityOf(upSt) == ancestor)
            return true;
        if (identityOf(upSt) == identityOf(st))
            return false; // the root is its own parent
        st = upSt;
        current = std::move(up);
        here = current.get();
    }
    return false;
}

void copyUserXattrs(int fromFd, int toFd)
{
    // The first call only asks for the list's size; no attributes (0) or a failure copies nothing.
    ssize_t size = ::flistxattr(fromFd, nullptr, 0);
    if (size <= 0)
        return;
    // The list is a run of NUL-terminated names; the second call reports how much of the buffer it
    // filled.
    std::vector<char> list(size_t(size) + 1);
    size = ::flistxattr(fromFd, list.data(), list.size());
    if (size <= 0)
        return;
    std::vector<char> value;
    for (ssize_t at = 0; at < size;) {
        const char* name = list.data() + at;
        // strnlen is bounded by the bytes left, and at moves past the name and its terminating
        // NUL.
        const size_t len = ::strnlen(name, size_t(size - at));
        at += ssize_t(len) + 1;
        // Only the "user." namespace is copied; every other name is passed over.
        if (::strncmp(name, "user.", 5) != 0)
            continue;
        const ssize_t vlen = ::fgetxattr(fromFd, name, nullptr, 0);
        if (vlen < 0)
            continue;
        // The value buffer is sized by a size query; got, the length the second call returned, is
        // what is set on the target.
        value.resize(size_t(vlen) + 1);
        const ssize_t got = ::fgetxattr(fromFd, name, value.data(), value.size());
        if (got < 0)
            continue;
        // ENOTSUP and the like: the target volume has no room for these attributes.
        (void)::fsetxattr(toFd, name, value.data(), size_t(got), 0);
    }
}

int writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        // A short write moves on: of 10 bytes, a write of 4 leaves the next call writing 6 bytes
        // from data + 4.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // An interrupted write is repeated without counting progress.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write of 0 bytes would loop forever, so it stops with EIO.
        if (n == 0)
            return EIO;
        data += n;
        size -= size_t(n);
    }
    return 0;
}

int closeChecked(Fd& fd)
{
    // An empty Fd counts as closed successfully.
    if (!fd.valid())
        return 0;
    // The descriptor is gone after close() whatever it returns (EINTR included).
    return ::close(fd.release()) == 0 ? 0 : errno;
}

QByteArray temporaryName()
{
    // 64 random bits in base 36 give at most 13 characters between the prefix and ".tmp"; the
    // leading dot hides the entry from listings that leave out dot files. Callers that meet an
    // existing name draw another.
    const quint64 r = QRandomGenerator::global()->generate64();
    return ".quorix-" + QByteArray::number(r, 36) + ".tmp";
}

namespace {

// Depth first: children go before their folder, and after a failure the walk goes on, so as much
// as possible is removed while the first error is kept.
int removeTreeIn(int dirFd, const QByteArray& name, dev_t volume, int depth)
{
    struct stat st;
    // An entry that is already gone counts as removed.
    if (const int e = lstatAt(dirFd, name, &st))
        return e == ENOENT ? 0 : e;
    // Anything that is not a folder, symbolic links to folders included, is removed as an entry
    // and never followed.
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(dirFd, name.constData(), 0) == 0 || errno == ENOENT ? 0 : errno;
    // volume is the device of the top entry, fixed by removeTree.
    if (st.st_dev != volume)
        return EXDEV; // a volume mounted inside: never emptied through its mount point
    if (depth > 4096)
        return ELOOP;
    Fd sub;
    if (const int e = openDirAt(dirFd, name, &sub))
        return e;
    QList<QByteArray> names;
    // A listing error becomes the result, but any names read before it are still removed.
    int first = listDir(sub.get(), &names);
    for (const QByteArray& child : names) {
        const int e = removeTreeIn(sub.get(), child, volume, depth + 1);
        // Later errors are dropped; only the first one is reported.
        if (e && !first)
            first = e;
    }
    sub.reset();
    // A child that stayed makes this removal fail with ENOTEMPTY, which is reported only when no
    // earlier error was kept.
    if (::unlinkat(dirFd, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT && !first)
        first = errno;
    return first;
}

} // namespace

int removeTree(int dirFd, const QByteArray& name)
{
    struct stat st;
    // The entry's own device, not its link target's, fixes the volume the walk stays on; a missing
    // entry gives 0.
    if (const int e = lstatAt(dirFd, name, &st))
        return e == ENOENT ? 0 : e;
    return removeTreeIn(dirFd, name, st.st_dev, 0);
}

} // namespace quorix::platform::fileops
