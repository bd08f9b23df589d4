/*
 * Drives the main file-manager window through keyboard, mouse and combo-box input, and checks the
 * folder shown, the selected row, the two boxes' lists and any launches. Before each test, init
 * builds a fresh sandbox with drives C and D and a small folder tree; cleanup destroys it, so no
 * test sees another's changes. Each test creates a ScriptedDialogs, declares up front the dialogs
 * it expects and the answer to each, and checks the script before it ends. Tests that open files
 * construct a RecordingLauncher and read the argument vectors it collects. A second class tests
 * the drive popup menu with removable, fixed and CD-ROM drives.
 */
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "RecordingLauncher.h"
#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "navigation/DriveMenu.h"
#include "support/DriveSandbox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeView>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

class NavigationFlowTest : public QObject
{
    Q_OBJECT

private:
    // Owned per test: created in init and released in cleanup.
    std::unique_ptr<DriveSandbox> drives;

private slots:
    // Layout: C:\A\B holds folder C1 and four files whose first letters (F, X, D, A) the
    // type-to-select and mask tests rely on. C:\A\X is a second folder, and D holds one file found
    // on no other drive.
    void init()
    {
        drives = std::make_unique<DriveSandbox>(QStringList{u"C"_s, u"D"_s});
        drives->mkdir(u'C', u"A/B/C1"_s);
        drives->mkdir(u'C', u"A/X"_s);
        drives->write(u'C', u"A/B/FILE.TXT"_s);
        drives->write(u'C', u"A/B/XRAY.DOC"_s);
        drives->write(u'C', u"A/B/DELTA.TXT"_s);
        drives->write(u'C', u"A/B/ALPHA.TXT"_s);
        drives->write(u'D', u"ONLY-ON-D.TXT"_s);
    }
    void cleanup() { drives.reset(); }

    // After going up, the folder just left is selected, so a second step up from C:\A selects A in
    // C:.
    void upOneLevelSelectsTheFolderLeft()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        QCOMPARE(w.selectedName(), u"B"_s);
        QCOMPARE(w.form->ComboBox1->currentText(), u"C:\\A"_s);
        w.key(Qt::Key_Left);
        QCOMPARE(w.form->CurrentDir, u"C:"_s);
        QCOMPARE(w.selectedName(), u"A"_s);
        // In a drive root neither key does anything.
        w.key(Qt::Key_Backspace);
        // Shift+Left at the root is ignored as well.
        w.key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(w.form->CurrentDir, u"C:"_s);
        QCOMPARE(w.selectedName(), u"A"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Holding Left down repeats the press; only the real release goes up, once.
    void heldLeftArrowGoesUpOnce()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        QWidget* list = w.form->ListView1;
        // The first press is real and later ones are auto-repeats. The releases sent between them
        // are flagged auto-repeat, as a held key produces.
        for (int i = 0; i < 3; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(list, &press);
            if (i < 2) {
                QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(list, &repeat);
            }
        }
        // Repeats and repeat releases alone leave the folder unchanged.
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\B"_s);
        // Shows the panel, so the check after the real release can see that going up also hides
        // it.
        w.form->AltKeyPressed(Qt::Key_Alt); // the panel shown
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(list, &release);
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        QVERIFY(!w.form->panelShown());
        QVERIFY(!w.form->GroupBox1->isVisible());
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Control with a letter sends the same control character as the named key, and the window acts
    // on it the same way.
    void controlCharactersActAsTheirKeys()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        w.key(Qt::Key_H, Qt::ControlModifier); // Backspace
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        w.select(u"X"_s);
        w.key(Qt::Key_M, Qt::ControlModifier); // Enter
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\X"_s);
        QVERIFY(w.form->isVisible());
        w.key(Qt::Key_BracketLeft, Qt::ControlModifier); // Esc closes the window
        QTRY_VERIFY(!w.form->isVisible());
        QUORIX_VERIFY_SCRIPT(script);
    }

    void enterAndRightGoIntoFolders()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:"_s);
        w.select(u"A"_s);
        w.key(Qt::Key_Return);
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        // Entering a folder puts its path first in the path box's list.
        QCOMPARE(itemTexts(w.form->ComboBox1).value(0), u"C:\\A"_s);
        w.select(u"B"_s);
        w.key(Qt::Key_Right);
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\B"_s);
        // Right on a file or on ".." does nothing; E on ".." goes up.
        w.select(u"FILE.TXT"_s);
        w.key(Qt::Key_Right);
        w.select(u".."_s);
        w.key(Qt::Key_Right);
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\B"_s);
        w.key(Qt::Key_E);
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        // Going up selects the folder that was just left.
        QCOMPARE(w.selectedName(), u"B"_s);
        // Enter on "..": up as well.
        w.select(u".."_s);
        w.key(Qt::Key_Return);
        QCOMPARE(w.form->CurrentDir, u"C:"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Opening a file goes through the launcher as xdg-open with the file's native path, and the
    // folder and list stay as they were.
    void enterOnAFileOpensItAndKeepsTheList()
    {
        ScriptedDialogs script;
        RecordingLauncher launcher;
        MainWindow w(u"C:\\A\\B"_s);
        w.select(u"FILE.TXT"_s);
        const QStringList before = w.captions();
        w.key(Qt::Key_Return);
        QCOMPARE(launcher.started.size(), 1);
        QCOMPARE(launcher.started[0],
                 (QList<QByteArray>{"xdg-open", drives->native(u'C', u"A/B/FILE.TXT"_s).toUtf8()}));
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\B"_s);
        QCOMPARE(w.captions(), before);
        QCOMPARE(w.selectedName(), u"FILE.TXT"_s);
        // A double click does the same.
        QTest::mouseDClick(
            w.form->ListView1->viewport(), Qt::LeftButton, {},
            w.form->ListView1
                ->visualRect(w.form->ListModel->index(int(before.indexOf(u"FILE.TXT"_s)), 0))
                .center());
        // The double click records a second launch, the same as Enter.
        QCOMPARE(launcher.started.size(), 2);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // No row selected: Enter, Right and double-click do nothing.
    void withoutASelectionNothingOpens()
    {
        ScriptedDialogs script;
        RecordingLauncher launcher;
        MainWindow w(u"C:\\A"_s);
        // Selection is cleared so that no row is current; the double-click handler is then called
        // directly.
        w.form->ListView1->selectionModel()->clearSelection();
        w.key(Qt::Key_Return);
        w.key(Qt::Key_Right);
        w.form->ListView1DblClick();
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        QVERIFY(launcher.started.isEmpty());
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Characters are not the list's type-to-select while no name is edited; while one
    // is, they are, and D does not delete.
    void editingNameHandsCharactersToTheList()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        w.select(u"FILE.TXT"_s);
        w.key(Qt::Key_X);
        // XRAY.DOC exists, so a type-to-select on X would have moved the selection; the selection
        // staying on FILE.TXT shows the key was not passed to the list.
        QCOMPARE(w.selectedName(), u"FILE.TXT"_s);
        w.form->EditingName = true;
        w.key(Qt::Key_D);
        // While a name is edited, D moves to DELTA.TXT as type-to-select. The folder stays the
        // same and the flag stays set.
        QCOMPARE(w.selectedName(), u"DELTA.TXT"_s);
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\B"_s);
        QVERIFY(w.form->EditingName);
        // A click ends it.
        QTest::mouseClick(w.form->ListView1->viewport(), Qt::LeftButton, {},
                          w.form->ListView1->visualRect(w.form->ListModel->index(0, 0)).center());
        QVERIFY(!w.form->EditingName);
        // After a rename cancelled with Esc the flag stays; the first Enter clears it and
        // opens the selected row.
        RecordingLauncher launcher;
        // Setting the flag by hand reproduces the state a rename cancelled with Esc leaves.
        w.select(u"FILE.TXT"_s);
        w.form->EditingName = true;
        w.key(Qt::Key_Return);
        QVERIFY(!w.form->EditingName);
        QCOMPARE(launcher.started.size(), 1);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Tab is no character for the list: it moves the focus on.
    void tabLeavesTheList()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A"_s);
        // Focus checks need an active window, so the test waits for activation first.
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.form->ListView1->setFocus();
        QTRY_VERIFY(w.form->ListView1->hasFocus());
        w.key(Qt::Key_Tab);
        QTRY_VERIFY(!w.form->ListView1->hasFocus());
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    void sortKeyShowsTheSortDialog()
    {
        ScriptedDialogs script;
        // The sort dialog is answered with IDCANCEL, so nothing is re-sorted.
        script.expectModal(u"TSortForm"_s, [](QObject*) { return int(IDCANCEL); });
        MainWindow w(u"C:\\A\\B"_s);
        // Creates the dialogs the S key shows; the key is pressed only after this.
        createDialogs(w.form.get());
        w.key(Qt::Key_S);
        QUORIX_VERIFY_SCRIPT(script);
    }

    void typedDriveIsListed()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A"_s);
        typeInto(w.form->ComboBox1, u"D:\\"_s);
        QTest::keyClick(w.form->ComboBox1->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.form->ComboBox1->currentText(), u"D:"_s);
        QCOMPARE(w.form->CurrentDir, u"D:"_s);
        QVERIFY(w.captions().contains(u"ONLY-ON-D.TXT"_s));
        QUORIX_VERIFY_SCRIPT(script);
    }

    void unknownDriveChangesNothingButIsRemembered()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A"_s);
        typeInto(w.form->ComboBox1, u"q:"_s);
        // Letters are turned to capitals while being typed.
        QCOMPARE(w.form->ComboBox1->currentText(), u"Q:"_s); // typed letters in capitals
        QTest::keyClick(w.form->ComboBox1->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
        QCOMPARE(w.form->ComboBox1->currentText(), u"Q:"_s);
        // The drive is not entered, yet the typed text becomes the first entry in the box's list.
        QCOMPARE(itemTexts(w.form->ComboBox1).value(0), u"Q:"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Rows are named by the answer given to the warning; both paths are checked.
    void missingFolderIsMadeOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("はい") << int(IDYES);
        QTest::newRow("いいえ") << int(IDNO);
    }
    void missingFolderIsMadeOnYes()
    {
        QFETCH(int, answer);
        ScriptedDialogs script;
        script.expectWarning(answer);
        MainWindow w(u"C:\\A"_s);
        typeInto(w.form->ComboBox1, u"C:\\NEW\\SUB"_s);
        QTest::keyClick(w.form->ComboBox1->lineEdit(), Qt::Key_Return);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text,
                 u"ディレクトリが有りません。\nC:\\NEW\\SUBを作成しますか？"_s);
        // The warning appears 50 pixels right of and below the window frame's top-left corner.
        QCOMPARE(script.lastCall().position, w.form->frameGeometry().topLeft() + QPoint(50, 50));
        const bool made = QFileInfo(drives->native(u'C', u"NEW/SUB"_s)).isDir();
        // Yes makes both missing levels, NEW and SUB, and enters SUB. No makes nothing and puts
        // the path box text back to the folder shown.
        if (answer == IDYES) {
            QVERIFY(made);
            QCOMPARE(w.form->CurrentDir, u"C:\\NEW\\SUB"_s);
        } else {
            QVERIFY(!made);
            QVERIFY(!QFileInfo::exists(drives->native(u'C', u"NEW"_s)));
            QCOMPARE(w.form->CurrentDir, u"C:\\A"_s);
            QCOMPARE(w.form->ComboBox1->currentText(), u"C:\\A"_s);
        }
    }

    void typedUpperCaseFindsFolder()
    {
        ScriptedDialogs script;
        drives->mkdir(u'C', u"home/user"_s);
        MainWindow w(u"C:"_s);
        typeInto(w.form->ComboBox1, u"c:\\home\\user"_s);
        QTest::keyClick(w.form->ComboBox1->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.form->CurrentDir, u"C:\\home\\user"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Each row names the box, the text typed, what the box shows afterwards, and the warning
    // expected, if any. The two boxes refuse different sets of characters: a dot is refused in the
    // path box but allowed in the mask box, where | and , are allowed too. A refused character is
    // simply left out, so A.B shows as AB, and letters are turned to capitals.
    void refusedCharacters_data()
    {
        QTest::addColumn<bool>("pathBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("dot in path box")
            << true << u"A.B"_s << u"AB"_s << u"この文字はフォルダー名に使えません。\n/:,;*?<>|."_s;
        QTest::newRow("colon in mask box")
            << false << u"A:B"_s << u"AB"_s << u"この文字はフォルダー名に使えません。\n/:;?<>"_s;
        QTest::newRow("separators in mask box")
            << false << u"*.txt|*.c,x"_s << u"*.TXT|*.C,X"_s << QString();
        QTest::newRow("colon and backslash in path box")
            << true << u"c:\\x"_s << u"C:\\X"_s << QString();
    }
    void refusedCharacters()
    {
        QFETCH(bool, pathBox);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        ScriptedDialogs script;
        // A warning is expected only for rows that give a message; the others must show no dialog.
        if (!message.isEmpty())
            script.expectMessage(IDOK);
        MainWindow w(u"C:\\A"_s);
        QComboBox* box = pathBox ? w.form->ComboBox1 : w.form->ComboBox2;
        typeInto(box, typed);
        QCOMPARE(box->currentText(), shown);
        QUORIX_VERIFY_SCRIPT(script);
        if (!message.isEmpty()) {
            QCOMPARE(script.lastCall().text, message);
            QCOMPARE(script.lastCall().caption, u"確認"_s);
            // The warning is a plain OK box with the stop icon.
            QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        }
    }

    // A typed mask always gets "*." put in front, so TXT becomes *.TXT. A*.TXT becomes *.A*.TXT,
    // which matches none of the files, so the list is empty.
    void maskIsNormalisedAndApplied_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("extension")
            << u"TXT"_s << u"*.TXT"_s << QStringList{u"ALPHA.TXT"_s, u"DELTA.TXT"_s, u"FILE.TXT"_s};
        QTest::newRow("name pattern") << u"A*.TXT"_s << u"*.A*.TXT"_s << QStringList{};
    }
    void maskIsNormalisedAndApplied()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mask);
        QFETCH(QStringList, files);
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        typeInto(w.form->ComboBox2, typed);
        QTest::keyClick(w.form->ComboBox2->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.form->ComboBox2->currentText(), mask);
        QCOMPARE(w.form->FileMask, mask);
        QCOMPARE(itemTexts(w.form->ComboBox2).value(0), mask);
        QStringList listed = w.captions();
        // ".." and the folder C1 are listed whatever the mask, so they are removed before the
        // files are compared.
        listed.removeAll(u".."_s);
        listed.removeAll(u"C1"_s);
        listed.sort();
        QCOMPARE(listed, files);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The arrow keys walk the path box's list without moving; a mouse pick moves, and
    // the picked entry is not doubled in the history.
    void pathBoxPicks()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        QComboBox* box = w.form->ComboBox1;
        {
            // Signals are blocked while the box is filled, so setting up its entries and text
            // cannot navigate.
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems({u"C:\\A"_s, u"D:"_s, u"C:\\A\\B"_s});
            box->setEditText(u"C:\\A\\B"_s);
        }
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        // Down moves through the entries without changing the folder shown.
        QCOMPARE(w.form->CurrentDir, u"C:\\A\\B"_s);

        box->showPopup();
        QAbstractItemView* view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QRect first = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_COMPARE(w.form->CurrentDir, u"C:\\A"_s);
        // The picked path was already first in the list, so the list keeps its three entries and
        // its order.
        QCOMPARE(itemTexts(box), (QStringList{u"C:\\A"_s, u"D:"_s, u"C:\\A\\B"_s}));
        QCOMPARE(box->currentText(), u"C:\\A"_s);
        // After the move a row is selected in the new folder.
        QCOMPARE(w.selectedName().isEmpty(), false);
        QUORIX_VERIFY_SCRIPT(script);
    }

    void maskBoxPicks()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\A\\B"_s);
        QComboBox* box = w.form->ComboBox2;
        {
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems({u"*.*"_s, u"*.DOC"_s, u"*.*"_s});
            box->setEditText(u"*.*"_s);
        }
        // Set by hand because the blocked signals kept the box's text from reaching the form.
        w.form->FileMask = u"*.*"_s;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        // Down changes the current entry, but the mask in use stays the same.
        QCOMPARE(w.form->FileMask, u"*.*"_s);
        box->showPopup();
        QAbstractItemView* view = box->view();
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 0)).center());
        QTRY_COMPARE(w.form->FileMask, u"*.DOC"_s);
        // The picked *.DOC moves to the front; the two *.* entries that were already there both
        // stay.
        QCOMPARE(itemTexts(box), (QStringList{u"*.DOC"_s, u"*.*"_s, u"*.*"_s}));
        // With the mask *.DOC applied, no .TXT file is listed, while XRAY.DOC is.
        QCOMPARE(w.captions().filter(u".TXT"_s), QStringList());
        QVERIFY(w.captions().contains(u"XRAY.DOC"_s));
        QUORIX_VERIFY_SCRIPT(script);
    }

    void browseForFolder()
    {
        ScriptedDialogs script;
        script.expectBrowse(u"D:\\"_s).expectBrowse(QString());
        MainWindow w(u"C:\\A"_s);
        w.form->tlbtnBrowseClick();
        // The browse prompt shows the current folder, and that folder is offered as the default.
        QCOMPARE(script.calls()[0].text, u"現ﾃﾞｨﾚｸﾄﾘ C:\\A"_s);
        QCOMPARE(script.calls()[0].defaultText, u"C:\\A"_s);
        QCOMPARE(w.form->CurrentDir, u"D:"_s);
        QVERIFY(w.captions().contains(u"ONLY-ON-D.TXT"_s));
        // Cancelled: the folder shown is listed again.
        w.form->tlbtnBrowseClick();
        QCOMPARE(w.form->CurrentDir, u"D:"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_TEST(NavigationFlowTest)

// The drive menu on a floppy, a fixed disk and a CD-ROM drive.
class DriveMenuFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void letterLPopsUpTheDrivesAndATypedLetterChooses()
    {
        // The sandbox is given a floppy drive A, a fixed disk C and a CD-ROM drive D.
        DriveSandbox drives({u"A=removable:"_s, u"C"_s, u"D=cdrom"_s});
        drives.mkdir(u'C', u"SUB"_s);
        ScriptedDialogs script;
        MainWindow w(u"C:\\SUB"_s);
        w.key(Qt::Key_L);
        QMenu* menu = w.form->PopupMenu1;
        QTRY_VERIFY(menu->isVisible());
        QStringList captions;
        for (QAction* a : menu->actions()) {
            captions << a->text();
            // Every drive entry must carry an icon.
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(captions,
                 (QStringList{u"&A: (ﾌﾛｯﾋﾟｰﾃﾞｨｽｸ)"_s, u"&C: (固定ﾃﾞｨｽｸ)"_s, u"&D: (CD-ROM)"_s}));
        // The ampersand in each caption makes its drive letter the menu shortcut, so typing C
        // picks drive C.
        QTest::keyClick(menu, Qt::Key_C);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(w.form->CurrentDir, u"C:"_s);
        QCOMPARE(w.form->ComboBox1->currentText(), u"C:"_s);
        // The chosen drive becomes the first entry of the path box's list.
        QCOMPARE(w.form->ComboBox1->itemText(0), u"C:"_s);
        QVERIFY(w.captions().contains(u"SUB"_s));
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A drive without a medium is offered; choosing it reports the failure and the
    // folder shown before comes back.
    void driveWithoutMediumReturnsToTheFolderShown()
    {
        DriveSandbox drives({u"A=removable:"_s, u"C"_s});
        drives.mkdir(u'C', u"SUB"_s);
        ScriptedDialogs script;
        // The single OK answer is for the failure message shown when A is chosen.
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\SUB"_s);
        w.key(Qt::Key_L);
        QMenu* menu = w.form->PopupMenu1;
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_A);
        QTRY_VERIFY(!menu->isVisible());
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(w.form->CurrentDir, u"C:\\SUB"_s);
    }
};

QUORIX_TEST(DriveMenuFlowTest)
#include "tst_NavigationFlow.moc"
