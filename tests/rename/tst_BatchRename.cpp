/*
 * Tests the rename command from the R key or Menu_rnameClick. With one entry selected it opens
 * TRNameForm; with several it opens TRNameAForm, which picks a mode and, in modes 1 and 5, one
 * TRNameForm per entry. ScriptedDialogs answers each modal dialog and message box in the order
 * they are expected. The nameForm and modeForm handlers record what each dialog showed and whether
 * SuspendAutoRefresh was on while it was up; init clears these records before each test function.
 * Each test then checks that the script was used up, that SuspendAutoRefresh is off again, and
 * what ended up on disk and in the rows.
 */
#include "RenameWindow.h"

#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "base/DialogService.h"
#include "fileops/RenameTexts.h"
#include "fileops/ui/TRNameAForm.h"
#include "fileops/ui/TRNameForm.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace texts = rename_texts;

namespace {

QString reasonOf(int error)
{
    // Builds the reason the way the program reports it: the errno is mapped to a Windows code,
    // then to that code's system text.
    return platform::systemErrorText(platform::windowsErrorFromErrno(error));
}

// How a test leaves a dialog: a button, or the close box.
enum class Leave { Ok, Cancel, CloseBox };

// Acts as a user would, then turns the dialog's result into the value a modal call returns: IDOK
// only when it is Accepted, otherwise IDCANCEL. Leaving by close() therefore counts as IDCANCEL.
// The handler showed the dialog itself, so it hides it here.
int leave(QDialog* dialog, QPushButton* ok, QPushButton* cancel, Leave how)
{
    switch (how) {
    case Leave::Ok:
        ok->click();
        break;
    case Leave::Cancel:
        cancel->click();
        break;
    case Leave::CloseBox:
        dialog->close();
        break;
    }
    const int result = dialog->result() == QDialog::Accepted ? IDOK : IDCANCEL;
    dialog->hide();
    return result;
}

} // namespace

// The rename command (R, 編集 > 名前変更): one entry through TRNameForm, several through
// TRNameAForm, and the folder watcher held off on every way through it.
class BatchRenameTest : public QObject
{
    Q_OBJECT

    // What the dialogs saw while they were up.
    QStringList m_shownNames;      // Label1 of each TRNameForm
    // One entry is recorded per dialog shown; for TRNameAForm it also folds in that dialog's
    // opening-state check.
    QList<bool> m_suspendedInside; // SuspendAutoRefresh while a dialog was up

    // Answers one TRNameForm: the field gets text (unless null) and the dialog is left.
    ScriptedDialogs::ModalHandler nameForm(TForm1* form, const QString& text, Leave how = Leave::Ok)
    {
        // The lambda keeps this and form as raw pointers, so the test object and the window must
        // outlive the script. The result is reset to 0 and the dialog is shown, so its buttons act
        // on a visible dialog.
        return [this, form, text, how](QObject* dialog) {
            auto* f = qobject_cast<TRNameForm*>(dialog);
            f->setResult(0);
            f->show();
            m_shownNames << f->Label1->text();
            m_suspendedInside << form->SuspendAutoRefresh;
            // A null text leaves the field as the dialog filled it.
            if (!text.isNull())
                f->LabeledEdit1->setText(text);
            return leave(f, f->Button1, f->Button2, how);
        };
    }

    // Answers TRNameAForm with a mode, after checking that it opened in mode 1.
    ScriptedDialogs::ModalHandler modeForm(TForm1* form, int mode, Leave how = Leave::Ok)
    {
        return [this, form, mode, how](QObject* dialog) {
            auto* f = qobject_cast<TRNameAForm*>(dialog);
            f->setResult(0);
            f->show();
            // Records one flag that holds only if refresh was suspended and the dialog opened in
            // AsTyped with RadioButton1 checked.
            m_suspendedInside << (form->SuspendAutoRefresh &&
                                  f->RenameMode == RenameMode::AsTyped &&
                                  f->RadioButton1->isChecked());
            QRadioButton* radios[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3,
                                      f->RadioButton4, f->RadioButton5};
            // Modes 1 to 5 map to RadioButton1 to RadioButton5 through this array.
            radios[mode - 1]->click();
            return leave(f, f->Button1, f->Button2, how);
        };
    }

    // With no dialog recorded, this also holds.
    bool allSuspendedInside() const { return !m_suspendedInside.contains(false); }

private slots:
    void init()
    {
        m_shownNames.clear();
        m_suspendedInside.clear();
    }

    void noSelectionIsRefused()
    {
        RenameWindow w;
        w.file("a.txt");
        w.open(u"C:"_s);
        w.form->ListView1->selectionModel()->clearSelection();
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        QTest::keyClick(w.form->ListView1, Qt::Key_R);
        // Without a selection, the only call is the refusal message, and no dialog opens.
        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(script.lastCall().text, u"ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）を選択して下さい。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        // A refused command must not leave the refresh suspended.
        QVERIFY(!w.form->SuspendAutoRefresh);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // One entry, from the R key on: every way out of the command, with what it leaves on
    // disk and on the row.
    void oneEntry_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("typed"); // null: the dialog is not expected
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("message"); // empty: none expected
        QTest::addColumn<QString>("rowAfter");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("renamed") << u"a.txt"_s << u"z.txt"_s << int(Leave::Ok) << QString()
                                 << u"z.txt"_s << QByteArray("z.txt");
        QTest::newRow("cancel") << u"a.txt"_s << u"z.txt"_s << int(Leave::Cancel) << QString()
                                << u"a.txt"_s << QByteArray("a.txt");
        QTest::newRow("close box") << u"a.txt"_s << u"z.txt"_s << int(Leave::CloseBox) << QString()
                                   << u"a.txt"_s << QByteArray("a.txt");
        // The parent row opens no dialog and shows no message, and nothing is renamed.
        QTest::newRow("parent row") << u".."_s << QString() << int(Leave::Ok) << QString()
                                    << u".."_s << QByteArray("a.txt");
        QTest::newRow("name in use")
            << u"a.txt"_s << u"m.txt"_s << int(Leave::Ok)
            << texts::kRenameRefused.arg(u"a.txt"_s, u"m.txt"_s, reasonOf(EEXIST)) << u"a.txt"_s
            << QByteArray("a.txt");
        // Both m.txt and M.TXT exist in W, so the typed M.TXT names an existing file and is
        // refused with EEXIST.
        QTest::newRow("in use in another case")
            << u"a.txt"_s << u"M.TXT"_s << int(Leave::Ok)
            << texts::kRenameRefused.arg(u"a.txt"_s, u"M.TXT"_s, reasonOf(EEXIST)) << u"a.txt"_s
            << QByteArray("a.txt");
        // An empty name accepted with the button is refused with an empty new name and the system
        // text of code 123.
        QTest::newRow("empty name by the button")
            << u"a.txt"_s << u""_s << int(Leave::Ok)
            << texts::kRenameRefused.arg(u"a.txt"_s, QString(), platform::systemErrorText(123))
            << u"a.txt"_s << QByteArray("a.txt");
    }

    void oneEntry()
    {
        QFETCH(QString, selected);
        QFETCH(QString, typed);
        QFETCH(int, how);
        QFETCH(QString, message);
        QFETCH(QString, rowAfter);
        QFETCH(QByteArray, onDisk);
        RenameWindow w;
        w.folder("W");
        w.file("W/a.txt", "A");
        w.file("W/m.txt", "M");
        w.file("W/M.TXT", "big M");
        w.open(u"C:\\W"_s);
        // The row index is taken before the command, so the check below reads the same row and
        // proves it was renamed in place.
        const int row = w.rowOf(selected);
        w.select({selected});
        ScriptedDialogs script;
        // The dialog is expected only when typed is not null, and the message only when message is
        // not empty.
        if (!typed.isNull())
            script.expectModal(u"TRNameForm"_s, nameForm(w.form.get(), typed, Leave(how)));
        if (!message.isEmpty())
            script.expectMessage(IDOK);

        QTest::keyClick(w.form->ListView1, Qt::Key_R);

        QUORIX_VERIFY_SCRIPT(script);
        if (!message.isEmpty()) {
            QCOMPARE(script.lastCall().text, message);
            QCOMPARE(script.lastCall().caption, u"確認"_s);
            QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        }
        if (!typed.isNull())
            QCOMPARE(m_shownNames, QStringList{selected});
        QVERIFY(allSuspendedInside());
        QVERIFY(!w.form->SuspendAutoRefresh);
        // The row is renamed where it stands: the list is not re-read.
        QCOMPARE(w.form->ListModel->row(row).caption, rowAfter);
        // The data A shows where a.txt ended up, and the other two files keep their own data.
        QCOMPARE(w.contents("W/" + onDisk), QByteArray("A"));
        QCOMPARE(w.contents("W/m.txt"), QByteArray("M"));
        QCOMPARE(w.contents("W/M.TXT"), QByteArray("big M"));
    }

    void caseModesRenameEveryEntry_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        // The mode numbers select the radio buttons; the full-width letters in the last name stay
        // the same in every mode, and only the ASCII letters change.
        QTest::newRow("upper") << 2
                               << QStringList{u"MY FILE.DOC"_s, u"PHOTO 01.JPG"_s, u"README.TXT"_s,
                                              u"報告ＡＢ.TXT"_s};
        QTest::newRow("lower") << 3
                               << QStringList{u"my file.doc"_s, u"photo 01.jpg"_s, u"readme.txt"_s,
                                              u"報告ＡＢ.txt"_s};
        QTest::newRow("first letter")
            << 4
            << QStringList{u"My file.doc"_s, u"Photo 01.jpg"_s, u"Readme.txt"_s, u"報告ＡＢ.txt"_s};
    }

    void caseModesRenameEveryEntry()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        RenameWindow w;
        w.folder("W");
        const QByteArrayList names{"readme.txt", "Photo 01.JPG", "my FILE.Doc", "報告ＡＢ.Txt"};
        for (const QByteArray& n : names)
            w.file("W/" + n, n);
        w.open(u"C:\\W"_s);
        // The parent row is selected too; it must stay first and unrenamed.
        QStringList selected{u".."_s};
        for (const QByteArray& n : names)
            selected << QString::fromUtf8(n);
        w.select(selected);
        ScriptedDialogs script;
        script.expectModal(u"TRNameAForm"_s, modeForm(w.form.get(), mode));

        w.form->Menu_rnameClick();

        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(allSuspendedInside());
        QVERIFY(!w.form->SuspendAutoRefresh);
        // Re-read from disk after the walk.
        QStringList listed = w.captions();
        QCOMPARE(listed.takeFirst(), u".."_s);
        listed.sort(Qt::CaseInsensitive);
        QCOMPARE(listed, expected);
        // Each file holds its original name as data, so this shows which file took the new name.
        QCOMPARE(w.contents("W/" + expected.last().toUtf8()), QByteArray("報告ＡＢ.Txt"));
    }

    // Mode 5, and mode 1 with several entries (decided to work the same way): one
    // TRNameForm per entry, top to bottom; Cancel leaves that entry and goes on.
    void eachEntryItsOwnName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("mode 5") << 5;
        QTest::newRow("mode 1") << 1;
    }

    void eachEntryItsOwnName()
    {
        QFETCH(int, mode);
        RenameWindow w;
        for (const char* n : {"a.txt", "b.txt", "c.txt"})
            w.file(n, n);
        w.open(u"C:"_s);
        // The selection is made out of order, but the dialogs come top to bottom, as m_shownNames
        // checks.
        w.select({u"c.txt"_s, u"a.txt"_s, u"b.txt"_s});
        ScriptedDialogs script;
        script.expectModal(u"TRNameAForm"_s, modeForm(w.form.get(), mode))
            .expectModal(u"TRNameForm"_s, nameForm(w.form.get(), u"first.txt"_s))
            .expectModal(u"TRNameForm"_s, nameForm(w.form.get(), u"second.txt"_s, Leave::Cancel))
            .expectModal(u"TRNameForm"_s, nameForm(w.form.get(), u"third.txt"_s));

        w.form->Menu_rnameClick();

        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(m_shownNames, (QStringList{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}));
        QVERIFY(allSuspendedInside());
        QVERIFY(!w.form->SuspendAutoRefresh);
        QCOMPARE(w.contents("first.txt"), QByteArray("a.txt"));
        QCOMPARE(w.contents("b.txt"), QByteArray("b.txt"));
        QCOMPARE(w.contents("third.txt"), QByteArray("c.txt"));
        QCOMPARE(w.captions(), (QStringList{u"b.txt"_s, u"first.txt"_s, u"third.txt"_s}));
    }

    void modeDialogLeftWithoutOk_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel") << int(Leave::Cancel);
        QTest::newRow("close box") << int(Leave::CloseBox);
    }

    void modeDialogLeftWithoutOk()
    {
        QFETCH(int, how);
        RenameWindow w;
        w.file("a.txt");
        w.file("b.txt");
        w.open(u"C:"_s);
        w.select({u"a.txt"_s, u"b.txt"_s});
        ScriptedDialogs script;
        script.expectModal(u"TRNameAForm"_s, modeForm(w.form.get(), 2, Leave(how)));
        w.form->Menu_rnameClick();
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(allSuspendedInside());
        QVERIFY(!w.form->SuspendAutoRefresh);
        QCOMPARE(w.kindOf("a.txt"), 'f');
        // Upper case was chosen but not confirmed, so the file keeps its lowercase name and no
        // upper-case one appears.
        QCOMPARE(w.kindOf("A.TXT"), 0);
    }

    // Two entries that end up with one name: the first is renamed, the second keeps its
    // name and is reported; nothing is replaced.
    void collisionInBatchReplacesNothing()
    {
        RenameWindow w;
        w.file("a.TXT", "first");
        w.file("A.txt", "second");
        w.open(u"C:"_s);
        // The names are taken in listing order; mode 3 lowers both to a.txt, so whichever is
        // listed first is renamed and the second is refused with EEXIST.
        const QStringList order = w.captions();
        w.select(order);
        ScriptedDialogs script;
        script.expectModal(u"TRNameAForm"_s, modeForm(w.form.get(), 3)).expectMessage(IDOK);

        w.form->Menu_rnameClick();

        QUORIX_VERIFY_SCRIPT(script);
        // The expected data depends on which of the two was listed first.
        const QByteArray firstData = order.first() == u"a.TXT" ? "first" : "second";
        const QByteArray secondData = order.first() == u"a.TXT" ? "second" : "first";
        QCOMPARE(w.contents("a.txt"), firstData);
        QCOMPARE(w.contents(order.last().toUtf8()), secondData);
        QCOMPARE(script.lastCall().text,
                 texts::kBatchRefusedHead + u'\n' +
                     texts::kBatchRefusedLine.arg(order.last(), u"a.txt"_s, reasonOf(EEXIST)));
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        QVERIFY(!w.form->SuspendAutoRefresh);
    }

    // Many refusals make one message: the first twenty by name, the rest counted.
    void manyRefusalsInOneMessage()
    {
        RenameWindow w;
        QStringList lower;
        for (int i = 1; i <= 23; ++i) {
            // Padding to two digits gives f01 to f23; each has an upper-case twin, so mode 2 is
            // refused for all 23.
            const QByteArray n = "f" + QByteArray::number(i).rightJustified(2, '0') + ".txt";
            w.file(n);
            w.file(n.toUpper());
            lower << QString::fromUtf8(n);
        }
        w.open(u"C:"_s);
        w.select(lower);
        ScriptedDialogs script;
        script.expectModal(u"TRNameAForm"_s, modeForm(w.form.get(), 2)).expectMessage(IDOK);
        w.form->Menu_rnameClick();
        QUORIX_VERIFY_SCRIPT(script);
        const QStringList lines = script.lastCall().text.split(u'\n');
        // The message has 22 lines: the head, 20 named refusals, and one line counting the
        // remaining 3.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.first(), texts::kBatchRefusedHead);
        QCOMPARE(lines.at(1),
                 texts::kBatchRefusedLine.arg(u"f01.txt"_s, u"F01.TXT"_s, reasonOf(EEXIST)));
        QCOMPARE(lines.last(), texts::kBatchRefusedMore.arg(3));
    }

    // Names that are not UTF-8 keep every byte that the rename does not change.
    void nonUtf8NamesByteExact()
    {
        RenameWindow w;
        const QByteArray a = "\x83\x41";  // ア: its second byte is the letter A
        const QByteArray so = "\x83\x5c"; // ソ: its second byte is a backslash
        w.file(a + "BC.TXT", "1");
        w.file(so + "x.TXT", "2");
        w.open(u"C:"_s);
        // nameFromNative turns the byte names into the names the list shows, so they can be
        // selected.
        w.select({platform::nameFromNative(a + "BC.TXT"), platform::nameFromNative(so + "x.TXT")});
        ScriptedDialogs script;
        script.expectModal(u"TRNameAForm"_s, modeForm(w.form.get(), 3));
        w.form->Menu_rnameClick();
        QUORIX_VERIFY_SCRIPT(script);
        // The lead bytes and the letter-valued trail byte are unchanged, and the backslash-valued
        // trail byte was not taken as a separator.
        QCOMPARE(w.contents(a + "bc.txt"), QByteArray("1"));
        QCOMPARE(w.contents(so + "x.txt"), QByteArray("2"));

        // One entry through the dialog: it shows the decoded name; an edited extension
        // leaves the Shift-JIS bytes as they were.
        w.select({platform::nameFromNative(so + "x.txt")});
        script.expectModal(u"TRNameForm"_s, nameForm(w.form.get(), u"ソx.dat"_s));
        w.form->Menu_rnameClick();
        QUORIX_VERIFY_SCRIPT(script);
        // The dialog showed the decoded name, and the row's shown name follows the rename.
        QCOMPARE(m_shownNames, QStringList{u"ソx.txt"_s});
        QCOMPARE(w.contents(so + "x.dat"), QByteArray("2"));
        QCOMPARE(w.row(platform::nameFromNative(so + "x.dat")).shownName(), u"ソx.dat"_s);
        w.removeFile(a + "bc.txt");
        w.removeFile(so + "x.dat");
    }
};

QUORIX_TEST(BatchRenameTest)
#include "tst_BatchRename.moc"
