#include "support/DriveSandbox.h"
#include "support/EnvironmentScope.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"

#include "fileops/ui/TPlusCopyForm.h"
#include "platform/fileops/TestHooks.h"
#include "platform/fileops/Trash.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <unistd.h>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;
namespace fo = quorix::platform::fileops;

namespace {

// A name that is neither UTF-8 nor a plain Shift-JIS text: 82 A0 is a Shift-JIS kana, FF
// is no character at all.
const QByteArray kOddName("\x82\xa0\xff.txt");

dev_t deviceOf(const QByteArray& path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

// The path without links, as the program resolves a folder before it looks for its
// volume's top.
QByteArray resolvedPath(const QByteArray& path)
{
    char* real = ::realpath(path.constData(), nullptr);
    const QByteArray out = real ? QByteArray(real) : QByteArray();
    ::free(real);
    return out;
}

// Original paths of the trash entries as a desktop trash client lists them; nullopt when
// no client is installed that works here.
std::optional<QStringList> trashClientListing()
{
    struct Client
    {
        QString program;
        QStringList arguments;
    };
    for (const Client& c :
         {Client{u"trash-list"_s, {}}, Client{u"gio"_s, {u"trash"_s, u"--list"_s}}}) {
        const QString exe = QStandardPaths::findExecutable(c.program);
        if (exe.isEmpty())
            continue;
        QProcess p;
        p.start(exe, c.arguments);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            continue; // gio without its trash service: "Operation not supported"
        QStringList paths;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
            if (line.isEmpty())
                continue;
            // trash-list: "YYYY-MM-DD hh:mm:ss /path"; gio: "trash:///name<TAB>/path".
            const qsizetype tab = line.lastIndexOf(u'\t');
            paths << (tab >= 0 ? line.mid(tab + 1) : line.mid(20));
        }
        return paths;
    }
    return std::nullopt;
}

} // namespace

// Drive D: on another volume (a tmpfs): moves across volumes and the volume's own trash,
// checked from outside with the native names.
class SecondVolumeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HomeData> data; // XDG_DATA_HOME: the home trash of the tests
    std::unique_ptr<DriveSandbox> drives;
    QByteArray dRoot; // native root of D:, on the tmpfs

    QByteArray cNative(const QByteArray& relative) const
    {
        return QFile::encodeName(drives->native(u'C')) + '/' + relative;
    }

private slots:
    void init()
    {
        QUORIX_REQUIRE_SECOND_VOLUME();
        data = std::make_unique<HomeData>();
        drives =
            std::make_unique<DriveSandbox>(QStringList{u"C"_s, DriveSandbox::onSecondVolume(u'D')});
        dRoot = drives->bytes(u'D');
        drives->mkdir(u'C', u"A"_s);
    }
    void cleanup()
    {
        dRoot.clear();
        drives.reset();
        data.reset();
    }

    // A folder tree with a name of bytes 82 A0 FF moved to D:\ arrives byte for byte and
    // leaves nothing behind.
    void moveTreeAcrossVolumes()
    {
        const QByteArray content("\x82\xa0 raw \xff\x00 bytes", 15);
        QByteArray big(300 * 1024, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char((i * 131) ^ (i >> 8));
        QVERIFY(makeDir(cNative("A/TREE")));
        QVERIFY(makeDir(cNative("A/TREE/" + kOddName + ".dir")));
        QVERIFY(writeFile(cNative("A/TREE/" + kOddName), content));
        QVERIFY(writeFile(cNative("A/TREE/" + kOddName + ".dir/big.bin"), big));
        ScriptedDialogs script;
        script.expectModal(u"TPlusCopyForm"_s, [](QObject* dialog) {
            auto* f = qobject_cast<TPlusCopyForm*>(dialog);
            f->show();
            f->ComboBox1->lineEdit()->selectAll();
            QTest::keyClicks(f->ComboBox1->lineEdit(), u"D:\\"_s);
            QTest::keyClick(f->ComboBox1->lineEdit(), Qt::Key_Return);
            return int(IDOK);
        });
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({u"TREE"_s});
        w.key(Qt::Key_M);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ファイルを移動しました。"_s);
        QCOMPARE(entries(dRoot + "/TREE"), (QList<QByteArray>{kOddName, kOddName + ".dir"}));
        QCOMPARE(readAll(dRoot + "/TREE/" + kOddName), content);
        QCOMPARE(readAll(dRoot + "/TREE/" + kOddName + ".dir/big.bin"), big);
        QVERIFY(entries(cNative("A")).isEmpty());
        QCOMPARE(w.captions(), QStringList{u".."_s});
    }

    // Cancelled while the data goes across: the source stays, the target has nothing, no
    // message and the list is not read again.
    void cancelledMoveKeepsTheSources()
    {
        QVERIFY(writeFile(cNative("A/ONE.TXT"), "one"));
        platform::fileops::TestHooks hooks;
        hooks.fault = [](platform::fileops::FaultPoint point, const QByteArray&,
                         const std::atomic<bool>&) {
            return point == platform::fileops::FaultPoint::DataChunk
                       ? platform::fileops::CancelFault
                       : 0;
        };
        platform::fileops::setTestHooks(&hooks);
        ScriptedDialogs script;
        script.expectModal(u"TPlusCopyForm"_s, [](QObject* dialog) {
            auto* f = qobject_cast<TPlusCopyForm*>(dialog);
            f->show();
            f->ComboBox1->setEditText(u"D:"_s);
            f->Button1Click();
            return f->isVisible() ? int(IDCANCEL) : int(IDOK);
        });
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        const QStringList listed = w.captions();
        QVERIFY(writeFile(cNative("A/LATER.TXT"), "later"));
        w.key(Qt::Key_M);
        platform::fileops::setTestHooks(nullptr);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls().size(), 1);
        QVERIFY(!w.form->PlusCopyForm->isVisible());
        QCOMPARE(w.captions(), listed);
        QCOMPARE(readAll(cNative("A/ONE.TXT")), QByteArray("one"));
        QVERIFY(entries(dRoot).isEmpty());
    }

    // Entries of D: go to the trash at the top of D:'s own volume, never the home trash;
    // a desktop trash client lists each under its original path. Where that top is lies
    // with the machine (/dev/shm is a volume of its own, or a folder of /dev): it is found
    // as the program finds it.
    void deleteGoesToTheVolumesTrash()
    {
        QVERIFY(writeFile(dRoot + "/X.TXT", "x"));
        QVERIFY(writeFile(dRoot + '/' + kOddName, "odd"));
        QVERIFY(makeDir(dRoot + "/DIR"));
        QVERIFY(writeFile(dRoot + "/DIR/IN.TXT", "in"));
        ScriptedDialogs script;
        script.expectMessage(IDYES);
        MainWindow w(u"D:"_s);
        w.form->Menu_all->trigger();
        w.key(Qt::Key_D);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"これらの 3 個の項目をごみ箱に移しますか？"_s);
        QVERIFY(entries(dRoot).isEmpty());
        QCOMPARE(w.captions(), QStringList{});
        QVERIFY(entries(data->path()).isEmpty());

        const QByteArray realRoot = resolvedPath(dRoot);
        const QByteArray top = fo::volumeTop(realRoot, deviceOf(realRoot));
        QVERIFY2(realRoot.startsWith(QByteArray(top + '/')), top.constData());
        const std::optional<fo::TrashLocation> location = fo::topdirTrash(top, ::getuid());
        QVERIFY(location);
        QCOMPARE(location->topdir, top);
        const QByteArray trash = location->path;

        // Find this test's entries by the Path= of their info files.
        const QByteArray relative = realRoot.mid(top.size() + 1) + '/';
        QMap<QByteArray, QByteArray> trashedAs; // original name -> name in the trash
        for (const QByteArray& info : entries(trash + "/info")) {
            for (const QByteArray& line : readAll(trash + "/info/" + info).split('\n')) {
                if (line.startsWith(QByteArray("Path=" + relative)))
                    trashedAs[QByteArray::fromPercentEncoding(line.mid(5 + relative.size()))] =
                        info.chopped(10);
            }
        }
        const std::optional<QStringList> listed = trashClientListing();
        QCOMPARE(trashedAs.keys(), (QList<QByteArray>{"DIR", "X.TXT", kOddName}));
        QCOMPARE(readAll(trash + "/files/" + trashedAs["X.TXT"]), QByteArray("x"));
        QCOMPARE(readAll(trash + "/files/" + trashedAs[kOddName]), QByteArray("odd"));
        QCOMPARE(readAll(trash + "/files/" + trashedAs["DIR"] + "/IN.TXT"), QByteArray("in"));
        for (const QByteArray& inTrash : trashedAs) {
            removeTree(trash + "/files/" + inTrash);
            removeEntry(trash + "/info/" + inTrash + ".trashinfo");
        }
        if (!listed)
            QUORIX_SKIP_OR_FAIL("no desktop trash client (trash-list, gio trash) works here");
        for (const QByteArray& name : trashedAs.keys())
            QVERIFY2(listed->contains(QString::fromUtf8(dRoot + '/' + name)),
                     qPrintable(listed->join(u'\n')));
    }
};

QUORIX_TEST(SecondVolumeTest)
#include "tst_SecondVolume.moc"
