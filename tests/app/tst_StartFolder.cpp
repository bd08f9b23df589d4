#include "support/DriveSandbox.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/StartFolder.h"
#include "app/ui/TForm1.h"

#include <QComboBox>
#include <QDir>
#include <QTest>

#include <memory>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// The show sequence's check of the saved start folder, on drives in a temporary folder.
class StartFolderTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> m_drives;

private slots:
    void initTestCase()
    {
        m_drives = std::make_unique<DriveSandbox>(QStringList{u"C"_s, u"A=removable:"_s});
        m_drives->mkdir(u'C', u"DATA"_s);
    }
    void cleanupTestCase() { m_drives.reset(); }

    // Drives and existing folders are taken as they are, without a question.
    void presentOrDriveAsksNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("existing folder") << u"C:\\DATA"_s;
        QTest::newRow("drive") << u"C:"_s;
        QTest::newRow("drive without medium") << u"A:"_s;
        QTest::newRow("unknown drive") << u"Q:"_s;
    }
    void presentOrDriveAsksNothing()
    {
        QFETCH(QString, folder);
        ScriptedDialogs script;
        QCOMPARE(checkStartFolder(folder, QPoint()), StartFolder::Keep);
        QUORIX_VERIFY_SCRIPT(script);
    }

    void missingFolderYesCreatesIt()
    {
        ScriptedDialogs script;
        script.expectWarning(IDYES);
        TForm1 form;
        form.move(200, 150);
        form.CurrentDir = u"C:\\GONE\\DEEPER"_s;
        form.show();
        QUORIX_VERIFY_SCRIPT(script);
        const DialogCall& call = script.calls().constFirst();
        QCOMPARE(call.text, u"ディレクトリが見つかりません。ディレクトリを作成しますか？"_s);
        // The offscreen platform settles the frame (2 px margins) only after the show
        // event, so the position taken then may lie that much off the final one.
        QVERIFY((call.position - QPoint(form.x() + 50, form.y() + 50)).manhattanLength() <= 4);
        QCOMPARE(call.flags, int(WarningButtons::YesNo));
        QVERIFY(QDir(m_drives->native(u'C', u"GONE/DEEPER"_s)).exists());
        QCOMPARE(form.CurrentDir, u"C:\\GONE\\DEEPER"_s);
    }

    void missingFolderNoShowsDriveC()
    {
        ScriptedDialogs script;
        script.expectWarning(IDNO);
        TForm1 form;
        form.CurrentDir = u"C:\\NOWHERE"_s;
        form.show();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(form.CurrentDir, u"c:"_s);
        QCOMPARE(form.ComboBox1->currentText(), u"c:"_s);
        QVERIFY(!QDir(m_drives->native(u'C', u"NOWHERE"_s)).exists());
    }
};

QUORIX_TEST(StartFolderTest)
#include "tst_StartFolder.moc"
