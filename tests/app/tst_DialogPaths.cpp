#include "support/TestMain.h"

#include "app/ui/DialogPaths.h"
#include "platform/PathMapping.h"
#include "support/DriveSandbox.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// The file dialogs are Qt's and name files by Qt's own conversion: the folder they open at
// is one Qt can open, and what they return maps to the logical path of that file.
class DialogPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void folderForTheDialog()
    {
        DriveSandbox drives;
        QVERIFY(drives.folder(u'C', "D"));
        QVERIFY(drives.folder(u'C', "D/raw\xFF\xFE"));
        QVERIFY(drives.folder(u'C', "D/raw\xFF\xFE/in"));
        drives.mkdir(u'C', u"D/日本"_s);
        const QString plain = nativeFolderForDialog(u"C:\\D\\日本"_s);
        QCOMPARE(plain, drives.native(u'C', u"D/日本"_s));
        QVERIFY(QDir(plain).exists());
        QCOMPARE(logicalPathFromDialog(plain), u"C:\\D\\日本"_s);
        // A folder whose name Qt cannot hold opens at its parent.
        const QString odd = u"C:\\D\\"_s + platform::nameFromNative("raw\xFF\xFE") + u"\\in"_s;
        QCOMPARE(nativeFolderForDialog(odd), drives.native(u'C', u"D"_s));
        QVERIFY(nativeFolderForDialog(u"Q:\\X"_s).isEmpty());
    }
};

QUORIX_CORE_TEST(DialogPathsTest)
#include "tst_DialogPaths.moc"
