#include "support/DriveSandbox.h"
#include "support/HeldOperation.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "fileops/ui/TPlusCopyForm.h"
#include "platform/fileops/TestHooks.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <functional>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

using Work = std::function<void(TPlusCopyForm*)>;

// The dialog as the command shows it: FormShow runs, then work does what the user does.
// A dialog that work leaves open is closed with its cancel button.
void expectCopyDialog(ScriptedDialogs& script, Work work)
{
    script.expectModal(u"TPlusCopyForm"_s, [work](QObject* dialog) {
        auto* f = qobject_cast<TPlusCopyForm*>(dialog);
        f->setResult(0);
        f->show();
        work(f);
        if (f->isVisible())
            f->Button2->click();
        return f->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
}

// The history file of the dialog, beside the stand-in program file.
QString pathListFile()
{
    return programFile(u"PATH.LST"_s);
}

void typeInto(TPlusCopyForm* f, const QString& text)
{
    test::typeInto(f->ComboBox1, text);
}

void pressEnter(TPlusCopyForm* f)
{
    QTest::keyClick(f->ComboBox1->lineEdit(), Qt::Key_Return);
}

void writeHistory(const QByteArray& bytes)
{
    QVERIFY(writeFile(pathListFile(), bytes));
}

// The control that has (or gets back) the focus within the dialog.
bool boxFocused(const TPlusCopyForm* f)
{
    const QWidget* w = f->focusWidget();
    return w == f->ComboBox1 || w == f->ComboBox1->lineEdit();
}

// The next control Tab goes to.
QWidget* nextTabStop(QWidget* w)
{
    QWidget* next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

class CopyMoveFlowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DriveSandbox> drives;

    QStringList onDisk(QChar drive, const QString& relative = {}) const
    {
        return drives->names(drive, relative);
    }

private slots:
    void init()
    {
        QFile::remove(pathListFile());
        QDir(pathListFile()).removeRecursively();
        drives = std::make_unique<DriveSandbox>(QStringList{u"C"_s, u"D"_s});
        drives->mkdir(u'C', u"A/SUB"_s);
        drives->write(u'C', u"A/SUB/IN.TXT"_s, "in");
        drives->write(u'C', u"A/ONE.TXT"_s, "one");
        drives->write(u'C', u"A/TWO.TXT"_s, "two");
        drives->mkdir(u'C', u"B"_s);
    }
    void cleanup()
    {
        drives.reset();
        QFile::remove(pathListFile());
        QDir(pathListFile()).removeRecursively();
    }

    void layoutAndTexts()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A"_s);
        TPlusCopyForm* f = w.form->PlusCopyForm;
        QCOMPARE(f->Button1->text(), u"ＯＫ"_s);
        QCOMPARE(f->Button2->text(), u"ｷｬﾝｾﾙ"_s);
        QCOMPARE(f->Button3->text(), u"..."_s);
        QCOMPARE(nextTabStop(f->ListBox1), f->Button1);
        QCOMPARE(nextTabStop(f->Button1), f->Button2);
        QCOMPARE(nextTabStop(f->Button2), f->Button3);
        QCOMPARE(nextTabStop(f->Button3), f->ComboBox1);
        for (QPushButton* b : {f->Button1, f->Button2, f->Button3})
            QVERIFY(!b->isDefault() && !b->autoDefault());
        QVERIFY(!f->ComboBox1->completer());

        // Copy, then move: caption and label follow the mode; the list is the selection.
        for (const bool copy : {true, false}) {
            expectCopyDialog(script, [copy](TPlusCopyForm* f) {
                QCOMPARE(f->windowTitle(), copy ? u"ﾌｧｲﾙｺﾋﾟｰ"_s : u"ﾌｧｲﾙ移動"_s);
                QCOMPARE(f->Label2->text(), copy ? u"ｺﾋﾟｰ先"_s : u"移動先"_s);
                QCOMPARE(f->Label1->text(), u"選択ファイル一覧 (同一ﾌｫﾙﾀﾞｰには不可!!)"_s);
                QCOMPARE(f->names(), (QStringList{u"SUB"_s, u"ONE.TXT"_s}));
                QCOMPARE(f->ListBox1->item(1)->text(), u"ONE.TXT"_s);
                QVERIFY(boxFocused(f));
                // No cancel button: Esc leaves the dialog open. No default button: Enter
                // in the list does nothing, Enter on a button presses that button.
                QTest::keyClick(f->ComboBox1->lineEdit(), Qt::Key_Escape);
                QTest::keyClick(f->ListBox1, Qt::Key_Return);
                QVERIFY(f->isVisible());
                f->Button2->setFocus();
                QTest::keyClick(f->Button2, Qt::Key_Return);
                QVERIFY(!f->isVisible());
            });
            w.select({u"ONE.TXT"_s, u".."_s, u"SUB"_s});
            w.key(copy ? Qt::Key_C : Qt::Key_M);
        }
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(onDisk(u'C', u"A"_s).size(), 3);
    }

    void openingNeedsASelection()
    {
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({});
        w.key(Qt::Key_C);
        QCOMPARE(script.lastCall().text, u"ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）を選択して下さい。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        // Only "..": no dialog and no message.
        w.select({u".."_s});
        w.key(Qt::Key_M);
        w.form->tlbtnCopy->click();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls().size(), 1);
    }

    // Typed characters are checked one by one, whether the key reaches the edit field or
    // the box; a refused one is not inserted and is reported once.
    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("atBox");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusals");
        QTest::newRow("full stop") << u"D:\\A.B"_s << false << u"D:\\AB"_s << 1;
        QTest::newRow("star, question, bar") << u"*D?:|"_s << false << u"D:"_s << 3;
        QTest::newRow("slash comma semicolon <>") << u"/,;<>X"_s << false << u"X"_s << 5;
        QTest::newRow("colon and backslash pass") << u"C:\\X\\Y"_s << false << u"C:\\X\\Y"_s << 0;
        QTest::newRow("at the box") << u"D:.\\*"_s << true << u"D:\\"_s << 2;
    }
    void typedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(bool, atBox);
        QFETCH(QString, text);
        QFETCH(int, refusals);
        ScriptedDialogs script;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            f->ComboBox1->setFocus();
            f->ComboBox1->setEditText(QString());
            QTest::keyClicks(atBox ? static_cast<QWidget*>(f->ComboBox1)
                                   : static_cast<QWidget*>(f->ComboBox1->lineEdit()),
                             typed);
            QCOMPARE(f->ComboBox1->currentText(), text);
            QCOMPARE(f->Button1->isEnabled(), !text.isEmpty());
            // Backspace passes.
            QTest::keyClick(f->ComboBox1->lineEdit(), Qt::Key_Backspace);
            QCOMPARE(f->ComboBox1->currentText(), text.chopped(1));
        });
        for (int i = 0; i < refusals; ++i)
            script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        for (const DialogCall& c : script.calls()) {
            if (c.kind != DialogCall::Message)
                continue;
            QCOMPARE(c.text, u"この文字はフォルダー名に使えません。\n/:,;*?<>|."_s);
            QCOMPARE(c.caption, u"確認"_s);
            QCOMPARE(c.flags, int(MB_OK | MB_ICONSTOP));
        }
    }

    // Enter in an empty box does nothing; with text it starts. "D:\" is the drive: no
    // existence test, the files land in its root; a copy does not read the list again.
    void copyToADriveWithEnter()
    {
        ScriptedDialogs script;
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            f->ComboBox1->setEditText(QString());
            pressEnter(f);
            QVERIFY(f->isVisible());
            typeInto(f, u"D:\\"_s);
            pressEnter(f);
            QVERIFY(!f->isVisible());
        });
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({u"SUB"_s, u"ONE.TXT"_s});
        const QStringList listed = w.captions();
        drives->write(u'C', u"A/LATER.TXT"_s);
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ファイルをコピーしました。"_s);
        QCOMPARE(script.lastCall().caption, u"完了"_s);
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONINFORMATION));
        QCOMPARE(onDisk(u'D'), (QStringList{u"ONE.TXT"_s, u"SUB"_s}));
        QCOMPARE(readOrMissing(drives->native(u'D', u"SUB/IN.TXT"_s)), QByteArray("in"));
        QCOMPARE(onDisk(u'C', u"A"_s).size(), 4);
        QCOMPARE(w.captions(), listed);
    }

    // A move reads the list again before its message.
    void moveReadsTheListAgain()
    {
        ScriptedDialogs script;
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            typeInto(f, u"C:\\B"_s);
            f->Button1->click();
        });
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({u"TWO.TXT"_s, u"SUB"_s});
        w.form->Menu_move->trigger();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"ファイルを移動しました。"_s);
        QCOMPARE(script.lastCall().caption, u"完了"_s);
        QCOMPARE(onDisk(u'C', u"B"_s), (QStringList{u"SUB"_s, u"TWO.TXT"_s}));
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"ONE.TXT"_s}));
    }

    // The shown folder, in another letter case and with a trailing "\", is refused; the
    // dialog stays open and nothing is copied.
    void shownFolderIsRefused()
    {
        ScriptedDialogs script;
        QPoint dialogCorner;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            dialogCorner = f->pos();
            typeInto(f, u"c:\\A\\"_s);
            pressEnter(f);
            QVERIFY(f->isVisible());
            QVERIFY(boxFocused(f));
            QCOMPARE(itemTexts(f->ComboBox1).value(0), u"c:\\A\\"_s);
        });
        script.expectWarning(IDYES);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        const DialogCall& warning = script.calls().at(1);
        QCOMPARE(warning.text, u"C:\\Aのﾌｫﾙﾀﾞｰにはｺﾋﾟｰは出来ません。"_s);
        QCOMPARE(warning.flags, int(WarningButtons::YesOnly));
        QCOMPARE(warning.position, dialogCorner + QPoint(50, 50));
        QCOMPARE(onDisk(u'C', u"A"_s).size(), 3);
    }

    // A folder that exists in another letter case is that folder: nothing asks to make it.
    // The shown folder spelled so is refused; another folder is copied into as it is.
    void destinationInAnotherCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("landsIn"); // empty: refused as the shown folder
        QTest::newRow("shown folder") << u"C:\\a"_s << QString();
        QTest::newRow("shown folder, small drive letter, trailing separator")
            << u"c:\\a\\"_s << QString();
        QTest::newRow("other folder") << u"C:\\b"_s << u"B"_s;
        QTest::newRow("folder below") << u"C:\\a\\sub"_s << u"A/SUB"_s;
    }
    void destinationInAnotherCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, landsIn);
        ScriptedDialogs script;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            typeInto(f, typed);
            pressEnter(f);
            QCOMPARE(f->isVisible(), landsIn.isEmpty());
        });
        if (landsIn.isEmpty())
            script.expectWarning(IDYES); // the shown folder: refused
        else
            script.expectMessage(IDOK); // 完了
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        if (landsIn.isEmpty()) {
            QCOMPARE(script.lastCall().text, u"C:\\Aのﾌｫﾙﾀﾞｰにはｺﾋﾟｰは出来ません。"_s);
            QCOMPARE(script.lastCall().flags, int(WarningButtons::YesOnly));
        } else {
            QCOMPARE(readOrMissing(drives->native(u'C', landsIn + u"/ONE.TXT"_s)),
                     QByteArray("one"));
        }
        // No folder was made in the typed case.
        QCOMPARE(onDisk(u'C'), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(onDisk(u'C', u"A"_s), (QStringList{u"ONE.TXT"_s, u"SUB"_s, u"TWO.TXT"_s}));
    }

    // A missing destination: はい makes every folder of the chain and goes on; いいえ puts
    // the shown folder into the box and keeps the dialog; closing the question goes on
    // without making it (the operation then reports what it cannot do).
    void missingDestination_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(IDYES);
        QTest::newRow("no") << int(IDNO);
        QTest::newRow("closed") << int(IDCANCEL);
    }
    void missingDestination()
    {
        QFETCH(int, answer);
        ScriptedDialogs script;
        QPoint dialogCorner;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            dialogCorner = f->pos();
            typeInto(f, u"D:\\NEW\\DEEP"_s);
            f->Button1->click();
            QCOMPARE(f->isVisible(), answer == IDNO);
            QCOMPARE(itemTexts(f->ComboBox1).value(0), u"D:\\NEW\\DEEP"_s);
            if (answer == IDNO) {
                QCOMPARE(f->ComboBox1->currentText(), u"C:\\A"_s);
                QVERIFY(boxFocused(f));
            }
        });
        script.expectWarning(answer);
        if (answer == IDYES)
            script.expectMessage(IDOK); // 完了
        if (answer == IDCANCEL)
            script.expectChoice(1).expectMessage(IDOK); // skip the error, then the summary
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        const DialogCall& question = script.calls().at(1);
        QCOMPARE(question.text, u"ディレクトリが見つかりません。ディレクトリを作成しますか？"_s);
        QCOMPARE(question.flags, int(WarningButtons::YesNo));
        QCOMPARE(question.position, dialogCorner + QPoint(50, 50));
        QCOMPARE(readOrMissing(drives->native(u'D', u"NEW/DEEP/ONE.TXT"_s)),
                 answer == IDYES ? QByteArray("one") : QByteArray("<missing>"));
        if (answer == IDCANCEL) {
            QCOMPARE(script.lastCall().text, u"1 個の項目をｺﾋﾟｰできませんでした。"_s);
            QCOMPARE(script.lastCall().caption, u"確認"_s);
        }
    }

    // Copy onto an existing file asks; いいえ keeps the old content. When nothing was
    // copied the message says so instead of reporting success; when something was, 完了.
    void declinedReplaceIsNotReportedAsDone_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::newRow("nothing copied")
            << QStringList{u"ONE.TXT"_s} << u"1 個の項目をｺﾋﾟｰできませんでした。"_s << u"確認"_s;
        QTest::newRow("one of two copied") << QStringList{u"ONE.TXT"_s, u"TWO.TXT"_s}
                                           << u"ファイルをコピーしました。"_s << u"完了"_s;
    }
    void declinedReplaceIsNotReportedAsDone()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        drives->write(u'D', u"ONE.TXT"_s, "old");
        ScriptedDialogs script;
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            typeInto(f, u"D:"_s);
            pressEnter(f);
        });
        script.expectChoice(2); // いいえ
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select(selection);
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(script.calls().at(1).text.contains(u"既存のﾌｧｲﾙを置き換えますか？"_s));
        QCOMPARE(readOrMissing(drives->native(u'D', u"ONE.TXT"_s)), QByteArray("old"));
        QCOMPARE(script.lastCall().text, message);
        QCOMPARE(script.lastCall().caption, caption);
        QCOMPARE(readOrMissing(drives->native(u'D', u"TWO.TXT"_s)),
                 selection.size() == 2 ? QByteArray("two") : QByteArray("<missing>"));
    }

    // Cancelled while it runs: the dialog closes without a message; the file under way
    // leaves nothing behind.
    void cancelledCopyClosesQuietly()
    {
        platform::fileops::TestHooks hooks;
        hooks.fault = [](platform::fileops::FaultPoint point, const QByteArray&,
                         const std::atomic<bool>&) {
            return point == platform::fileops::FaultPoint::Publish ? platform::fileops::CancelFault
                                                                   : 0;
        };
        platform::fileops::setTestHooks(&hooks);
        ScriptedDialogs script;
        bool closed = false;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            typeInto(f, u"D:"_s);
            pressEnter(f);
            closed = !f->isVisible();
        });
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        platform::fileops::setTestHooks(nullptr);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(closed);
        QCOMPARE(script.calls().size(), 1); // the dialog only
        QVERIFY(onDisk(u'D').isEmpty());
    }

    // The dialog stays up while the operation runs and takes no keys and no close request
    // meanwhile; the main window under it, modal, takes no keys either (nor its close box,
    // which Qt refuses under a modal window). So a second ＯＫ or C cannot start a copy
    // inside the first.
    void windowTakesNoInputWhileItRuns()
    {
        test::HeldOperation held;
        ScriptedDialogs script;
        MainWindow w(u"C:\\A"_s);
        bool dialogUp = false;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            typeInto(f, u"D:"_s);
            // Runs once the operation waits for its worker.
            QTimer::singleShot(0, f, [&, f] {
                QTest::keyClick(w.form->windowHandle(), Qt::Key_C);
                QTest::keyClick(f->windowHandle(), Qt::Key_Return);
                f->windowHandle()->close();
                dialogUp = f->isVisible();
                held.release();
            });
            pressEnter(f);
        });
        script.expectMessage(IDOK); // 完了
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QVERIFY(held.released());
        QVERIFY(dialogUp);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(w.form->isVisible());
        QCOMPARE(onDisk(u'D'), QStringList{u"ONE.TXT"_s});
    }

    // "..." opens the folder chooser at the shown folder; its choice (or, cancelled, the
    // shown folder) goes into the box unchecked and enables OK.
    void browseForTheDestination()
    {
        ScriptedDialogs script;
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            f->ComboBox1->setEditText(QString());
            QVERIFY(!f->Button1->isEnabled());
            f->Button3->click();
            QCOMPARE(f->ComboBox1->currentText(), u"D:\\X.Y"_s);
            QVERIFY(f->Button1->isEnabled());
            QVERIFY(boxFocused(f));
            f->Button3->click();
            QCOMPARE(f->ComboBox1->currentText(), u"C:\\A"_s);
        });
        script.expectBrowse(u"D:\\X.Y"_s).expectBrowse(QString());
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls().at(1).text, u"現ﾃﾞｨﾚｸﾄﾘ C:\\A"_s);
        QCOMPARE(script.calls().at(1).defaultText, u"C:\\A"_s);
    }

    // "PATH.LST" is read at every show and written at every close; the destination is
    // pushed before any check (the walk ends at the first duplicate, so the later empty
    // entry stays).
    void historyFile()
    {
        writeHistory("D:\\B\r\nD:\\A\r\n\r\nE:\\\r\n");
        ScriptedDialogs script;
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            QCOMPARE(f->ComboBox1->currentText(), u"D:\\B"_s);
            QVERIFY(f->Button1->isEnabled());
            typeInto(f, u"D:\\A"_s);
            f->Button1->click(); // missing: いいえ keeps the dialog open
        });
        script.expectWarning(IDNO);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(readOrMissing(pathListFile()), QByteArray("D:\\A\r\nD:\\B\r\n\r\nE:\\\r\n"));

        // An empty file: empty box, OK off. No file: empty box, the list stays.
        writeHistory("");
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            QVERIFY(f->ComboBox1->currentText().isEmpty());
            QCOMPARE(f->ComboBox1->count(), 0);
            QVERIFY(!f->Button1->isEnabled());
        });
        w.key(Qt::Key_C);
        QFile::remove(pathListFile());
        w.form->PlusCopyForm->ComboBox1->addItem(u"D:\\KEPT"_s);
        expectCopyDialog(script, [](TPlusCopyForm* f) {
            QVERIFY(f->ComboBox1->currentText().isEmpty());
            QCOMPARE(itemTexts(f->ComboBox1), QStringList{u"D:\\KEPT"_s});
        });
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(readOrMissing(pathListFile()), QByteArray("D:\\KEPT\r\n"));
    }

    // The dialog on its own hands the checked destination to its action, as the disk spells
    // it and without a trailing "\", and copies nothing itself; closed with ｷｬﾝｾﾙ, nothing.
    void dialogGivesBackTheDestination_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // null: closed without a destination
        QTest::newRow("drive and separator") << u"D:\\"_s << u"D:"_s;
        QTest::newRow("folder in another case") << u"C:\\b\\"_s << u"C:\\B"_s;
        QTest::newRow("cancelled") << u"D:"_s << QString();
    }
    void dialogGivesBackTheDestination()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        ScriptedDialogs script;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            typeInto(f, typed);
            if (expected.isNull())
                f->Button2->click();
            else
                pressEnter(f);
        });
        TPlusCopyForm dialog(nullptr);
        std::optional<QString> destination;
        dialog.run({true, u"C:\\A"_s, {u"ONE.TXT"_s, u"SUB"_s}},
                   [&](const QString& to) { destination = to; });
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(destination.has_value(), !expected.isNull());
        if (destination)
            QCOMPARE(*destination, expected);
        QCOMPARE(dialog.names(), (QStringList{u"ONE.TXT"_s, u"SUB"_s}));
        QVERIFY(onDisk(u'D').isEmpty());
        QVERIFY(onDisk(u'C', u"B"_s).isEmpty());
    }

    // The operation and its "完了" come while the dialog is still up; the dialog closes
    // after, and only then is "PATH.LST" written: a history that cannot be written is
    // reported after the message.
    void doneComesBeforeTheDialogCloses()
    {
        QVERIFY(QDir().mkpath(pathListFile())); // a folder where the file should be
        ScriptedDialogs script;
        int callsAtClose = -1;
        expectCopyDialog(script, [&](TPlusCopyForm* f) {
            connect(
                f, &QDialog::finished, f, [&] { callsAtClose = int(script.calls().size()); },
                Qt::SingleShotConnection);
            typeInto(f, u"D:"_s);
            pressEnter(f);
        });
        script.expectMessage(IDOK).expectMessage(IDOK); // 完了, then the history
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_M);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls().size(), 3);
        QCOMPARE(script.calls().at(1).caption, u"完了"_s);
        QVERIFY(script.calls().at(2).text.startsWith(pathListFile() + u" に書き込めません。"_s));
        // 完了 had been answered before the dialog closed.
        QCOMPARE(callsAtClose, 3);
        QCOMPARE(onDisk(u'D'), QStringList{u"ONE.TXT"_s});
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"SUB"_s, u"TWO.TXT"_s}));
    }

    // A history that cannot be written is reported; the dialog still closes.
    void historyThatCannotBeWritten()
    {
        QVERIFY(QDir().mkpath(pathListFile())); // a folder where the file should be
        ScriptedDialogs script;
        expectCopyDialog(script, [](TPlusCopyForm* f) { f->Button2->click(); });
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        w.select({u"ONE.TXT"_s});
        w.key(Qt::Key_C);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(script.lastCall().text.startsWith(pathListFile() + u" に書き込めません。"_s));
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        QVERIFY(!w.form->PlusCopyForm->isVisible());
    }
};

QUORIX_TEST(CopyMoveFlowTest)
#include "tst_CopyMoveFlow.moc"
