/*
 * Tests the drive menu. driveMenuItems turns the drives of a sandboxed drive table into captions
 * with an accelerator and into icon indices, ordered by letter. driveOfMenuCaption gets the drive
 * back from a caption. A drive of Unknown kind gets no item, and a lower-case letter is shown in
 * upper case. driveMenuPosition places the menu from a rectangle and the list height.
 */
#include "support/TestMain.h"

#include "navigation/DriveMenu.h"
#include "support/DriveSandbox.h"

#include <QTest>

using namespace quorix;
using namespace Qt::StringLiterals;
using platform::DriveKind;

class DriveMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void captions_data()
    {
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("icons");
        // Drives are given out of order (D, A, C) and come back sorted A, C, D, with icons 6, 8,
        // 11 in that same order.
        QTest::newRow("floppy, disk, cd")
            << QStringList{u"D=cdrom"_s, u"A=removable"_s, u"C"_s}
            << QStringList{u"&A: (ﾌﾛｯﾋﾟｰﾃﾞｨｽｸ)"_s, u"&C: (固定ﾃﾞｨｽｸ)"_s, u"&D: (CD-ROM)"_s}
            << QList<int>{6, 8, 11};
        // A removable drive on a letter other than A gets the removable caption and icon 7, not
        // the floppy one.
        QTest::newRow("only A: is a floppy")
            << QStringList{u"C"_s, u"E=removable"_s}
            << QStringList{u"&C: (固定ﾃﾞｨｽｸ)"_s, u"&E: (ﾘﾑｰﾊﾞﾌﾞﾙﾃﾞｨｽｸ)"_s} << QList<int>{8, 7};
        // Q's entry ends in a colon, yet it still gets its CD-ROM caption and icon 11, and it
        // sorts before R.
        QTest::newRow("network, ram disk, no medium")
            << QStringList{u"C"_s, u"N=remote"_s, u"R=ramdisk"_s, u"Q=cdrom:"_s}
            << QStringList{u"&C: (固定ﾃﾞｨｽｸ)"_s, u"&N: (ﾈｯﾄﾜｰｸ)"_s, u"&Q: (CD-ROM)"_s,
                           u"&R: (RAM ﾃﾞｨｽｸ)"_s}
            << QList<int>{8, 9, 11, 12};
    }
    void captions()
    {
        QFETCH(QStringList, drives);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, icons);
        // The sandbox is built before DriveTable::current() is read, so the table that is read
        // holds this row's drives.
        test::DriveSandbox sandbox(drives);
        const QList<DriveMenuItem> items = driveMenuItems(platform::DriveTable::current().drives());
        QStringList gotCaptions;
        QList<int> gotIcons;
        for (const DriveMenuItem& i : items) {
            gotCaptions << i.caption;
            gotIcons << i.iconIndex;
        }
        QCOMPARE(gotCaptions, captions);
        QCOMPARE(gotIcons, icons);
        // mid(1, 2) skips the leading & and keeps the letter and colon, e.g. "&A: (...)" gives
        // "A:".
        for (const QString& c : captions)
            QCOMPARE(driveOfMenuCaption(c), c.mid(1, 2));
    }

    void unknownKindGetsNoItem()
    {
        // B is dropped for its Unknown kind; lower-case c comes back as "&C:".
        const QList<platform::Drive> drives{{u'B', DriveKind::Unknown, "/x"},
                                            {u'c', DriveKind::Fixed, "/"}};
        const QList<DriveMenuItem> items = driveMenuItems(drives);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].caption, u"&C: (固定ﾃﾞｨｽｸ)"_s);
    }

    void position()
    {
        // Half the list height is truncated: 301 / 2 = 150.
        QCOMPARE(driveMenuPosition(QRect(100, 50, 580, 400), 301), QPoint(130, 300));
        // x is the rectangle's left plus 30 (-20 + 30 = 10); y is its top plus its height, minus
        // half the list height (0 + 500 - 150 = 350).
        QCOMPARE(driveMenuPosition(QRect(-20, 0, 600, 500), 300), QPoint(10, 350));
    }
};

QUORIX_CORE_TEST(DriveMenuTest)
#include "tst_DriveMenu.moc"
