#pragma once

// The fixture for tests on real files: temporary folders, made and removed natively so that
// names of any byte value work, and drive letters mapped onto them (QUORIX_DRIVES) for the
// length of a test.

#include "support/FileHelpers.h"
#include "support/SkipOrFail.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorix::test {

// A folder made below base (default: the temporary folder), removed with everything in it
// when the object goes, read-only folders and names that are not UTF-8 included.
class TempFolder
{
public:
    explicit TempFolder(const QByteArray& base = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    // Native path of the folder.
    const QByteArray& path() const { return m_path; }
    // Native path below the folder: folder / "a/b".
    QByteArray operator/(const QByteArray& relative) const { return m_path + '/' + relative; }

    // A folder on another volume than the temporary folder (a tmpfs such as /dev/shm), or
    // empty when the machine has none.
    static QByteArray secondVolumeBase();

private:
    QByteArray m_path;
};

class DriveSandbox
{
public:
    // Each entry maps one drive letter:
    //   "C"                  C: as a fixed drive in a folder of its own in the sandbox
    //   "D=cdrom"            D: of that kind (fixed, removable, remote, cdrom, ramdisk)
    //   "A=removable:"       a drive without a medium: nothing after the colon
    //   "E=ramdisk:/a/path"  a drive on a folder of the caller's own ("E=/a/path": fixed)
    //   onSecondVolume('D')  D: in a folder of its own on another volume than the others
    //                        (see TempFolder::secondVolumeBase; check with
    //                        QUORIX_REQUIRE_SECOND_VOLUME first)
    // The previous mapping comes back when the sandbox goes.
    explicit DriveSandbox(const QStringList& drives = {QStringLiteral("C")});
    ~DriveSandbox();
    DriveSandbox(const DriveSandbox&) = delete;
    DriveSandbox& operator=(const DriveSandbox&) = delete;

    // The entry of a drive of that kind on another volume.
    static QString onSecondVolume(QChar letter, const QString& kind = QStringLiteral("ramdisk"));

    // Native folder of a drive letter made by the sandbox.
    QString root(QChar letter) const;
    // Native path of a path below a drive, "/" separated: native('C', "A/B").
    QString native(QChar letter, const QString& relative = {}) const;
    // The same as native bytes, for names that are not UTF-8: bytes('C', "A/\x93\xfa").
    QByteArray bytes(QChar letter, const QByteArray& relative = {}) const;
    // The program's name of a path below a drive: logical('C', "A/B") is "C:\A\B";
    // logical('C') is "C:".
    static QString logical(QChar letter, const QString& relative = {});
    // Names in a folder below a drive, sorted; hidden ones, "." and ".." left out.
    QStringList names(QChar letter, const QString& relative = {}) const;

    // Makes a folder with the folders above it, or a file with its contents (the folders
    // above it made too); a failure fails the running test.
    void mkdir(QChar letter, const QString& relative) const;
    void write(QChar letter, const QString& relative, const QByteArray& data = "x") const;

    // A file with a given size (zero-filled after the contents), attributes (FA_* flags,
    // through the platform layer) and last-write time (local time); a failure fails the
    // running test.
    void file(QChar letter, const QString& relative, qint64 size, quint32 attributes = 0,
              const QDateTime& time = {}, const QByteArray& contents = {}) const;

    // Byte-named entries: true on success, for QVERIFY.
    bool file(QChar letter, const QByteArray& relative, const QByteArray& contents = {}) const;
    bool folder(QChar letter, const QByteArray& relative) const;
    bool present(QChar letter, const QByteArray& relative) const;
    QByteArray contents(QChar letter, const QByteArray& relative) const;
    bool setXattr(QChar letter, const QByteArray& relative, const char* name,
                  const QByteArray& value) const;

    // Whether the file system of the sandbox keeps user extended attributes.
    bool userXattrsWork() const;

private:
    QByteArray folderOf(QChar letter) const;

    TempFolder m_dir;
    std::unique_ptr<TempFolder> m_second; // the sandbox's folder on the second volume
    QChar m_secondLetter;
    QByteArray m_saved;
    bool m_wasSet = false;
};

} // namespace quorix::test

// Skips the current test when the machine has no second volume for the sandbox (fails it
// under CI: support/SkipOrFail.h).
#define QUORIX_REQUIRE_SECOND_VOLUME()                                                             \
    do {                                                                                           \
        if (quorix::test::TempFolder::secondVolumeBase().isEmpty())                                \
            QUORIX_SKIP_OR_FAIL("no tmpfs at /dev/shm apart from the temporary folder's volume");  \
    } while (false)
