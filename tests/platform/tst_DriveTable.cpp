/*
 * Tests how the drive-letter table is built. It can come from a spec string of LETTER=[kind:]root
 * entries, from the QUORIX_DRIVES variable through reload, or from mounts-file text through
 * parseMounts, kindForMount and fromMounts. DriveTable::current() is shared by the whole process,
 * so cleanup reloads it after every test; otherwise a table read from the environment would reach
 * later tests. The last test also checks this machine's own table: each root must be an existing
 * folder on its own device, outside /proc and /sys.
 */
#include "platform/DriveTable.h"
#include "platform/Mounts.h"
#include "support/TestMain.h"

#include <QTest>

#include <sys/stat.h>

using namespace quorix::platform;
using namespace Qt::StringLiterals;

// Registers DriveKind as a meta-type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(quorix::platform::DriveKind)

class tst_DriveTable : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { DriveTable::reload(); }

    void specReplacesTable()
    {
        // Of ten entries only six letters remain. bogus has no '=', X has an unknown kind, Y has a
        // relative root, and the second C= replaces the first. Lower-case d counts as D, and A has
        // a kind but no root.
        const DriveTable table = DriveTable::fromSpec(
            "C=/home/me;d=cdrom:/media/cd/;E=removable:/media/usb;A=removable:;"
            "R=RamDisk:/mnt/ram;N=remote:/net/share;bogus;X=weird:/x;Y=relative/path;C=/");
        const QList<Drive> drives = table.drives();
        QCOMPARE(drives.size(), 6);
        QCOMPARE(drives.at(0).letter, QLatin1Char('A')); // letter order
        QCOMPARE(drives.at(0).kind, DriveKind::Removable);
        QVERIFY(drives.at(0).root.isEmpty());               // no medium
        QCOMPARE(table.drive(u'c')->root, QByteArray("/")); // the later C= wins
        // The trailing slash of /media/cd/ is dropped from the root.
        QCOMPARE(table.drive(u'D')->root, QByteArray("/media/cd"));
        QCOMPARE(table.drive(u'd')->kind, DriveKind::CdRom);
        QCOMPARE(table.drive(u'E')->kind, DriveKind::Removable);
        QCOMPARE(table.drive(u'R')->kind, DriveKind::RamDisk);
        QCOMPARE(table.drive(u'N')->kind, DriveKind::Remote);
        QVERIFY(!table.drive(u'X'));
        QVERIFY(!table.drive(u'Y'));
        QVERIFY(!table.drive(u'Z'));
        QVERIFY(!table.drive(u'?'));
    }

    void environmentVariableIsRead()
    {
        qputenv("QUORIX_DRIVES", "C=/tmp;M=cdrom:");
        DriveTable::reload();
        // The variable is unset right after reload, and the checks still see its values: the table
        // keeps what reload read.
        qunsetenv("QUORIX_DRIVES");
        QCOMPARE(DriveTable::current().drives().size(), 2);
        QCOMPARE(DriveTable::current().drive(u'C')->root, QByteArray("/tmp"));
        QCOMPARE(DriveTable::current().drive(u'M')->kind, DriveKind::CdRom);
    }

    void mountsParsed()
    {
        const QList<MountEntry> mounts =
            parseMounts("/dev/sdb1 /media/me/My\\040Disk vfat rw 0 0\nbroken\n");
        QCOMPARE(mounts.size(), 1);
        QCOMPARE(mounts.at(0).point, QByteArray("/media/me/My Disk"));
        QCOMPARE(mounts.at(0).type, QByteArray("vfat"));
    }

    void mountKinds_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<DriveKind>("blockKind");
        QTest::addColumn<DriveKind>("expected"); // Unknown = not a drive
        const auto fixed = DriveKind::Fixed;
        const auto none = DriveKind::Unknown;
        // Each system mount gives no drive even when its block kind is Fixed: proc, cgroup,
        // devpts, tmpfs under /run, root, /boot and /snap.
        QTest::newRow("proc") << QByteArray("proc /proc proc") << fixed << none;
        QTest::newRow("cgroup") << QByteArray("cgroup /sys/fs/cgroup/cpu cgroup") << fixed << none;
        QTest::newRow("devpts") << QByteArray("devpts /dev/pts devpts") << fixed << none;
        QTest::newRow("run tmpfs") << QByteArray("tmpfs /run/user/1000 tmpfs") << fixed << none;
        QTest::newRow("root") << QByteArray("/dev/sda1 / ext4") << fixed << none;
        QTest::newRow("boot") << QByteArray("/dev/sda2 /boot/efi vfat") << fixed << none;
        QTest::newRow("snap") << QByteArray("/dev/loop3 /snap/core/1 squashfs") << fixed << none;
        QTest::newRow("home disk") << QByteArray("/dev/sdb1 /home ext4") << fixed << fixed;
        // The block kind passed in decides removable media. For CD, remote and RAM-disk rows the
        // result differs from the Fixed block kind.
        QTest::newRow("usb stick") << QByteArray("/dev/sdc1 /media/me/STICK vfat")
                                   << DriveKind::Removable << DriveKind::Removable;
        QTest::newRow("udisks media") << QByteArray("/dev/sdc1 /run/media/me/STICK exfat")
                                      << DriveKind::Removable << DriveKind::Removable;
        QTest::newRow("cd") << QByteArray("/dev/sr0 /media/cdrom iso9660") << fixed
                            << DriveKind::CdRom;
        QTest::newRow("nfs") << QByteArray("srv:/export /mnt/nfs nfs4") << fixed
                             << DriveKind::Remote;
        QTest::newRow("cifs") << QByteArray("//srv/share /mnt/share cifs") << fixed
                              << DriveKind::Remote;
        QTest::newRow("sshfs") << QByteArray("me@srv: /mnt/ssh fuse.sshfs") << fixed
                               << DriveKind::Remote;
        QTest::newRow("ram disk") << QByteArray("tmpfs /mnt/ram tmpfs") << fixed
                                  << DriveKind::RamDisk;
    }
    void mountKinds()
    {
        QFETCH(QByteArray, line);
        QFETCH(DriveKind, blockKind);
        QFETCH(DriveKind, expected);
        // Rows give only the first three fields, so options and the two number fields are appended
        // to make a full mounts line.
        const QList<MountEntry> mounts = parseMounts(line + " rw 0 0\n");
        QCOMPARE(mounts.size(), 1);
        // kindForMount gives no value for a non-drive; mapping that to Unknown lets one column
        // hold both outcomes.
        QCOMPARE(kindForMount(mounts.at(0), blockKind).value_or(DriveKind::Unknown), expected);
    }

    // The table of this machine: C: is "/", every further letter is a real, distinct folder.
    void automaticTableOfThisMachine()
    {
        // Only the / mount becomes a drive. proc, sysfs and the /etc/hostname mount are all
        // dropped, so C: is the only letter and A: stays unused.
        const DriveTable table = DriveTable::fromMounts(
            "proc /proc proc rw 0 0\nsysfs /sys sysfs rw 0 0\n/dev/x /etc/hostname ext4 rw 0 0\n"
            "/dev/x / ext4 rw 0 0\n");
        QCOMPARE(table.drives().size(), 1);
        QCOMPARE(table.drive(u'C')->root, QByteArray("/"));
        QCOMPARE(table.drive(u'C')->kind, DriveKind::Fixed);
        QVERIFY(!table.drive(u'A'));

        // With the variable unset, reload builds the table from the machine's own mounts.
        qunsetenv("QUORIX_DRIVES");
        DriveTable::reload();
        const QList<Drive> drives = DriveTable::current().drives();
        QVERIFY(!drives.isEmpty());
        QCOMPARE(DriveTable::current().drive(u'C')->root, QByteArray("/"));
        QList<dev_t> devices;
        for (const Drive& d : drives) {
            struct stat st
            {
            };
            QVERIFY(stat(d.root.constData(), &st) == 0 && S_ISDIR(st.st_mode));
            // Collecting st_dev values catches two letters that lead onto the same device.
            QVERIFY2(!devices.contains(st.st_dev), d.root.constData());
            devices.append(st.st_dev);
            QVERIFY(!d.root.startsWith("/proc") && !d.root.startsWith("/sys"));
            QVERIFY(d.kind != DriveKind::Unknown);
        }
    }
};

QUORIX_CORE_TEST(tst_DriveTable)
#include "tst_DriveTable.moc"
