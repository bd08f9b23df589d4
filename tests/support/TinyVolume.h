#pragma once

// A real, tiny file system for full-disk tests: a tmpfs of a few hundred KiB mounted on a
// temporary folder for the length of a test. Mounting needs root; elsewhere (or where the
// mount is refused, as in some containers) skipReason() says why and the test skips, or
// fails under CI (support/SkipOrFail.h).

#include "support/SkipOrFail.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quorix::test {

class TinyVolume
{
public:
    explicit TinyVolume(int kib = 256)
    {
        if (::geteuid() != 0) {
            m_skip = "full-disk test: needs root to mount a tiny tmpfs";
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0755";
        if (!m_dir.isValid() || ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(),
                                        "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            m_skip = QByteArray("full-disk test: cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~TinyVolume()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    TinyVolume(const TinyVolume&) = delete;
    TinyVolume& operator=(const TinyVolume&) = delete;

    // Empty when the volume is mounted.
    const QByteArray& skipReason() const { return m_skip; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    quint64 freeBytes() const
    {
        struct statvfs vfs;
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &vfs) != 0)
            return 0;
        return quint64(vfs.f_bfree) * vfs.f_frsize;
    }

    // Fills the volume with a filler file until at most leaveBytes are free. Returns false
    // when the volume could not be filled that far.
    bool fill(quint64 leaveBytes = 0)
    {
        const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("filler")));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        while (freeBytes() > leaveBytes) {
            const quint64 room = freeBytes() - leaveBytes;
            const size_t n = size_t(qMin<quint64>(room, quint64(block.size())));
            if (::write(fd, block.constData(), n) <= 0)
                break;
        }
        ::close(fd);
        return freeBytes() <= leaveBytes;
    }

    // Gives the filler's space back.
    void unfill() { QFile::remove(m_dir.filePath(QStringLiteral("filler"))); }

    // Names in the volume's root besides the filler, sorted (hidden ones included).
    QStringList entries() const
    {
        QStringList names =
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name);
        names.removeAll(QStringLiteral("filler"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_skip;
    bool m_mounted = false;
};

} // namespace quorix::test

// Skips the current test when the volume could not be mounted (fails it under CI).
#define QUORIX_REQUIRE_TINY_VOLUME(volume)                                                         \
    do {                                                                                           \
        if (!(volume).skipReason().isEmpty())                                                      \
            QUORIX_SKIP_OR_FAIL((volume).skipReason().constData());                                \
    } while (false)
