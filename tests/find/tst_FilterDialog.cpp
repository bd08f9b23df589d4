/*
 * Tests the filter dialog opened from the main window's find tool button: the text typed into its
 * combo box re-lists the folder through that wildcard pattern. Each accepted filter is followed by
 * a completion message box. ScriptedDialogs answers the program's modal dialogs, message boxes and
 * input boxes from expectations queued before each action, and QUORIX_VERIFY_SCRIPT checks
 * afterwards that all of them were met. init removes the FIND.LST history and builds a folder C:\F
 * in a drive sandbox, with folders and files whose names vary in case, in extension and in one
 * holding a backslash.
 */
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "find/ui/TFindForm.h"
#include "navigation/TFolderCheck.h"
#include "platform/PathMapping.h"
#include "support/DriveSandbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

QString findList()
{
    // The history file of filter texts, which historyIsKeptInFindList shows is read when the
    // dialog opens and written when it closes.
    return programFile(u"FIND.LST"_s);
}

QByteArray readFindList()
{
    return readOrMissing(findList());
}

// Opens the filter dialog as its tool button does; work drives it. A dialog that work
// leaves open is closed with its close box.
void runFilterDialog(MainWindow& w, ScriptedDialogs& script,
                     const std::function<void(TFindForm*)>& work)
{
    // The handler takes the place of the dialog's modal run: it shows the dialog so keys reach it,
    // lets work act, and turns the dialog's result into the IDOK or IDCANCEL the program waits
    // for.
    script.expectModal(u"TFindForm"_s, [&](QObject* dialog) {
        auto* f = qobject_cast<TFindForm*>(dialog);
        // Resets the result, so that one left from an earlier opening of the same dialog is not
        // read as this one's.
        f->setResult(0);
        f->show();
        work(f);
        if (f->isVisible())
            f->close();
        return f->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    });
    w.form->tlbtnFindClick();
}

// Types text into the box and presses Enter, with the completion message expected.
void filterBy(MainWindow& w, ScriptedDialogs& script, const QString& text)
{
    runFilterDialog(w, script, [&](TFindForm* f) {
        // Queued before the keys, because Enter accepts the dialog and the completion message box
        // comes up while work is still running.
        script.expectMessage(IDOK);
        QTest::keyClicks(f->ComboBox1->lineEdit(), text);
        QTest::keyClick(f->ComboBox1->lineEdit(), Qt::Key_Return);
    });
}

} // namespace

// The filter dialog: the folder read again through a wildcard pattern.
class FilterDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> drives;

private slots:
    void init()
    {
        QFile::remove(findList());
        drives = std::make_unique<DriveSandbox>();
        // beta.txt is a folder, so that a file pattern such as *.TXT can be seen to match folders
        // too.
        for (const QString& folder : {u"ALPHA"_s, u"Apple"_s, u"beta.txt"_s, u"SUB"_s})
            drives->mkdir(u'C', u"F/"_s + folder);
        drives->write(u'C', u"F/SUB/inner.txt"_s);
        // b2.TXT differs from a1.txt only in case, c3.text has a longer extension that *.TXT must
        // not match, and a\b puts a backslash inside one name.
        for (const QString& name : {u"a1.txt"_s, u"b2.TXT"_s, u"c3.text"_s, u"README"_s,
                                    u"readme.md"_s, u"Anote.DOC"_s, u"x.doc"_s, u"a\\b"_s})
            drives->write(u'C', u"F/"_s + name);
    }
    void cleanup() { drives.reset(); }

    void listsWhatMatches_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("selected");
        const QString up = u".."_s;
        // The match ignores case, and c3.text is left out; the .. row stays first, and the first
        // file row ends up selected.
        QTest::newRow("*.TXT, folders included")
            << u"*.*"_s << u"*.TXT"_s << QStringList{up, u"beta.txt"_s, u"a1.txt"_s, u"b2.TXT"_s}
            << u"a1.txt"_s;
        QTest::newRow("README without a wildcard")
            << u"*.*"_s << u"README"_s << QStringList{up, u"README"_s} << u"README"_s;
        // x.doc passes the mask *.DOC but not A*, so it is dropped, while the folders ALPHA and
        // Apple are kept.
        QTest::newRow("A* with the mask *.DOC")
            << u"*.DOC"_s << u"A*"_s << QStringList{up, u"ALPHA"_s, u"Apple"_s, u"Anote.DOC"_s}
            << u"Anote.DOC"_s;
        // No file row matches, so the selection falls on the .. row.
        QTest::newRow("only a folder: the first row")
            << u"*.*"_s << u"sub"_s << QStringList{up, u"SUB"_s} << up;
        // A pattern that matches nothing leaves the list empty, without even the .. row.
        QTest::newRow("no match") << u"*.*"_s << u"zzz*"_s << QStringList{} << QString();
        // A "\" never reaches into a folder below: it is a character of one name.
        QTest::newRow("backslash reads no subfolder")
            << u"*.*"_s << u"SUB\\*"_s << QStringList{} << QString();
        // This is how the file written as a\b is listed; the next row finds it by typing A\B in
        // other letter cases.
        const QString backslashName = u"a"_s + QChar(0xF75C) + u"b"_s;
        QTest::newRow("backslash of a Linux name")
            << u"*.*"_s << u"A\\B"_s << QStringList{up, backslashName} << backslashName;
    }
    void listsWhatMatches()
    {
        QFETCH(QString, mask);
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        QFETCH(QString, selected);
        ScriptedDialogs script;
        MainWindow w(u"C:\\F"_s, WindowOptions().withMask(mask));
        filterBy(w, script, filter);
        QUORIX_VERIFY_SCRIPT(script);
        const DialogCall& done = script.lastCall();
        QCOMPARE(done.text, u"ファイル検索・絞り込みを完了しました。"_s);
        QCOMPARE(done.caption, u"完了"_s);
        QCOMPARE(done.flags, int(MB_OK | MB_ICONINFORMATION));
        QVERIFY(!w.form->FindForm->isVisible());
        QCOMPARE(w.captions(), rows);
        // An empty expected name means no row may be selected.
        QCOMPARE(w.selected(), selected.isEmpty() ? QStringList() : QStringList{selected});
        // When nothing matched, Label1 shows the search pattern; otherwise it keeps showing the
        // folder and the window's mask.
        if (rows.isEmpty()) {
            // The pattern as it reads: a "\" of the filter text shows as typed.
            QCOMPARE(w.form->Label1->text(), platform::displayPath(w.form->SearchPattern));
            QVERIFY(w.form->Label2->text().startsWith(u"0 files "_s));
        } else {
            QCOMPARE(w.form->Label1->text(), u"C:\\F\\"_s + mask);
        }
        // Filtering lists the folder again but never changes to another folder.
        QCOMPARE(w.form->CurrentDir, u"C:\\F"_s);
    }

    // A re-sort keeps the filtered rows; Space, like any full re-read, lists everything.
    void filterLastsUntilTheNextFullRead()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\F"_s);
        filterBy(w, script, u"*.txt"_s);
        // Clicking the name column again turns the order to descending; the .. row stays first and
        // only the three matching rows are re-sorted, not re-read.
        w.form->ListView1ColumnClick(0); // name, now descending
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"beta.txt"_s, u"b2.TXT"_s, u"a1.txt"_s}));
        // A new filter replaces the one before and does not narrow it: zzz has no wildcard and
        // matches no name.
        filterBy(w, script, u"zzz"_s);
        QCOMPARE(w.captions(), QStringList{});
        w.form->ListView1->setFocus();
        w.key(Qt::Key_Space);
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(w.captions().contains(u".."_s));
        QVERIFY(w.captions().contains(u"README"_s));
        QVERIFY(w.captions().contains(u"SUB"_s));
    }

    void watcherBringsTheFolderBack()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\F"_s);
        // Waits until the folder watcher is on the current folder, or else the write below could
        // be missed.
        QTRY_VERIFY(w.form->FolderCheck &&
                    w.form->FolderCheck->watchedFolder() == w.form->CurrentDir);
        filterBy(w, script, u"README"_s);
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"README"_s}));
        // The new file makes the watcher read the whole folder again, which drops the README
        // filter, so a1.txt comes back as well.
        drives->write(u'C', u"F/new.txt"_s);
        QTRY_VERIFY_WITH_TIMEOUT(w.captions().contains(u"new.txt"_s), 10000);
        QVERIFY(w.captions().contains(u"a1.txt"_s));
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Texts are pushed exactly as typed, abc and ABC being two entries; FIND.LST is
    // written each time the dialog closes, cancelled or not, and read when it opens.
    void historyIsKeptInFindList()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\F"_s);
        // Cancelling with no history still writes the file, and it is empty.
        runFilterDialog(w, script, [](TFindForm* f) { f->Button2->click(); });
        QCOMPARE(readFindList(), QByteArray());
        // The second abc is not added again but moves back to the front, so the newest text comes
        // first: abc, then ABC.
        for (const QString& text : {u"abc"_s, u"ABC"_s, u"abc"_s})
            filterBy(w, script, text);
        QCOMPARE(itemTexts(w.form->FindForm->ComboBox1), (QStringList{u"abc"_s, u"ABC"_s}));
        QCOMPARE(readFindList(), QByteArray("abc\r\nABC\r\n"));

        // Twenty texts in the file; a twenty-first drops the oldest.
        QByteArray twenty;
        // Written newest first, e20 down to e1, the same order the dialog writes.
        for (int i = 20; i >= 1; --i)
            twenty += "e" + QByteArray::number(i) + "\r\n";
        QFile f(findList());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(twenty) > 0);
        f.close();
        runFilterDialog(w, script, [](TFindForm* form) {
            QCOMPARE(form->ComboBox1->count(), 20);
            QCOMPARE(form->ComboBox1->currentText(), QString()); // the box opens empty
            QVERIFY(form->focusWidget() == form->ComboBox1 ||
                    form->focusWidget() == form->ComboBox1->lineEdit());
            form->reject();
        });
        // e21 goes to the front, and the oldest, e1, at the end is dropped, so the list ends with
        // e2.
        filterBy(w, script, u"e21"_s);
        QUORIX_VERIFY_SCRIPT(script);
        const QStringList kept = itemTexts(w.form->FindForm->ComboBox1);
        QCOMPARE(kept.size(), 20);
        QCOMPARE(kept.front(), u"e21"_s);
        QCOMPARE(kept.back(), u"e2"_s);
        QVERIFY(readFindList().startsWith("e21\r\ne20\r\n"));
        QVERIFY(!readFindList().contains("e1\r\n"));
    }

    void typedCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // Each of these characters is refused with a message, and the text keeps only the x typed
        // before it.
        for (const char* c : {"/", ":", ",", ";", "?", "<", ">", "|"})
            QTest::newRow(c) << QString::fromLatin1(c) << true;
        // These four are taken as typed, the backslash among them.
        for (const char* c : {"*", ".", "\\", "a"})
            QTest::newRow(c) << QString::fromLatin1(c) << false;
    }
    void typedCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        ScriptedDialogs script;
        MainWindow w(u"C:\\F"_s);
        runFilterDialog(w, script, [&](TFindForm* f) {
            // The message comes up during the key clicks, so it is queued before them.
            if (refused)
                script.expectMessage(IDOK);
            QTest::keyClicks(f->ComboBox1->lineEdit(), u"x"_s + typed);
            QCOMPARE(f->ComboBox1->currentText(), refused ? u"x"_s : u"x"_s + typed);
            // Cancelled, so that nothing is filtered and only the typing is checked.
            f->Button2->click();
        });
        QUORIX_VERIFY_SCRIPT(script);
        if (refused) {
            const DialogCall& call = script.lastCall();
            QCOMPARE(call.text, u"この文字はファイル名に使えません。\n/:,;*?<>|."_s);
            QCOMPARE(call.caption, u"確認"_s);
            QCOMPARE(call.flags, int(MB_OK | MB_ICONSTOP));
        }
    }

    // OK is enabled exactly while the box holds text; Enter in an empty box does nothing;
    // the box completes nothing inline from its history.
    void okNeedsTextAndNothingIsCompleted()
    {
        // One history entry is in place before the window opens, so the combo box holds abcdef as
        // its only item.
        QFile f(findList());
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("abcdef\r\n") > 0);
        f.close();
        ScriptedDialogs script;
        MainWindow w(u"C:\\F"_s);
        runFilterDialog(w, script, [](TFindForm* form) {
            QLineEdit* edit = form->ComboBox1->lineEdit();
            QVERIFY(!form->Button1->isEnabled());
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(form->isVisible());
            QTest::keyClicks(edit, u"abc"_s);
            QCOMPARE(form->ComboBox1->currentText(), u"abc"_s);
            // Nothing is selected after abc, so abcdef was not completed inline.
            QCOMPARE(edit->selectedText(), QString());
            QVERIFY(form->Button1->isEnabled());
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(edit, Qt::Key_Backspace);
            QVERIFY(!form->Button1->isEnabled());
            // A pick from the list enables it as well.
            form->ComboBox1->setCurrentIndex(0);
            QCOMPARE(form->ComboBox1->currentText(), u"abcdef"_s);
            QVERIFY(form->Button1->isEnabled());
            QVERIFY(!form->ComboBox1->completer());
            form->Button2->click();
        });
        QUORIX_VERIFY_SCRIPT(script);
        // The .. row, four folders and eight files, all of them listed.
        QCOMPARE(w.captions().size(), 13); // nothing filtered
    }
};

QUORIX_TEST(FilterDialogTest)
#include "tst_FilterDialog.moc"
