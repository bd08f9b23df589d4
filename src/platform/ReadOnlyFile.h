#pragma once

#include "platform/Fd.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace quorix::platform {

// A plain file opened for reading only, for parsers that read a few parts of a file (the
// icon of a program met while listing). Folders, FIFOs, devices and sockets are never
// opened, so a hostile entry in a folder cannot make the listing wait.
class ReadOnlyFile
{
public:
    // nullptr when the path cannot be opened or is no plain file.
    static std::unique_ptr<ReadOnlyFile> open(const QString& logical);

    qint64 size() const { return m_size; }
    // Up to length bytes from offset; fewer at the end of the file or on an error.
    QByteArray read(qint64 offset, qint64 length);
    // Up to length bytes from offset into buffer, read until the end of the file whatever
    // size() said when the file was opened (files of /proc report 0). Returns the count
    // read; fewer than length only at the end of the file or on an error.
    qint64 readInto(char* buffer, qint64 offset, qint64 length);

private:
    ReadOnlyFile(Fd fd, qint64 size) : m_fd(std::move(fd)), m_size(size) {}
    Fd m_fd;
    qint64 m_size;
};

} // namespace quorix::platform
