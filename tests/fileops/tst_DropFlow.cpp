#include "support/DriveSandbox.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// What a file browser hands over when files are dragged onto the window.
void dropOn(QWidget* window, const QList<QByteArray>& nativePaths)
{
    QByteArray uriList;
    for (const QByteArray& p : nativePaths)
        uriList += "file://" + p.toPercentEncoding("/") + "\r\n";
    QMimeData mime;
    mime.setData(u"text/uri-list"_s, uriList);
    // The window takes the drag first; the drop then goes to the window that took it.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
}

} // namespace

// Files dropped from another program are copied into the shown folder, one request each.
class DropFlowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DriveSandbox> drives;
    QByteArray native(QChar drive, const QString& relative = {}) const
    {
        return QFile::encodeName(drives->native(drive, relative));
    }

private slots:
    void init()
    {
        drives = std::make_unique<DriveSandbox>(QStringList{u"C"_s, u"D"_s});
        drives->mkdir(u'C', u"A"_s);
        drives->write(u'C', u"A/HERE.TXT"_s, "here");
        drives->mkdir(u'D', u"SRC"_s);
        drives->write(u'D', u"SRC/1.TXT"_s, "1");
        drives->write(u'D', u"SRC/2.TXT"_s, "2");
        drives->write(u'D', u"SRC/3.TXT"_s, "3");
    }
    void cleanup() { drives.reset(); }

    void threeFilesAreCopiedAndCounted()
    {
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        dropOn(w.form.get(), {native(u'D', u"SRC/1.TXT"_s), native(u'D', u"SRC/2.TXT"_s),
                              native(u'D', u"SRC/3.TXT"_s)});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"3個のﾌｧｲﾙをｺﾋﾟｰしました。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, 0x40);
        QCOMPARE(w.captions(),
                 (QStringList{u".."_s, u"1.TXT"_s, u"2.TXT"_s, u"3.TXT"_s, u"HERE.TXT"_s}));
        QCOMPARE(readAll(native(u'C', u"A/2.TXT"_s)), QByteArray("2"));
        QCOMPARE(readAll(native(u'D', u"SRC/2.TXT"_s)), QByteArray("2"));
    }

    // Nothing copied (a file dropped onto its own folder is the same file; a replace
    // answered いいえ): no message of the program and the list is not read again.
    void noneCopiedShowsNothing()
    {
        drives->write(u'C', u"A/1.TXT"_s, "old");
        ScriptedDialogs script;
        script.expectMessage(IDOK); // the engine: source and target are the same file
        script.expectChoice(2);     // the engine: replace 1.TXT? いいえ
        MainWindow w(u"C:\\A"_s);
        const QStringList listed = w.captions();
        drives->write(u'C', u"A/LATER.TXT"_s);
        dropOn(w.form.get(), {native(u'C', u"A/HERE.TXT"_s), native(u'D', u"SRC/1.TXT"_s)});
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(script.calls().at(0).text.contains(u"同じﾌｧｲﾙです"_s));
        QCOMPARE(w.captions(), listed);
        QCOMPARE(readAll(native(u'C', u"A/HERE.TXT"_s)), QByteArray("here"));
        QCOMPARE(readAll(native(u'C', u"A/1.TXT"_s)), QByteArray("old"));
    }

    // Names that are not UTF-8 and paths longer than 255 characters arrive byte for
    // byte, also from a folder outside every drive.
    void pathsAreByteExactAndUnlimited()
    {
        QTemporaryDir outside;
        const QByteArray base = QFile::encodeName(outside.path());
        const QByteArray odd = base + "/\x82\xa0\xff.txt";
        QVERIFY(writeFile(odd, "odd \xff bytes"));
        QByteArray deep = base;
        for (int i = 0; i < 3; ++i) {
            deep += '/' + QByteArray(100, char('a' + i));
            QVERIFY(makeDir(deep));
        }
        const QByteArray longFile = deep + "/long.txt";
        QVERIFY(longFile.size() > 300);
        QVERIFY(writeFile(longFile, "long"));
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        dropOn(w.form.get(), {odd, longFile});
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"2個のﾌｧｲﾙをｺﾋﾟｰしました。"_s);
        QCOMPARE(readAll(native(u'C', u"A/"_s) + "\x82\xa0\xff.txt"), QByteArray("odd \xff bytes"));
        QCOMPARE(readAll(native(u'C', u"A/long.txt"_s)), QByteArray("long"));
        QCOMPARE(readAll(odd), QByteArray("odd \xff bytes"));
        // QTemporaryDir cannot name these to remove them.
        removeEntry(odd);
        removeEntry(native(u'C', u"A/"_s) + "\x82\xa0\xff.txt");
    }
};

QUORIX_TEST(DropFlowTest)
#include "tst_DropFlow.moc"
