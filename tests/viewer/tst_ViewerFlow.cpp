/*
 * Drives the main window through the file viewer as a user would. Each test builds a fresh sandbox
 * drive C: in init and opens a Window on it, then selects a row and presses V or calls the form's
 * handlers directly. ScriptedDialogs answers message boxes: every message a test provokes is
 * announced first with expectMessage, its text, caption and flags are then read through
 * lastCall(), and the script is verified at the end. The tests cover refused selections, entering
 * and leaving viewer mode with the list restored, how file bytes become pane text, the find
 * dialog's forward search, and the pane's reading, copying and accessibility.
 */
#include "support/DriveSandbox.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "platform/CodePage.h"
#include "viewer/ViewerTexts.h"
#include "viewer/ui/ViewerFindDialog.h"
#include "viewer/ui/ViewerPane.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// Title of the window while the list is shown; tests compare it after a refusal and after Esc to
// prove the window never entered viewer mode or has left it.
const QString kListCaption = u"Quorix Ver1.06 (Win98/Me/2000/Xp)"_s;

// The main window on C:\, listed, with the list focused, and the viewer's commands.
class Window : public MainWindow
{
public:
    // Every Window opens on C:, activated and sized 640 by 480, so layout checks such as the
    // pane's geometry run against the same client area in each test.
    Window() : MainWindow(u"C:"_s, WindowOptions().activated().sized(QSize(640, 480))) {}
    ~Window()
    {
        // The find dialog is non-modal and stays visible after the viewer closes, as
        // searchesForward shows, so it is hidden when the window goes; form and dialog are checked
        // first because either may be null.
        if (form && form->FindDialog1)
            form->FindDialog1->hide();
    }

    // Opens caption with the key V, as a user does.
    void view(const QString& caption)
    {
        select(caption);
        key(Qt::Key_V);
    }
    ViewerFindDialog* findDialog()
    {
        // Find_m2Click shows the dialog through the viewer menu's handler; qobject_cast yields
        // null if FindDialog1 is of another kind, and find() relies on it being a
        // ViewerFindDialog.
        form->Find_m2Click();
        return qobject_cast<ViewerFindDialog*>(form->FindDialog1);
    }
    void find(const QString& what, bool matchCase = false)
    {
        // Text and case are set afresh on every call, so a find with matchCase left at its default
        // clears a Match case set by the call before; the click then searches from the pane's
        // current selection or caret.
        ViewerFindDialog* dialog = findDialog();
        dialog->FindWhat->setText(what);
        dialog->MatchCase->setChecked(matchCase);
        QTest::mouseClick(dialog->FindNext, Qt::LeftButton);
    }
};

} // namespace

class ViewerFlowTest : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and dropped in cleanup, so each test function and each data row starts
    // from a drive C: holding only FOLDER and UTF8.TXT.
    std::unique_ptr<DriveSandbox> drives;

private slots:
    void init()
    {
        drives = std::make_unique<DriveSandbox>();
        drives->mkdir(u'C', u"FOLDER"_s);
        // The three lines end in CR LF, CR and LF; viewsAndReturns expects all three to be shown
        // as LF.
        drives->write(u'C', u"UTF8.TXT"_s, u"一行目 first\r\n二行目 second\rthird\n"_s.toUtf8());
    }
    void cleanup() { drives.reset(); }

    // Wrong selections are refused with a message and the window stays as it is.
    void refusesWhatIsNoSingleFile_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        // A selection that is not exactly one row gets kSelectOneFile; a single row that is a
        // folder or the parent row gets kNoFolder, so "file and folder" counts as many, not as
        // folder.
        const QString many = viewertexts::kSelectOneFile;
        const QString folder = viewertexts::kNoFolder;
        QTest::newRow("nothing") << QStringList() << many;
        QTest::newRow("two files") << QStringList{u"UTF8.TXT"_s, u"OTHER.TXT"_s} << many;
        QTest::newRow("file and folder") << QStringList{u"UTF8.TXT"_s, u"FOLDER"_s} << many;
        QTest::newRow("parent row") << QStringList{u".."_s} << folder;
        QTest::newRow("folder") << QStringList{u"FOLDER"_s} << folder;
    }
    void refusesWhatIsNoSingleFile()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        // Written before the listing below, so it has every row the data names.
        drives->write(u'C', u"OTHER.TXT"_s);
        drives->mkdir(u'C', u"FOLDER/SUB"_s);
        ScriptedDialogs script;
        // Every row ends in exactly one message, answered with OK.
        script.expectMessage(IDOK);
        Window w;
        // The parent row is looked up in the listing of C:\FOLDER, so the form's folder is moved
        // there before refreshing; the other rows are all found in C:.
        if (rows.contains(u".."_s)) {
            w.form->CurrentDir = u"C:\\FOLDER"_s;
            w.form->RefreshFileList(false, false, false);
        } else {
            w.form->RefreshFileList(false, false, false);
        }
        QItemSelectionModel* selection = w.form->ListView1->selectionModel();
        // Clearing first makes the selection exactly the rows given, and for "nothing" it stays
        // empty; Select | Rows marks whole rows, as a click would.
        selection->clearSelection();
        for (const QString& caption : rows) {
            const int row = w.rowOf(caption);
            QVERIFY2(row >= 0, qPrintable(caption));
            selection->select(w.form->ListModel->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // The command's handler is called directly, with no key, so the refusal is checked apart
        // from the list's key handling.
        w.form->View1Click();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, message);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        QVERIFY(!w.form->ViewerMode());
        QVERIFY(w.form->TextView->isHidden());
        QCOMPARE(w.form->windowTitle(), kListCaption);
    }

    // V shows the file in place of the list; Esc brings the list back as it was.
    void viewsAndReturns()
    {
        // arg pads to two digits, so the files run F00.TXT to F79.TXT (7 gives F07), enough rows
        // to make the list scroll.
        for (int i = 0; i < 80; ++i)
            drives->write(u'C', u"F%1.TXT"_s.arg(i, 2, 10, QChar(u'0')));
        ScriptedDialogs script;
        Window w;
        // Selecting F70.TXT and then UTF8.TXT leaves the list scrolled; scroll > 0 makes the later
        // check that Esc restores this exact value meaningful.
        w.select(u"F70.TXT"_s);
        w.select(u"UTF8.TXT"_s);
        const int scroll = w.form->ListView1->verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        // Counts model resets from here on; zero after Esc shows the list came back without being
        // reloaded.
        QSignalSpy reset(w.form->ListModel, &QAbstractItemModel::modelReset);

        QTest::keyClick(w.form->ListView1, Qt::Key_V);
        QVERIFY(w.form->ViewerMode());
        QCOMPARE(w.form->windowTitle(), u"View -> UTF8.TXT"_s);
        // CR LF, CR and LF in the file all become LF in the pane.
        QCOMPARE(w.form->TextView->text(), u"一行目 first\n二行目 second\nthird\n"_s);
        QVERIFY(w.form->Coolbar1->isHidden());
        QVERIFY(w.form->Panel1->isHidden());
        QVERIFY(w.form->MainMenu2->isVisible());
        QVERIFY(!w.form->MainMenu1->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.form->TextView);
        // The pane fills the client area down to the key bars.
        const QRect pane = w.form->TextView->geometry();
        QCOMPARE(pane.top(), 0);
        QCOMPARE(pane.width(), w.form->TextView->parentWidget()->width());
        // QRect::bottom() is top + height - 1, so bottom + 1 is the first row below the pane,
        // which must be the header control's top: no gap and no overlap.
        QCOMPARE(pane.bottom() + 1, w.form->HeaderControl1->geometry().top());
        QVERIFY(w.form->HeaderControl1->isVisible());

        // The list's keys and the main menu's shortcuts do nothing while viewing.
        QSignalSpy altA(w.form->Menu_out[0], &QAction::triggered);
        // Keys come through the window, as the window system sends them.
        QWindow* window = w.form->windowHandle();
        // Each of these keys reaches the focused pane through the window; none may change the
        // folder, move the focus or leave viewer mode, as the checks after the loop show.
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_D, Qt::Key_V, Qt::Key_Space,
                            Qt::Key_Tab, Qt::Key_Return})
            QTest::keyClick(window, key);
        // Alt+A must not reach Menu_out[0] while viewing: its spy stays at zero.
        QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(altA.count(), 0);
        QCOMPARE(QApplication::focusWidget(), w.form->TextView);
        QCOMPARE(w.form->CurrentDir, u"C:"_s);
        QVERIFY(w.form->ViewerMode());

        QTest::keyClick(w.form->TextView, Qt::Key_Escape);
        QVERIFY(!w.form->ViewerMode());
        QCOMPARE(w.form->windowTitle(), kListCaption);
        QVERIFY(w.form->TextView->isHidden());
        // Esc empties the pane as well as hiding it.
        QVERIFY(w.form->TextView->text().isEmpty());
        QVERIFY(w.form->Coolbar1->isVisible());
        QVERIFY(w.form->Panel1->isVisible());
        // The panel starts right under the cool bar again, so the space the viewer took is given
        // back.
        QCOMPARE(w.form->Panel1->geometry().top(), w.form->Coolbar1->geometry().bottom() + 1);
        QVERIFY(w.form->MainMenu1->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.form->ListView1);
        // Selection and scroll position are those from before V, and reset.count() of zero shows
        // the model was never reset in between.
        QCOMPARE(w.selectedName(), u"UTF8.TXT"_s);
        QCOMPARE(w.form->ListView1->verticalScrollBar()->value(), scroll);
        QCOMPARE(reset.count(), 0);

        // A refresh of the folder (the watcher's) does not take the focus from the pane.
        QTest::keyClick(w.form->ListView1, Qt::Key_V);
        // This refresh runs while the pane is shown; the focus must stay on the pane, and a later
        // Esc still hands it to the list.
        w.form->RefreshFileList(false, true, false);
        QCOMPARE(QApplication::focusWidget(), w.form->TextView);
        QTest::keyClick(w.form->TextView, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w.form->ListView1);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // What the pane shows of files of every kind; none of them gives a message.
    void showsTheText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // An empty file, or a zero byte first, gives an empty pane; a later zero byte keeps only
        // what comes before it, so "te\0xt" shows "te".
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("zero byte first") << QByteArray("\0text", 5) << QString();
        QTest::newRow("zero byte in the middle") << QByteArray("te\0xt", 5) << u"te"_s;
        // CP932 bytes are decoded as such, and their CR LF becomes LF as in UTF-8 files.
        QTest::newRow("cp932") << platform::toCp932(u"ｶﾀｶﾅと漢字\r\n二行目"_s)
                               << u"ｶﾀｶﾅと漢字\n二行目"_s;
        // 0xFF and 0x80 are invalid here and each is shown as one U+FFFD.
        QTest::newRow("invalid bytes") << QByteArray("ok\xFF\x80!") << u"ok\uFFFD\uFFFD!"_s;
    }
    void showsTheText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        drives->write(u'C', u"SHOWN.TXT"_s, bytes);
        // The script expects no message: none of these contents may raise one.
        ScriptedDialogs script;
        Window w;
        w.view(u"SHOWN.TXT"_s);
        QVERIFY(w.form->ViewerMode());
        QCOMPARE(w.form->windowTitle(), u"View -> SHOWN.TXT"_s);
        QCOMPARE(w.form->TextView->text(), text);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A FIFO is never opened (opening one waits for a writer), and a file that vanished
    // after the listing cannot be: an empty pane either way, without a message.
    void unopenableFilesShowAnEmptyPane_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("fifo") << true;
        QTest::newRow("vanished") << false;
    }
    void unopenableFilesShowAnEmptyPane()
    {
        QFETCH(bool, fifo);
        const QString native = drives->native(u'C', u"GONE"_s);
        // mkfifo makes a named pipe with owner read and write; it is listed like a file but must
        // not be opened.
        if (fifo)
            QVERIFY(::mkfifo(QFile::encodeName(native).constData(), 0600) == 0);
        else
            drives->write(u'C', u"GONE"_s, "text");
        ScriptedDialogs script;
        Window w;
        w.select(u"GONE"_s);
        // The file is removed after select(), so its row is still in the list when V is pressed
        // and only the open fails.
        if (!fifo)
            QVERIFY(QFile::remove(native));
        QTest::keyClick(w.form->ListView1, Qt::Key_V);
        QVERIFY(w.form->ViewerMode());
        QCOMPARE(w.form->windowTitle(), u"View -> GONE"_s);
        // Either way the window enters viewer mode with an empty pane holding the focus, and no
        // message is scripted.
        QVERIFY(w.form->TextView->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.form->TextView);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A huge file is read only as far as the pane holds: a sparse file of 8 GiB shows its
    // text before the first zero byte; a text longer than the limit ends with the notice.
    void bigFilesAreReadInPart()
    {
        const QString sparse = drives->native(u'C', u"DISK.IMG"_s);
        drives->write(u'C', u"DISK.IMG"_s, "boot sector text");
        // 8LL << 30 is 8 GiB; truncate extends the 16-byte file with zero bytes, so the pane's
        // text stops at offset 16, where the first zero lies.
        QVERIFY(::truncate(QFile::encodeName(sparse).constData(), 8LL << 30) == 0);
        QString longText;
        // Each line is 11 characters ("行 ", three padded digits, " line\n"), so 400 lines make
        // 4400, well past the limit of 1000 set below.
        for (int i = 0; i < 400; ++i)
            longText += u"行 %1 line\n"_s.arg(i, 3, 10, QChar(u'0'));
        drives->write(u'C', u"LONG.TXT"_s, longText.toUtf8());
        ScriptedDialogs script;
        Window w;
        w.view(u"DISK.IMG"_s);
        QCOMPARE(w.form->TextView->text(), u"boot sector text"_s);
        QTest::keyClick(w.form->TextView, Qt::Key_Escape);

        // TextLimit is lowered for this view only; the sparse file above was read under the form's
        // own limit.
        w.form->TextLimit = 1000;
        w.view(u"LONG.TXT"_s);
        const QString shown = w.form->TextView->text();
        QVERIFY(shown.size() <= 1000);
        QVERIFY(shown.endsWith(u'\n' + viewertexts::kCutNotice));
        // chopped removes the notice and the newline before it; what is left must be a prefix of
        // the file's text, so nothing before the cut was dropped or changed.
        QVERIFY(longText.startsWith(shown.chopped(viewertexts::kCutNotice.size() + 1)));
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Forward search: each hit is selected and its line put at the top; after the last
    // one the message leaves the selection and the scroll position alone.
    void searchesForward()
    {
        QString text;
        for (int i = 0; i < 300; ++i)
            text += i == 120 || i == 200 ? u"line %1 the Needle\n"_s.arg(i)
                                         : u"line %1 nothing here\n"_s.arg(i);
        text += u"needle at the end"_s;
        drives->write(u'C', u"FIND.TXT"_s, text.toUtf8());
        ScriptedDialogs script;
        Window w;
        w.view(u"FIND.TXT"_s);
        ViewerPane* pane = w.form->TextView;
        const int first = int(text.indexOf(u"Needle"_s));
        const int second = int(text.indexOf(u"Needle"_s, first + 1));
        const int third = int(text.lastIndexOf(u"needle"_s));

        // Without Match case "NEEDLE" finds the first capitalised hit; firstVisiblePosition then
        // equals the start of its line, one past the newline before it.
        w.find(u"NEEDLE"_s);
        QCOMPARE(pane->selectionStart(), first);
        QCOMPARE(pane->selectedText(), u"Needle"_s);
        QCOMPARE(pane->firstVisiblePosition(), int(text.lastIndexOf(u'\n', first) + 1));
        QVERIFY(w.form->FindDialog1->isVisible());
        QVERIFY(!w.form->FindDialog1->isModal());

        w.find(u"NEEDLE"_s);
        QCOMPARE(pane->selectionStart(), second);
        QCOMPARE(pane->firstVisiblePosition(), int(text.lastIndexOf(u'\n', second) + 1));

        // Match case skips the lower-case one at the end.
        script.expectMessage(IDOK);
        // The failing search raises the scripted message and leaves both the selection and the
        // first visible line at the second hit.
        w.find(u"Needle"_s, true);
        QCOMPARE(script.lastCall().text, u"検索文字列が見当たりません！"_s);
        QCOMPARE(script.lastCall().caption, u"編集"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONINFORMATION);
        QCOMPARE(pane->selectionStart(), second);
        QCOMPARE(pane->selectedText(), u"Needle"_s);
        QCOMPARE(pane->firstVisiblePosition(), int(text.lastIndexOf(u'\n', second) + 1));

        // find() turns Match case off again, so the lower-case hit at the end is found; searching
        // once more from there finds nothing and the selection stays on it.
        w.find(u"Needle"_s);
        QCOMPARE(pane->selectionStart(), third);
        script.expectMessage(IDOK);
        w.find(u"Needle"_s);
        QCOMPARE(pane->selectionStart(), third);
        QUORIX_VERIFY_SCRIPT(script);

        // The dialog stays open when the viewer closes.
        QTest::keyClick(w.form->TextView, Qt::Key_Escape);
        QVERIFY(!w.form->ViewerMode());
        QVERIFY(w.form->FindDialog1->isVisible());
    }

    // In a long wrapped line the screen line holding the hit goes to the top; a line longer
    // than a block is laid out in pieces.
    void hitInAWrappedLineGoesToTheTop()
    {
        QString line;
        // Word 150 is "TARGET " and every other is "word ": 399 × 5 + 7 = 2002 characters, with
        // TARGET starting at 150 × 5 = 750.
        for (int i = 0; i < 400; ++i)
            line += i == 150 ? u"TARGET "_s : u"word "_s;
        const QString text = line + u'\n' + QString(2 * ViewerPane::kBlockLength + 10, u'x');
        drives->write(u'C', u"WRAP.TXT"_s, text.toUtf8());
        ScriptedDialogs script;
        Window w;
        w.view(u"WRAP.TXT"_s);
        ViewerPane* pane = w.form->TextView;
        // Four blocks: the word line, then the x line of 2 × kBlockLength + 10 characters laid out
        // in three pieces, two of kBlockLength and one of 10.
        QCOMPARE(pane->blockCount(), 4);
        // Lower-case "target" finds "TARGET" because Match case is off.
        w.find(u"target"_s);
        const int hit = int(text.indexOf(u"TARGET"_s));
        QCOMPARE(pane->selectionStart(), hit);
        // The top of the view lies inside the first line, at or before the hit, and the hit's
        // screen line sits at y = 0.
        QVERIFY(pane->firstVisiblePosition() > 0);
        QVERIFY(pane->firstVisiblePosition() <= hit);
        QCOMPARE(pane->characterRect(hit).top(), 0);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A selection made by hand: the search starts after its end.
    void searchStartsAfterASelectionByHand()
    {
        drives->write(u'C', u"ABC.TXT"_s, "abc abc abc abc");
        ScriptedDialogs script;
        Window w;
        w.view(u"ABC.TXT"_s);
        ViewerPane* pane = w.form->TextView;
        // Drag over "c abc a" with the mouse.
        const QPoint from = pane->characterRect(2).center();
        const QPoint to = pane->characterRect(9).center();
        QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, from);
        // The move event is built by hand so that it carries the held left button; the pane sees a
        // drag, not a hover.
        QMouseEvent move(QEvent::MouseMove, to, pane->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane->viewport(), &move);
        QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(pane->selectedText(), u"c abc a"_s);
        w.find(u"abc"_s);
        // The search starts at 9, the selection's end, so the "abc" at 8 is passed over and the
        // one at 12 is found.
        QCOMPARE(pane->selectionStart(), 12);
        // With the caret alone (no selection) the search starts at the caret.
        pane->setCursorPosition(5);
        w.find(u"abc"_s);
        // The caret at 5 lies inside the "abc" at 4, so the next whole match is the one at 8.
        QCOMPARE(pane->selectionStart(), 8);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The find dialog: text, match case, find; downward only, no whole-word choice.
    void findDialogOffersTextAndCaseOnly()
    {
        ScriptedDialogs script;
        Window w;
        w.view(u"UTF8.TXT"_s);
        QTest::keyClick(w.form->TextView, Qt::Key_Escape);
        // The find command is off in list mode and on only while viewing.
        QVERIFY(!w.form->Find_m2->isEnabled());
        w.view(u"UTF8.TXT"_s);
        QVERIFY(w.form->Find_m2->isEnabled());
        w.form->Find_m2->trigger();
        auto* dialog = qobject_cast<ViewerFindDialog*>(w.form->FindDialog1);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), u"検索"_s);
        // A single check box, so there is no whole-word choice beside MatchCase.
        QCOMPARE(dialog->findChildren<QCheckBox*>().size(), 1);
        QVERIFY(dialog->DirectionDown->isChecked());
        QVERIFY(!dialog->DirectionUp->isEnabled());
        // Find next stays disabled while FindWhat is empty and is enabled once it holds text.
        QVERIFY(!dialog->FindNext->isEnabled());
        dialog->FindWhat->setText(u"second"_s);
        QVERIFY(dialog->FindNext->isEnabled());
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The pane is read-only, keeps what a reader needs (select, copy, page keys) and gives
    // its text to the accessibility bus.
    void paneIsReadableAndCopies()
    {
        QString text;
        for (int i = 0; i < 200; ++i)
            text += u"行%1\n"_s.arg(i);
        drives->write(u'C', u"READ.TXT"_s, text.toUtf8());
        ScriptedDialogs script;
        Window w;
        w.view(u"READ.TXT"_s);
        ViewerPane* pane = w.form->TextView;
        QVERIFY(pane->isReadOnly());
        // Typed characters are ignored by the read-only pane; its text stays exactly the file's.
        QTest::keyClicks(pane, u"typed"_s);
        QCOMPARE(pane->text(), text);

        // Page Down scrolls and moves the caret; Ctrl+Home then brings the view back to the start.
        QTest::keyClick(pane, Qt::Key_PageDown);
        QVERIFY(pane->firstVisiblePosition() > 0);
        QVERIFY(pane->cursorPosition() > 0);
        QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(pane->firstVisiblePosition(), 0);
        // From offset 0, Shift+Down and then Shift+End extend the selection to the end of the
        // second line, giving "行0\n行1" without its newline.
        QTest::keyClick(pane, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(pane, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(pane->selectedText(), u"行0\n行1"_s);
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u"行0\n行1"_s);
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End puts the caret after the last character, at text.size().
        QCOMPARE(pane->cursorPosition(), int(text.size()));

        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(pane);
        QVERIFY(a11y);
        QVERIFY(a11y->state().readOnly);
        QAccessibleTextInterface* textInterface = a11y->textInterface();
        QVERIFY(textInterface);
        QCOMPARE(textInterface->characterCount(), int(text.size()));
        QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
        int start = 0;
        int end = 0;
        // "行0\n" takes offsets 0 to 2 and "行1\n" takes 3 to 5, so offset 5, the second newline,
        // lies in the second line, which starts at 3.
        QCOMPARE(textInterface->textAtOffset(5, QAccessible::LineBoundary, &start, &end),
                 u"行1\n"_s);
        QCOMPARE(start, 3);
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_TEST(ViewerFlowTest)

#include "tst_ViewerFlow.moc"
