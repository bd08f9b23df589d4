#pragma once

#include "platform/Fd.h"

#include <QString>

#include <memory>

namespace quorix::platform {

// One running copy per program file name: a lock file in the user's runtime folder held
// with flock(). The kernel drops the lock when the process ends, however it ends.
class InstanceLock
{
public:
    // nullptr when another process holds the lock. When the lock file cannot be made at all,
    // returns a lock that holds nothing (held() false): the program runs unprotected.
    static std::unique_ptr<InstanceLock> acquire(const QString& name);

    // The file name of the program path: the text after the last '/', '\' or ':'.
    static QString nameForProgram(const QString& programFilePath);

    // Folder that holds the lock files "quorix-lock-<name>": $XDG_RUNTIME_DIR when it is
    // usable, else the private folder /tmp/quorix-<uid>.
    static QByteArray lockFolder();

    // The local socket through which the copy that holds the lock takes a folder from a
    // copy started after it: "quorix-socket-<name>" beside the lock file.
    static QString socketPath(const QString& name);

    bool held() const { return m_fd.valid(); }

private:
    explicit InstanceLock(Fd fd) : m_fd(std::move(fd)) {}
    Fd m_fd;
};

} // namespace quorix::platform
