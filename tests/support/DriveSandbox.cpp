/*
 * Makes temporary folders natively and maps drive letters onto them by writing QUORIX_DRIVES and
 * reloading the drive table. Each letter gets a folder below m_dir, or below a second TempFolder
 * on another volume when its entry carries the marker from onSecondVolume. folderOf picks the
 * base, and every path helper builds on it. Members are destroyed after the destructor body, so
 * the earlier mapping is back before the folders are removed.
 */
#include "support/DriveSandbox.h"

#include "platform/DriveTable.h"
#include "platform/FileSystem.h"
#include "platform/fileops/NativeFs.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace quorix::test {

namespace {

// Marks the entry of a drive on the second volume; no kind or path ends so.
const QString kSecondVolume = QStringLiteral("@second-volume");

// Gives the owner full rights on every folder below path, so that the tree can be removed
// even where a test left a folder read-only or closed.
void unlockTree(const QByteArray& path)
{
    ::chmod(path.constData(), 0700);
    // The chmod comes first because the names in a folder without read or search rights cannot be
    // listed.
    for (const QByteArray& name : entries(path)) {
        const QByteArray child = path + '/' + name;
        // lstat does not follow links, so a link to a folder outside the tree is left alone.
        if (S_ISDIR(lstatOf(child).st_mode))
            unlockTree(child);
    }
}

} // namespace

TempFolder::TempFolder(const QByteArray& base)
{
    // mkdtemp replaces the six X with unique characters in place, so the pattern must be a
    // writable copy.
    QByteArray pattern =
        (base.isEmpty() ? QFile::encodeName(QDir::tempPath()) : base) + "/quorix-test-XXXXXX";
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

TempFolder::~TempFolder()
{
    if (m_path.isEmpty())
        return;
    // Only when plain removal fails are all folders opened to the owner and removal tried once
    // more; the result of that second try is not checked.
    if (platform::fileops::removeTree(AT_FDCWD, m_path) != 0) {
        unlockTree(m_path);
        platform::fileops::removeTree(AT_FDCWD, m_path);
    }
}

QByteArray TempFolder::secondVolumeBase()
{
    const QByteArray shm = "/dev/shm";
    struct stat shmSt, tmpSt;
    if (::stat(shm.constData(), &shmSt) != 0 || !S_ISDIR(shmSt.st_mode) ||
        ::access(shm.constData(), W_OK) != 0)
        return {};
    // A tmpfs on the temporary folder's own device gives no second volume, so the empty result is
    // returned.
    if (::stat(QFile::encodeName(QDir::tempPath()).constData(), &tmpSt) != 0 ||
        tmpSt.st_dev == shmSt.st_dev)
        return {};
    return shm;
}

// An unset variable and an empty one are told apart, so each comes back as it was.
DriveSandbox::DriveSandbox(const QStringList& drives)
    : m_saved(qgetenv("QUORIX_DRIVES")), m_wasSet(qEnvironmentVariableIsSet("QUORIX_DRIVES"))
{
    QStringList entries;
    // Each entry is copied, so chopping the marker leaves the caller's list alone; an entry must
    // not be empty, since its first character is the letter.
    for (QString d : drives) {
        const QChar letter = d.at(0);
        if (d.endsWith(kSecondVolume)) {
            d.chop(kSecondVolume.size());
            // With no second volume the base is empty, and the folder falls back to the temporary
            // folder.
            m_second = std::make_unique<TempFolder>(TempFolder::secondVolumeBase());
            m_secondLetter = letter;
        }
        // What follows the letter and '=': "C" gives an empty kind, "D=cdrom" gives "cdrom" and
        // "A=removable:" gives "removable:".
        const QString kind = d.mid(2);
        // A drive without a medium, or on a folder of the caller's own.
        if (kind.contains(u':') || kind.startsWith(u'/')) {
            entries << QString(letter) + u'=' + kind;
            continue;
        }
        const QString folder = root(letter);
        QDir().mkpath(folder);
        // "C" becomes "C=<folder>" and "D=cdrom" becomes "D=cdrom:<folder>", with the folder made
        // first.
        entries << QString(letter) + u'=' + (kind.isEmpty() ? QString() : kind + u':') + folder;
    }
    qputenv("QUORIX_DRIVES", entries.join(u';').toUtf8());
    platform::DriveTable::reload();
}

DriveSandbox::~DriveSandbox()
{
    if (m_wasSet)
        qputenv("QUORIX_DRIVES", m_saved);
    else
        qunsetenv("QUORIX_DRIVES");
    platform::DriveTable::reload();
}

QString DriveSandbox::onSecondVolume(QChar letter, const QString& kind)
{
    // onSecondVolume('D') gives "D=ramdisk@second-volume", which the constructor turns back into
    // "D=ramdisk" on the second volume.
    return QString(letter) + u'=' + kind + kSecondVolume;
}

QByteArray DriveSandbox::folderOf(QChar letter) const
{
    // m_secondLetter is a null QChar until a marked entry sets it, so any other letter uses m_dir.
    const TempFolder& base = m_second && letter == m_secondLetter ? *m_second : m_dir;
    return base.path() + '/' + char(letter.toLatin1());
}

QString DriveSandbox::root(QChar letter) const
{
    return QFile::decodeName(folderOf(letter));
}

QString DriveSandbox::native(QChar letter, const QString& relative) const
{
    return relative.isEmpty() ? root(letter) : root(letter) + u'/' + relative;
}

QByteArray DriveSandbox::bytes(QChar letter, const QByteArray& relative) const
{
    const QByteArray folder = folderOf(letter);
    return relative.isEmpty() ? folder : folder + '/' + relative;
}

QString DriveSandbox::logical(QChar letter, const QString& relative)
{
    const QString drive = QString(letter) + u':';
    return relative.isEmpty() ? drive : drive + u'\\' + QString(relative).replace(u'/', u'\\');
}

QStringList DriveSandbox::names(QChar letter, const QString& relative) const
{
    return QDir(native(letter, relative))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

void DriveSandbox::mkdir(QChar letter, const QString& relative) const
{
    // QVERIFY returns only from this helper: the failure is recorded, but the calling test goes on
    // unless it checks QTest::currentTestFailed().
    QVERIFY(QDir().mkpath(native(letter, relative)));
}

void DriveSandbox::write(QChar letter, const QString& relative, const QByteArray& data) const
{
    const QString path = native(letter, relative);
    QVERIFY(QDir().mkpath(path.left(path.lastIndexOf(u'/'))));
    QVERIFY2(writeFile(path, data), qPrintable(path));
}

void DriveSandbox::file(QChar letter, const QString& relative, qint64 size, quint32 attributes,
                        const QDateTime& time, const QByteArray& contents) const
{
    write(letter, relative, contents);
    // Only a size beyond the contents grows the file with zeros; a smaller size leaves the file as
    // written.
    if (size > contents.size())
        QVERIFY(QFile::resize(native(letter, relative), size));
    // Time and attributes go through the platform layer by logical name, so they depend on the
    // mapping this sandbox installed.
    if (time.isValid())
        QVERIFY(platform::setLastWriteTime(logical(letter, relative), time).ok);
    if (attributes)
        QVERIFY(platform::setAttributes(logical(letter, relative), attributes).ok);
}

bool DriveSandbox::file(QChar letter, const QByteArray& relative, const QByteArray& contents) const
{
    return writeFile(bytes(letter, relative), contents);
}

bool DriveSandbox::folder(QChar letter, const QByteArray& relative) const
{
    return makeDir(bytes(letter, relative));
}

bool DriveSandbox::present(QChar letter, const QByteArray& relative) const
{
    return exists(bytes(letter, relative));
}

QByteArray DriveSandbox::contents(QChar letter, const QByteArray& relative) const
{
    return readAll(bytes(letter, relative));
}

bool DriveSandbox::setXattr(QChar letter, const QByteArray& relative, const char* name,
                            const QByteArray& value) const
{
    return ::setxattr(bytes(letter, relative).constData(), name, value.constData(),
                      size_t(value.size()), 0) == 0;
}

bool DriveSandbox::userXattrsWork() const
{
    const QByteArray path = m_dir.path();
    if (::setxattr(path.constData(), "user.quorix-probe", "1", 1, 0) != 0)
        return false;
    ::removexattr(path.constData(), "user.quorix-probe");
    return true;
}

} // namespace quorix::test
