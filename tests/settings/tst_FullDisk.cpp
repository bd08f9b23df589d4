#include "support/DriveSandbox.h"
#include "support/FileHelpers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/TinyVolume.h"

#include "app/ui/TForm1.h"
#include "platform/FileSystem.h"
#include "platform/ProgramPath.h"
#include "settings/HistoryList.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

using namespace quorix;
using namespace quorix::settings;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// The program's folder on a full volume: closing the window must not destroy the settings
// or the histories, and must say so.
class FullDiskTest : public QObject
{
    Q_OBJECT

    const QByteArray m_ini = "[Main]\r\nDirPath=C:\r\nLeft=33\r\n";
    const QByteArray m_mask = "*.TXT\r\n*.*\r\n";
    const QByteArray m_paths = "C:\\OLD\r\n";

private slots:
    void closeOnAFullVolume_data()
    {
        QTest::addColumn<int>("failing"); // 0 settings, 1 path history, 2 mask history
        QTest::newRow("settings file") << 0;
        QTest::newRow("path history") << 1;
        QTest::newRow("mask history") << 2;
    }

    void closeOnAFullVolume()
    {
        QFETCH(int, failing);
        test::TinyVolume volume(256);
        QUORIX_REQUIRE_TINY_VOLUME(volume);
        const QString saved = platform::programFilePath();
        platform::setProgramFilePathForTests(volume.filePath(u"quorix"_s));
        const auto restore = qScopeGuard([&] { platform::setProgramFilePathForTests(saved); });
        const QString ini = settingsFilePath();
        const QString paths = HistoryList::mainPath().nativePath();
        const QString masks = HistoryList::mainMask().nativePath();
        QVERIFY(writeFile(ini, m_ini));
        QVERIFY(writeFile(paths, m_paths));
        QVERIFY(writeFile(masks, m_mask));

        const test::DriveSandbox drives;
        test::ScriptedDialogs script;
        TForm1 form;
        QCOMPARE(form.x(), 33);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A long text makes the file that should fail need more room than is left.
        const QString longText = QString(20000, u'x');
        if (failing == 0)
            form.EditApp = longText;
        else if (failing == 1)
            form.ComboBox1->setEditText(longText);
        else
            form.ComboBox2->setEditText(longText);
        // The files before the failing one fit in what is left.
        QVERIFY(volume.fill(12 * 1024));

        const QString failedFile = QList<QString>{ini, paths, masks}.at(failing);
        script.expectMessage(IDOK);
        QVERIFY(!form.close());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(form.isVisible());
        const test::DialogCall& call = script.lastCall();
        QVERIFY2(call.text.contains(failedFile), qPrintable(call.text));
        QVERIFY2(call.text.contains(platform::systemErrorText(112)), qPrintable(call.text));
        QCOMPARE(call.caption, u"Quorix"_s);
        QCOMPARE(call.flags, int(MB_OK | MB_ICONSTOP));
        // The failing file is as it was; nothing half-written lies about.
        const QByteArray failedBefore = QList<QByteArray>{m_ini, m_paths, m_mask}.at(failing);
        QCOMPARE(readAll(failedFile), failedBefore);
        if (failing == 0) {
            QCOMPARE(readAll(paths), m_paths); // the sequence stopped before the histories
            QCOMPARE(readAll(masks), m_mask);
        }
        const QStringList files{u"MainPath.LST"_s, u"Mask.LST"_s, u"quorix.INI"_s};
        QCOMPARE(volume.entries(), files);

        // With room again the close goes through and writes everything.
        volume.unfill();
        QVERIFY(form.close());
        QCOMPARE(loadSettings(ini).left, 33);
        if (failing == 0)
            QCOMPARE(loadSettings(ini).editApp, longText.left(IniFile::MaxValueLength));
        QVERIFY(readAll(paths).contains("C:\\OLD\r\n"));
        QVERIFY(readAll(masks).contains("*.TXT\r\n"));
    }
};

QUORIX_TEST(FullDiskTest)
#include "tst_FullDisk.moc"
