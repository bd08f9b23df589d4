#pragma once

// Small helpers for making and reading files in tests, and for reading back what a listing
// shows. Paths given as QString go through QFile; paths given as QByteArray are native byte
// paths, so names that are not UTF-8 can be made and checked too.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <vector>

namespace quorix {
struct ListRow;
class FileListModel;
} // namespace quorix

namespace quorix::test {

// The whole file; empty when it cannot be read.
QByteArray readAll(const QString& path);
QByteArray readAll(const QByteArray& nativePath);
// The whole file; "<missing>" when it cannot be read, so that a missing file and an empty
// one differ.
QByteArray readOrMissing(const QString& path);

// Creates or replaces the file (or appends, with QIODevice::Append); false on any error.
bool writeFile(const QString& path, const QByteArray& bytes = "x",
               QIODevice::OpenMode mode = QIODevice::WriteOnly);
// Creates or replaces the file with exactly these permission bits (the creation mask does
// not apply); false on any error.
bool writeFile(const QByteArray& nativePath, const QByteArray& bytes, mode_t permissions = 0644);

// Makes one folder with exactly these permission bits; false on any error.
bool makeDir(const QByteArray& nativePath, mode_t permissions = 0755);
bool exists(const QByteArray& nativePath);
// Removes a file or an empty folder; a whole tree.
bool removeEntry(const QByteArray& nativePath);
bool removeTree(const QByteArray& nativePath);
// The DOS attributes kept in the extended attribute user.DOSATTRIB; empty when there are none.
QByteArray dosAttrib(const QByteArray& nativePath);
struct stat lstatOf(const QByteArray& nativePath);
// Sets access and modification time (seconds since the epoch) of the entry itself.
bool setTimes(const QByteArray& nativePath, qint64 mtimeSeconds);
// Names in a folder, sorted; "." and ".." left out.
QList<QByteArray> entries(const QByteArray& nativeFolder);
// Every path below a folder (relative, sorted), for comparing whole trees.
QList<QByteArray> tree(const QByteArray& nativeFolder);

// The captions of the rows, in list order.
QStringList captions(const std::vector<ListRow>& rows);
QStringList captions(const FileListModel& model);

} // namespace quorix::test
