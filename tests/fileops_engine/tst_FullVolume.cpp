#include "EngineFixture.h"
#include "support/ChoiceAnswers.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/TinyVolume.h"

#include "platform/fileops/FileOperationTexts.h"

#include <QFile>
#include <QTest>

#include <cerrno>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;
using platform::FileOperationKind;
using platform::ItemOutcome;
namespace fo = platform::fileops;

namespace {

QByteArray content(char seed, int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(seed + i * 13 + i / 4096);
    return data;
}

} // namespace

// Copies and moves onto a real full volume (a tiny tmpfs): the disk-full error is asked
// about, nothing partial is left, the sources stay, and the space comes back.
class FullVolumeTest : public QObject
{
    Q_OBJECT

private slots:
    void diskFullPartWay_data()
    {
        QTest::addColumn<FileOperationKind>("kind");
        QTest::addColumn<int>("size"); // of the file that does not fit
        QTest::addColumn<QList<int>>("answers");
        // 300 KiB goes through a named temporary file, 1.5 MiB through an unnamed one.
        for (const int size : {300 * 1024, 1536 * 1024}) {
            const QByteArray s = QByteArray::number(size / 1024) + " KiB";
            QTest::newRow(QByteArray("copy " + s + ", cancel").constData())
                << FileOperationKind::Copy << size << QList<int>{Stop};
            QTest::newRow(QByteArray("copy " + s + ", retry, cancel").constData())
                << FileOperationKind::Copy << size << QList<int>{Retry, Stop};
            QTest::newRow(QByteArray("copy " + s + ", skip").constData())
                << FileOperationKind::Copy << size << QList<int>{Skip};
            QTest::newRow(QByteArray("move " + s + ", cancel").constData())
                << FileOperationKind::Move << size << QList<int>{Stop};
            QTest::newRow(QByteArray("move " + s + ", skip").constData())
                << FileOperationKind::Move << size << QList<int>{Skip};
        }
    }

    void diskFullPartWay()
    {
        QFETCH(FileOperationKind, kind);
        QFETCH(int, size);
        QFETCH(QList<int>, answers);
        TinyVolume volume(256);
        QUORIX_REQUIRE_TINY_VOLUME(volume);
        const QByteArray dst = QFile::encodeName(volume.path());
        // Some room, but not enough for the big file: the disk fills up part-way.
        QVERIFY(volume.fill(128 * 1024));
        const quint64 freeBefore = volume.freeBytes();

        TempFolder src;
        const QByteArray big = content('b', size);
        QVERIFY(writeFile(src / "big.bin", big));
        QVERIFY(writeFile(src / "small.txt", "fits"));

        const fo::TestHooks hooks = [] {
            fo::TestHooks h;
            h.chunkBytes = 64 * 1024; // so the disk is full after some chunks went through
            return h;
        }();
        HookScope scope(hooks);
        ScriptedDialogs script;
        for (const int a : answers)
            script.expectChoice(a);
        const auto r = runNative(kind, {src / "big.bin", src / "small.txt"}, dst);
        QUORIX_VERIFY_SCRIPT(script);

        const bool move = kind == FileOperationKind::Move;
        for (const DialogCall& call : script.calls()) {
            if (call.kind != DialogCall::Choice)
                continue;
            QCOMPARE(call.text,
                     fo::texts::cannot(move ? fo::texts::Action::Move : fo::texts::Action::Copy,
                                       u"big.bin"_s, fo::texts::errnoText(ENOSPC)));
            QCOMPARE(call.buttons, fo::texts::retrySkipCancel());
        }
        // The big source is where it was, whole.
        QCOMPARE(readAll(src / "big.bin"), big);
        QVERIFY(!exists(dst + "/big.bin"));

        if (answers.last() == Stop) {
            QVERIFY(r.aborted);
            QCOMPARE(r.items[0].outcome, ItemOutcome::Cancelled);
            QVERIFY(volume.entries().isEmpty());
            QCOMPARE(readAll(src / "small.txt"), QByteArray("fits"));
        } else {
            QVERIFY(!r.aborted);
            QCOMPARE(r.items[0].outcome, ItemOutcome::Skipped);
            QCOMPARE(r.items[0].error, ENOSPC);
            QCOMPARE(r.items[1].outcome, ItemOutcome::Done);
            QCOMPARE(volume.entries(), QStringList{u"small.txt"_s});
            QCOMPARE(readAll(dst + "/small.txt"), QByteArray("fits"));
            QCOMPARE(exists(src / "small.txt"), !move);
            QVERIFY(QFile::remove(volume.filePath(u"small.txt"_s)));
        }
        // Nothing of the failed file holds space any more.
        QCOMPARE(volume.freeBytes(), freeBefore);
    }
};

QUORIX_CORE_TEST(FullVolumeTest)
#include "tst_FullVolume.moc"
