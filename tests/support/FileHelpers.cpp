/*
 * Makes, reads and inspects files for tests in two ways: QString paths go through QFile, and
 * native byte paths go through POSIX calls on descriptors held by Fd, so names that are not UTF-8
 * work too. tree builds on entries and lstatOf, and captions reads the rows a listing model holds.
 */
#include "support/FileHelpers.h"

#include "listing/FileListModel.h"
#include "listing/ListRow.h"
#include "platform/fileops/NativeFs.h"

#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quorix::test {

using platform::fileops::Fd;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray readOrMissing(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray readAll(const QByteArray& nativePath)
{
    Fd fd(::open(nativePath.constData(), O_RDONLY | O_CLOEXEC));
    QByteArray out;
    if (!fd.valid())
        return out;
    // Reads in 64 KiB chunks until read gives 0 at the end or -1 on an error; after an error the
    // bytes read so far are returned.
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

bool writeFile(const QByteArray& nativePath, const QByteArray& bytes, mode_t permissions)
{
    // The file is created with 0600 and its bits are set by fchmod afterwards, because the
    // creation mask applies to the open mode but not to fchmod; an existing file is truncated and
    // its bits are replaced too.
    Fd fd(::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.valid())
        return false;
    return ::write(fd.get(), bytes.constData(), size_t(bytes.size())) == bytes.size() &&
           ::fchmod(fd.get(), permissions) == 0;
}

bool makeDir(const QByteArray& nativePath, mode_t permissions)
{
    // mkdir fails on an existing entry, so an existing folder gives false.
    return ::mkdir(nativePath.constData(), 0700) == 0 &&
           ::chmod(nativePath.constData(), permissions) == 0;
}

bool exists(const QByteArray& nativePath)
{
    struct stat st;
    return ::lstat(nativePath.constData(), &st) == 0;
}

bool removeEntry(const QByteArray& nativePath)
{
    // unlink fails on a folder, so rmdir is tried next, and rmdir removes only an empty one.
    return ::unlink(nativePath.constData()) == 0 || ::rmdir(nativePath.constData()) == 0;
}

bool removeTree(const QByteArray& nativePath)
{
    return platform::fileops::removeTree(AT_FDCWD, nativePath) == 0;
}

QByteArray dosAttrib(const QByteArray& nativePath)
{
    char value[256];
    // Both a missing attribute and a value longer than 256 bytes make getxattr fail, and so give
    // empty bytes.
    const ssize_t n = ::getxattr(nativePath.constData(), "user.DOSATTRIB", value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, qsizetype(n));
}

struct stat lstatOf(const QByteArray& nativePath)
{
    // Zeroed so that a failed lstat gives st_mode 0, which no S_IS test matches.
    struct stat st = {};
    ::lstat(nativePath.constData(), &st);
    return st;
}

bool setTimes(const QByteArray& nativePath, qint64 mtimeSeconds)
{
    const struct timespec times[2] = {{time_t(mtimeSeconds), 0}, {time_t(mtimeSeconds), 0}};
    // AT_SYMLINK_NOFOLLOW sets the times of a link itself.
    return ::utimensat(AT_FDCWD, nativePath.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

QList<QByteArray> entries(const QByteArray& nativeFolder)
{
    Fd fd(::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QList<QByteArray> names;
    if (fd.valid())
        platform::fileops::listDir(fd.get(), &names);
    // Sorted bytewise; an unreadable folder gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

QList<QByteArray> tree(const QByteArray& nativeFolder)
{
    QList<QByteArray> out;
    // The lambda gets itself as a parameter, because it cannot name itself to recurse.
    const auto walk = [&out](const QByteArray& dir, const QByteArray& prefix, auto& self) -> void {
        for (const QByteArray& name : entries(dir)) {
            // Each folder comes just before its contents: "A", "A/x", then "B".
            out << prefix + name;
            const QByteArray p = dir + '/' + name;
            if (S_ISDIR(lstatOf(p).st_mode))
                self(p, prefix + name + '/', self);
        }
    };
    walk(nativeFolder, {}, walk);
    return out;
}

QStringList captions(const std::vector<ListRow>& rows)
{
    QStringList list;
    list.reserve(qsizetype(rows.size()));
    for (const ListRow& row : rows)
        list.append(row.caption);
    return list;
}

QStringList captions(const FileListModel& model)
{
    return captions(model.rows());
}

} // namespace quorix::test
