#pragma once

// Reading a whole small file by its native path (the program's settings and histories,
// the desktop's configuration files).

#include <QByteArray>
#include <QString>

namespace quorix::platform {

struct WholeFile
{
    enum Status { Read, Missing, Failed };
    Status status = Missing;
    QByteArray bytes;
    int error = 0; // errno when Failed
    QString errorText;
};

// Missing: no entry of that name (ENOENT, or a name on the way that is a file).
// Failed: anything else that keeps the file from being read whole, also a folder or any
// other entry that is no plain file (a FIFO would make the caller wait) and a file larger
// than limit bytes (EFBIG).
WholeFile readWholeFile(const QByteArray& nativePath, qint64 limit = qint64(64) << 20);

// The first file of that relative path ("mime/text/plain.xml") in the desktop's shared data
// folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS), read whole; Missing when none has it.
WholeFile readSharedDataFile(const QString& relativePath);

} // namespace quorix::platform
