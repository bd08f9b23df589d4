/*
 * Checks platform::runFileOperation, which takes logical drive paths, on a sandbox where C: is a
 * test drive and D: is a "ramdisk:" drive backed by a temporary folder on a second volume. init
 * builds the folder first, because the D: mapping is made from its path. Each test writes native
 * files through c() or m_d, runs one request with scripted dialogs and checks each item's outcome
 * and the files on disk.
 */
#include "EngineFixture.h"
#include "support/EnvironmentScope.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "platform/DriveTable.h"
#include "platform/PathMapping.h"

#include <QFile>
#include <QTest>

#include <cerrno>
#include <memory>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;
using platform::FileOperationKind;
using platform::ItemOutcome;

// The logical-path entry point, on drives mapped to temporary folders.
class LogicalRequestTest : public QObject
{
    Q_OBJECT

private:
    // The folder behind D:; the drive table built in init maps D: onto its path.
    std::unique_ptr<TempFolder> m_d;
    std::unique_ptr<HomeData> m_data;
    std::unique_ptr<DriveSandbox> m_drives; // C: in the sandbox, D: on a second volume

    // Native bytes of a path below C:, for setting up and checking files without the logical
    // layer.
    QByteArray c(const QByteArray& relative) const { return m_drives->bytes(u'C', relative); }

private slots:
    void init()
    {
        m_d = std::make_unique<TempFolder>(TempFolder::secondVolumeBase());
        m_data = std::make_unique<HomeData>();
        m_drives = std::make_unique<DriveSandbox>(
            QStringList{u"C"_s, u"D=ramdisk:"_s + QFile::decodeName(m_d->path())});
    }
    void cleanup()
    {
        // The drives are reset before the folder they map is removed.
        m_drives.reset();
        m_d.reset();
        m_data.reset();
    }

    void copiesAndMovesByLogicalPaths_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<QString>("destination");
        // Rows vary the spelling of D:: with a backslash, lowercase without one, and a subfolder
        // that init does not create.
        QTest::newRow("copy to D:\\") << FileOperationKind::Copy << u"D:\\"_s;
        QTest::newRow("move to D:") << FileOperationKind::Move << u"d:"_s;
        QTest::newRow("copy to D:\\OUT\\") << FileOperationKind::Copy << u"D:\\OUT\\"_s;
    }
    void copiesAndMovesByLogicalPaths()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(QString, destination);
        QVERIFY(makeDir(c("SRC")));
        QVERIFY(makeDir(*m_d / "OUT"));
        QVERIFY(writeFile(c("SRC/A.TXT"), "a"));
        // A native name with a backslash and a byte that is not UTF-8: its reversible
        // logical name round-trips through the request.
        const QByteArray odd = "x\\y\xff.bin";
        QVERIFY(writeFile(c("SRC/") + odd, "odd"));
        // The logical name is built from the native bytes by nameFromNative, so the request names
        // the file the way a caller would see it, not by its raw bytes.
        const QString oddLogical = u"C:\\SRC\\"_s + platform::nameFromNative(odd);
        // Where the files must land natively: the OUT subfolder for the third row, else the root
        // of the folder behind D:.
        const QByteArray out = destination.contains(u"OUT"_s) ? *m_d / "OUT" : m_d->path();

        ScriptedDialogs script;
        const auto r =
            platform::runFileOperation({kind, {u"C:\\SRC\\A.TXT"_s, oddLogical}, destination});
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(r.succeeded());
        QCOMPARE(r.items.size(), size_t(2));
        // The second item keeps the logical name it was given and reports the exact native bytes
        // it resolved to, proving the name round-trips.
        QCOMPARE(r.items[1].source, oddLogical);
        QCOMPARE(r.items[1].nativeSource, c("SRC/") + odd);
        QCOMPARE(readAll(out + "/A.TXT"), QByteArray("a"));
        QCOMPARE(readAll(out + '/' + odd), QByteArray("odd"));
        // The source stays only for a copy.
        QCOMPARE(exists(c("SRC/A.TXT")), kind == FileOperationKind::Copy);
    }

    // Q: is mapped by no drive: the first item fails with a not-found message (OK button, stop
    // icon), yet the request goes on, copies the second item to D: and is not aborted; r.code
    // carries ENOENT from the failed item.
    void pathWithoutDriveIsReported()
    {
        QVERIFY(writeFile(c("A.TXT"), "a"));
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        const auto r = platform::runFileOperation(
            {FileOperationKind::Copy, {u"Q:\\NONE.TXT"_s, u"C:\\A.TXT"_s}, u"D:\\"_s});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text,
                 u"'Q:\\NONE.TXT' をｺﾋﾟｰできません。\n指定されたファイルが見つかりません。"_s);
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        QCOMPARE(r.items[0].outcome, ItemOutcome::Failed);
        QCOMPARE(r.items[1].outcome, ItemOutcome::Done);
        QCOMPARE(r.code, ENOENT);
        QVERIFY(!r.aborted);
        QCOMPARE(readAll(*m_d / "A.TXT"), QByteArray("a"));
    }

    // A delete asks one yes/no question naming the file, then moves it into the trash under
    // HomeData's folder, where the test reads it back by name.
    void deletesToTrashByLogicalPaths()
    {
        QVERIFY(writeFile(c("A.TXT"), "a"));
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        const auto r =
            platform::runFileOperation({FileOperationKind::DeleteToTrash, {u"C:\\A.TXT"_s}, {}});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ﾌｧｲﾙ 'A.TXT' をごみ箱に移しますか？"_s);
        QVERIFY(r.succeeded());
        QVERIFY(!exists(c("A.TXT")));
        QCOMPARE(readAll(*m_data / "Trash/files/A.TXT"), QByteArray("a"));
    }
};

QUORIX_CORE_TEST(LogicalRequestTest)
#include "tst_LogicalRequest.moc"
