/*
 * Drives the rename window through its real widgets to check in-place name editing: the new-folder
 * toolbar command, F2, a slow second click, Enter and Esc. For each confirmed or refused name it
 * checks what is left on disk, in the list's row, in EditingName and in the message boxes. Each
 * test builds a tree through RenameWindow, opens a folder, scripts the message boxes it expects
 * with ScriptedDialogs before acting, and verifies the script at the end. The focus test instead
 * installs BoxCloser, which closes the program's real message boxes from a timer, so window
 * activation and keyboard focus after a refusal can be checked.
 */
#include "RenameWindow.h"

#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WithoutPermissionOverride.h"

#include "app/ui/QtDialogService.h"
#include "base/DialogService.h"
#include "fileops/RenameTexts.h"
#include "fileops/ui/TRNameForm.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "platform/fileops/FileOperationTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTimer>

#include <cerrno>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace texts = rename_texts;

namespace {

// The generated new-folder name with no suffix; numbered candidates append "(n)", as kBase + "(2)"
// and kBase + "(3)" in the data rows.
const QByteArray kBase = "新規ﾌｫﾙﾀﾞ";

// Builds the text a refused rename shows: the errno value is mapped to a Windows error code, then
// to the system's wording. For example, refusal("a.txt", "b.txt", EEXIST) is the box expected when
// b.txt already exists.
QString refusal(const QString& oldName, const QString& newName, int error)
{
    return texts::kRenameRefused.arg(
        oldName, newName, platform::systemErrorText(platform::windowsErrorFromErrno(error)));
}

// True when object is found below root in the accessibility tree, as a screen reader
// walks it.
bool inAccessibleTree(QAccessibleInterface* root, QObject* object, int depth = 0)
{
    // The depth bound ends the walk after 30 levels, so a very deep or cyclic tree counts as not
    // found instead of recursing without end.
    if (!root || depth > 30)
        return false;
    if (root->object() == object)
        return true;
    for (int i = 0; i < root->childCount(); ++i) {
        if (inAccessibleTree(root->child(i), object, depth + 1))
            return true;
    }
    return false;
}

} // namespace

// The new-folder command and the list's own name editing: F2, a slow second click, Enter
// and Esc, and what each confirmed name does on disk and in the row.
class InPlaceRenameTest : public QObject
{
    Q_OBJECT

    // Opens the editor of a row with F2 on the list.
    static QLineEdit* editWithF2(RenameWindow& w, const QString& caption)
    {
        // The row is selected before F2 so the key acts on it; the editor is then looked up again
        // by caption, and callers QVERIFY the result because it is null when no editor opened.
        w.form->SelectItemAt(w.rowOf(caption));
        QTest::keyClick(w.form->ListView1, Qt::Key_F2);
        return w.editor(w.rowOf(caption));
    }

private slots:
    void newFolderIsMadeAppendedAndEdited_data()
    {
        // Three cases: at the drive root the bare base name is free; with the base and (2) taken
        // the next is (3); with (2) missing between the base and (3), the gap is filled with (2).
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArrayList>("existing");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("drive root") << u"C:"_s << QByteArrayList{} << kBase;
        QTest::newRow("next number")
            << u"C:\\W"_s << QByteArrayList{kBase, kBase + "(2)"} << kBase + "(3)";
        QTest::newRow("gap filled")
            << u"C:\\W"_s << QByteArrayList{kBase, kBase + "(3)"} << kBase + "(2)";
    }

    void newFolderIsMadeAppendedAndEdited()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArrayList, existing);
        QFETCH(QByteArray, expected);
        RenameWindow w;
        // The drive root maps to the top of the test tree, so paths get no prefix; the other
        // folder used here is C:\W, built on disk as W/.
        const QByteArray dir = folder == u"C:" ? QByteArray() : QByteArray("W/");
        if (!dir.isEmpty())
            w.folder("W");
        for (const QByteArray& f : existing)
            w.folder(dir + f);
        // Sorted by name these would come after the new folder; the new row is still last.
        w.file(dir + "zzz.txt");
        // aaa.txt sorts before the new folder and zzz.txt after it, so the new row being last
        // shows it is appended, not sorted in.
        w.file(dir + "aaa.txt");
        w.open(folder);
        // No message is scripted, so the creation and the rename that follows are expected to
        // finish without any box.
        ScriptedDialogs script;
        // Taken before the click: both sides use yyyy-MM-dd HH:mm, so comparing the strings orders
        // them as times at minute resolution.
        const QDateTime before = QDateTime::currentDateTime();

        w.form->tlbtnNewFdClick();

        // The folder exists on disk as soon as the command runs, before a name is typed. kindOf
        // gives 'd' for a folder, 'f' for a file and 0 for nothing.
        QCOMPARE(w.kindOf(dir + expected), 'd');
        const QString name = QString::fromUtf8(expected);
        const int last = w.form->ListModel->rowCount() - 1;
        const ListRow& row = w.form->ListModel->row(last);
        QCOMPARE(row.caption, name);
        QCOMPARE(row.typeText, u"ﾌｧｲﾙ ﾌｫﾙﾀﾞ"_s);
        QCOMPARE(row.sizeText, QString());
        QCOMPARE(row.attributeText, QString());
        QCOMPARE(row.imageIndex, w.form->FolderImage);
        QVERIFY(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"_s)
                    .match(row.timeText)
                    .hasMatch());
        QVERIFY(row.timeText >= before.toString(u"yyyy-MM-dd HH:mm"_s));
        // Exactly one row, the new one, is selected; its editor is open with the generated name,
        // and EditingName is set while it is.
        const QModelIndexList selected = w.form->ListView1->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), last);
        QLineEdit* edit = w.editor(last);
        QVERIFY(edit);
        QCOMPARE(edit->text(), name);
        QVERIFY(w.form->EditingName);

        // The name typed over the generated one becomes the folder's name.
        w.typeInto(last, u"作業"_s, Qt::Key_Return);
        // Enter renames the generated folder rather than making a second one, so the generated
        // name is gone and the row keeps its folder picture.
        QCOMPARE(w.kindOf(dir + "作業"), 'd');
        QCOMPARE(w.kindOf(dir + expected), 0);
        QCOMPARE(w.form->ListModel->row(last).caption, u"作業"_s);
        QCOMPARE(w.form->ListModel->row(last).imageIndex, w.form->FolderImage);
        QVERIFY(!w.form->EditingName);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A generated name already in use by another entry gets no row: the row would stand
    // for that entry and the rename that follows would rename it.
    void newFolderNameInUse_data()
    {
        // The first row fills the base and (2) through (99), and the refusal must name (99), the
        // last candidate. The second row puts a file under the base name, so no folder of that
        // name can be made.
        QTest::addColumn<QByteArrayList>("folders");
        QTest::addColumn<QByteArray>("name");
        QByteArrayList all{kBase};
        for (int n = 2; n <= 99; ++n)
            all << kBase + '(' + QByteArray::number(n) + ')';
        QTest::newRow("all 99 taken") << all << kBase + "(99)";
        QTest::newRow("a file of the name") << QByteArrayList{} << kBase;
    }

    void newFolderNameInUse()
    {
        QFETCH(QByteArrayList, folders);
        QFETCH(QByteArray, name);
        RenameWindow w;
        for (const QByteArray& f : folders)
            w.folder(f);
        // With no folders, a file holds the base name; its content "keep" is checked at the end to
        // show it was left alone.
        if (folders.isEmpty())
            w.file(name, "keep");
        w.open(u"C:"_s);
        const int rows = w.form->ListModel->rowCount();
        ScriptedDialogs script;
        // One OK-only box is expected, carrying the new-folder refusal with the system text for
        // code 183.
        script.expectMessage(IDOK);

        w.form->tlbtnNewFdClick();

        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(
            script.lastCall().text,
            texts::kNewFolderRefused.arg(QString::fromUtf8(name), platform::systemErrorText(183)));
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        // The row count is unchanged: no row was added for a name that already stands for another
        // entry.
        QCOMPARE(w.form->ListModel->rowCount(), rows);
        QVERIFY(!w.form->EditingName);
        if (folders.isEmpty())
            QCOMPARE(w.contents(name), QByteArray("keep"));
        QUORIX_VERIFY_SCRIPT(script);
    }

    // In a folder the user may not change: the new folder gets no row, and renames keep
    // the rows' names; each says why with the system's text.
    void readOnlyFolderRefusesWithReason_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("new folder") << u"new folder"_s;
        QTest::newRow("in place") << u"in place"_s;
        QTest::newRow("rename command") << u"rename command"_s;
    }

    void readOnlyFolderRefusesWithReason()
    {
        QFETCH(QString, action);
        RenameWindow w;
        w.folder("RO");
        w.file("RO/a.txt", "A");
        // Mode 0555 clears the write bits on RO, so creating or renaming inside it is refused by
        // the system.
        w.setMode("RO", 0555);
        w.open(u"C:\\RO"_s);
        const QStringList before = w.captions();
        // The system text for code 5, which all three refusals must carry.
        const QString denied = platform::systemErrorText(5);
        ScriptedDialogs script;
        {
            // Each action runs only within this scope of WithoutPermissionOverride; the shared
            // checks below run after it ends.
            WithoutPermissionOverride asUser;
            if (action == u"new folder") {
                script.expectMessage(IDOK);
                w.form->tlbtnNewFdClick();
                QCOMPARE(script.lastCall().text,
                         texts::kNewFolderRefused.arg(QString::fromUtf8(kBase), denied));
                // The last row has no editor, because the refused folder never got a row.
                QVERIFY(!w.editor(w.form->ListModel->rowCount() - 1));
            } else if (action == u"in place") {
                script.expectMessage(IDOK);
                QVERIFY(editWithF2(w, u"a.txt"_s));
                w.typeInto(w.rowOf(u"a.txt"_s), u"b.txt"_s, Qt::Key_Return);
                QCOMPARE(script.lastCall().text,
                         texts::kRenameRefused.arg(u"a.txt"_s, u"b.txt"_s, denied));
            } else {
                w.select({u"a.txt"_s});
                // The rename command shows TRNameForm modally; the scripted handler shows it,
                // types b.txt, clicks OK and returns IDOK, and after it a refusal box is expected.
                script
                    .expectModal(u"TRNameForm"_s,
                                 [](QObject* dialog) {
                                     auto* f = qobject_cast<TRNameForm*>(dialog);
                                     f->show();
                                     f->LabeledEdit1->setText(u"b.txt"_s);
                                     f->Button1->click();
                                     f->hide();
                                     return int(IDOK);
                                 })
                    .expectMessage(IDOK);
                w.form->Menu_rnameClick();
                QCOMPARE(script.lastCall().text,
                         texts::kRenameRefused.arg(u"a.txt"_s, u"b.txt"_s, denied));
            }
        }
        // Shared by all three paths: a stop box, the captions and a.txt's content unchanged, and
        // SuspendAutoRefresh cleared again.
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        QCOMPARE(w.captions(), before);
        QCOMPARE(w.contents("RO/a.txt"), QByteArray("A"));
        QVERIFY(!w.form->SuspendAutoRefresh);
        // Restores the owner's write bit on RO before the test ends.
        w.setMode("RO", 0755);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Enter on the untouched generated name is answered with the name-exists box, yet both the
    // folder on disk and its row keep the generated name.
    void confirmingTheGeneratedNameKeepsIt()
    {
        RenameWindow w;
        w.open(u"C:"_s);
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        w.form->tlbtnNewFdClick();
        const int last = w.form->ListModel->rowCount() - 1;
        QVERIFY(w.editor(last));
        QTest::keyClick(w.editor(last), Qt::Key_Return);
        // QTRY_VERIFY retries until the editor is gone, since it can close after the key event has
        // returned.
        QTRY_VERIFY(!w.editor(last));
        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(script.lastCall().text, u"すでに同じ名前が存在します。\n変更前に戻します。"_s);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        QCOMPARE(w.form->ListModel->row(last).caption, QString::fromUtf8(kBase));
        QCOMPARE(w.kindOf(kBase), 'd');
        QVERIFY(!w.form->EditingName);
        QUORIX_VERIFY_SCRIPT(script);
    }

    void renamedRowGetsTypeAndPicture_data()
    {
        // type is the list's type text after the rename: .txt and .Txt give the same text, .exe
        // gives its own text, a name with no extension gives a text that starts with a space, and
        // folders keep the folder text whatever the spelling.
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("type");
        QTest::newRow("b.Txt") << QByteArray("a.txt") << u"b.Txt"_s << u"TXT ﾌｧｲﾙ"_s;
        QTest::newRow("setup.exe") << QByteArray("a.txt") << u"setup.exe"_s << u"ｱﾌﾟﾘｹｰｼｮﾝ"_s;
        QTest::newRow("readme") << QByteArray("a.txt") << u"readme"_s << u" ﾌｧｲﾙ"_s;
        QTest::newRow("same name") << QByteArray("a.txt") << u"a.txt"_s << u"TXT ﾌｧｲﾙ"_s;
        // A new spelling of a folder's own name is no other folder.
        QTest::newRow("folder, letter case") << QByteArray("docs") << u"Docs"_s << u"ﾌｧｲﾙ ﾌｫﾙﾀﾞ"_s;
        QTest::newRow("folder") << QByteArray("docs") << u"papers"_s << u"ﾌｧｲﾙ ﾌｫﾙﾀﾞ"_s;
    }

    void renamedRowGetsTypeAndPicture()
    {
        QFETCH(QByteArray, old);
        QFETCH(QString, typed);
        QFETCH(QString, type);
        RenameWindow w;
        // Entries without a dot are made as folders; the data rows rely on this to choose folder
        // or file.
        const bool isFolder = !old.contains('.');
        if (isFolder)
            w.folder(old);
        else
            w.file(old, "data");
        w.open(u"C:"_s);
        ScriptedDialogs script;
        const QString oldName = QString::fromUtf8(old);
        const int row = w.rowOf(oldName);
        const ListRow before = w.form->ListModel->row(row);

        QVERIFY(editWithF2(w, oldName));
        w.typeInto(row, typed, Qt::Key_Return);

        QCOMPARE(w.kindOf(typed.toUtf8()), isFolder ? 'd' : 'f');
        // A rename to the same name leaves old in place, so its absence is checked only for a
        // changed name.
        if (typed != oldName)
            QCOMPARE(w.kindOf(old), 0);
        const ListRow& after = w.form->ListModel->row(row);
        QCOMPARE(after.caption, typed);
        QCOMPARE(after.typeText, type);
        // Size and time stay as they were read before the rename; only caption, type and picture
        // follow the new name.
        QCOMPARE(after.sizeText, before.sizeText);
        QCOMPARE(after.timeText, before.timeText);
        if (isFolder)
            QCOMPARE(after.imageIndex, w.form->FolderImage);
        else
            QCOMPARE(after.imageIndex,
                     w.form->TypeCache.entry(w.form->TypeCache.find(typeCacheKey(typed)))
                         .imageIndex.toInt());
        QVERIFY(!w.form->EditingName);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A name the system refuses, or that names an existing folder: a message, and the
    // row keeps the name that is on disk; nothing is replaced.
    void refusedNameKeepsTheRow_data()
    {
        // The tree in refusedNameKeepsTheRow holds a.txt, b.txt, B.TXT, sub and SUB, so names that
        // differ only in case are distinct entries. A clash with a file or another entry's case is
        // refused by the system with EEXIST; a folder's name or an empty name gets the name-exists
        // text.
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString exists = u"すでに同じ名前が存在します。\n変更前に戻します。"_s;
        // %1 stays a placeholder here and is filled per row by invalid.arg(typed), with the system
        // text for code 123 already set.
        const QString invalid =
            texts::kRenameRefused.arg(u"a.txt"_s, u"%1"_s, platform::systemErrorText(123));
        QTest::newRow("a file of that name")
            << QByteArray("a.txt") << u"b.txt"_s << refusal(u"a.txt"_s, u"b.txt"_s, EEXIST);
        QTest::newRow("another entry, other case")
            << QByteArray("a.txt") << u"B.TXT"_s << refusal(u"a.txt"_s, u"B.TXT"_s, EEXIST);
        QTest::newRow("own name in another entry's case")
            << QByteArray("b.txt") << u"B.TXT"_s << refusal(u"b.txt"_s, u"B.TXT"_s, EEXIST);
        QTest::newRow("folder, another folder's case")
            << QByteArray("sub") << u"SUB"_s << refusal(u"sub"_s, u"SUB"_s, EEXIST);
        QTest::newRow("a folder of that name") << QByteArray("a.txt") << u"sub"_s << exists;
        // An empty name is answered like an existing one, with the name-exists text rather than a
        // system refusal.
        QTest::newRow("empty") << QByteArray("a.txt") << QString() << exists;
        QTest::newRow("slash") << QByteArray("a.txt") << u"x/y"_s << invalid.arg(u"x/y"_s);
        QTest::newRow("backslash")
            << QByteArray("a.txt") << u"sub\\a.txt"_s << invalid.arg(u"sub\\a.txt"_s);
    }

    void refusedNameKeepsTheRow()
    {
        QFETCH(QByteArray, old);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RenameWindow w;
        // Each file has its own content, so the checks below show that no file was overwritten.
        w.file("a.txt", "A");
        w.file("b.txt", "B");
        w.file("B.TXT", "big B");
        w.folder("sub");
        w.folder("SUB");
        w.open(u"C:"_s);
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        const QString oldName = QString::fromUtf8(old);
        const int row = w.rowOf(oldName);

        QVERIFY(editWithF2(w, oldName));
        w.typeInto(row, typed, Qt::Key_Return);

        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(script.lastCall().text, message);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        QCOMPARE(w.form->ListModel->row(row).caption, oldName);
        QCOMPARE(w.contents("a.txt"), QByteArray("A"));
        QCOMPARE(w.contents("b.txt"), QByteArray("B"));
        QCOMPARE(w.contents("B.TXT"), QByteArray("big B"));
        QCOMPARE(w.kindOf("sub"), 'd');
        QCOMPARE(w.kindOf("SUB"), 'd');
        // sub/a.txt is absent: the backslash name did not move a.txt into sub.
        QCOMPARE(w.kindOf("sub/a.txt"), 0);
        QVERIFY(!w.form->EditingName);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The ".." row opens an editor, but a name typed into it is dropped without a box and nothing
    // is created.
    void parentRowIsRestoredSilently()
    {
        RenameWindow w;
        w.folder("W");
        w.open(u"C:\\W"_s);
        ScriptedDialogs script;
        QVERIFY(editWithF2(w, u".."_s));
        QVERIFY(w.form->EditingName);
        w.typeInto(0, u"up"_s, Qt::Key_Return);
        QCOMPARE(w.captions().first(), u".."_s);
        QCOMPARE(w.kindOf("up"), 0);
        QVERIFY(w.form->EditingName); // as it was: the key map's rules apply until a click
        QVERIFY(script.calls().isEmpty());
    }

    // Esc cancels without a call; the list's keys stay quiet until a click in the list.
    void escThenKeysDoNothingUntilClick()
    {
        RenameWindow w;
        w.file("a.txt");
        w.file("b.txt");
        w.open(u"C:"_s);
        ScriptedDialogs script;
        QVERIFY(editWithF2(w, u"a.txt"_s));
        // Esc discards the typed zzz: the caption and the disk are unchanged, but EditingName
        // stays set.
        w.typeInto(w.rowOf(u"a.txt"_s), u"zzz"_s, Qt::Key_Escape);
        QCOMPARE(w.row(u"a.txt"_s).caption, u"a.txt"_s);
        QCOMPARE(w.kindOf("zzz"), 0);
        QVERIFY(w.form->EditingName);

        // While EditingName is still set, D, R and M on the list raise no box and a.txt stays a
        // file; the focus test shows D asking to delete once EditingName is cleared.
        for (Qt::Key key : {Qt::Key_D, Qt::Key_R, Qt::Key_M})
            QTest::keyClick(w.form->ListView1, key);
        QVERIFY(w.form->EditingName);
        QVERIFY(script.calls().isEmpty());
        QCOMPARE(w.kindOf("a.txt"), 'f');

        const QRect other = w.form->ListView1->visualRect(w.nameIndex(w.rowOf(u"b.txt"_s)));
        // A click on another row's name ends that state and clears EditingName.
        QTest::mouseClick(w.form->ListView1->viewport(), Qt::LeftButton, {}, other.center());
        QVERIFY(!w.form->EditingName);
    }

    // A change in the folder while a name is edited: the watcher's re-read waits for the
    // edit to end instead of closing the editor.
    void watcherWaitsForTheEdit()
    {
        RenameWindow w;
        w.file("a.txt");
        // Only this test passes true to open, and it then relies on RefreshTimer firing after a
        // change in the folder.
        w.open(u"C:"_s, true);
        ScriptedDialogs script;
        const int row = w.rowOf(u"a.txt"_s);
        QVERIFY(editWithF2(w, u"a.txt"_s));
        w.editor(row)->insert(u"typed"_s);
        // Once the timer fires after new.txt appears, the editor must still be there with its
        // text, and the list must not have been re-read.
        QSignalSpy fired(w.form->RefreshTimer, &QTimer::timeout);
        w.file("new.txt");
        QTRY_VERIFY_WITH_TIMEOUT(fired.count() >= 1, 10000);
        QVERIFY(w.editor(row));
        QCOMPARE(w.editor(row)->text(), u"typed"_s);
        QVERIFY(!w.captions().contains(u"new.txt"_s));
        QTest::keyClick(w.editor(row), Qt::Key_Escape);
        // After Esc ends the edit, the re-read that waited brings new.txt in; the 10 s timeouts
        // leave room for a slow watcher.
        QTRY_VERIFY_WITH_TIMEOUT(w.captions().contains(u"new.txt"_s), 10000);
        QVERIFY(script.calls().isEmpty());
    }

    void editingStartsOnTheName_data()
    {
        // F2 on a selected row, F2 after a click on the type column (the editor still opens on the
        // name), and a click on the name of a row that is already selected.
        QTest::addColumn<QString>("how");
        QTest::newRow("F2") << u"F2"_s;
        QTest::newRow("F2 after a click on the type column") << u"type column"_s;
        QTest::newRow("slow second click") << u"second click"_s;
    }

    void editingStartsOnTheName()
    {
        QFETCH(QString, how);
        RenameWindow w;
        w.file("a.txt");
        w.file("b.txt");
        w.open(u"C:"_s);
        ScriptedDialogs script;
        const int row = w.rowOf(u"b.txt"_s);
        QWidget* viewport = w.form->ListView1->viewport();
        if (how == u"F2") {
            w.form->SelectItemAt(row);
            QTest::keyClick(w.form->ListView1, Qt::Key_F2);
        } else if (how == u"type column") {
            const QRect cell = w.form->ListView1->visualRect(
                w.form->ListModel->index(row, FileListModel::TypeColumn));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, cell.center());
            QTest::keyClick(w.form->ListView1, Qt::Key_F2);
        } else {
            w.form->SelectItemAt(row);
            const QRect cell = w.form->ListView1->visualRect(w.nameIndex(row));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, cell.center());
        }
        QTRY_VERIFY(w.editor(row));
        QLineEdit* edit = w.editor(row);
        QCOMPARE(edit->text(), u"b.txt"_s);
        QVERIFY(w.form->EditingName);

        // A screen reader finds the editor in the window and reads it as a text field
        // holding the name.
        QVERIFY(inAccessibleTree(QAccessible::queryAccessibleInterface(w.form.get()), edit));
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(a11y);
        QCOMPARE(a11y->role(), QAccessible::EditableText);
        QCOMPARE(a11y->text(QAccessible::Name), u"名前"_s);
        QCOMPARE(a11y->text(QAccessible::Value), u"b.txt"_s);
        QVERIFY(a11y->textInterface());
        QCOMPARE(a11y->textInterface()->text(0, a11y->textInterface()->characterCount()),
                 u"b.txt"_s);
        // Esc closes the editor with no box; QTRY waits for it to go.
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!w.editor(row));
        QVERIFY(script.calls().isEmpty());
    }

    // Names that are not UTF-8: the editor shows the friendly form; what the user did not
    // change keeps its bytes.
    void nonUtf8NameRenamedByteExact_data()
    {
        // old is the name's bytes on disk, shown is what the editor shows, typed replaces it, and
        // expected is the bytes on disk afterwards. In the second row the stray byte shows as the
        // text \x80, and typing that text back gives the byte again.
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Shift-JIS") << QByteArray("\x83\x5c\x83\x41.txt") << u"ソア.txt"_s
                                   << u"ソア.dat"_s << QByteArray("\x83\x5c\x83\x41.dat");
        QTest::newRow("stray byte")
            << QByteArray("a\x80z") << u"a\\x80z"_s << u"b\\x80z"_s << QByteArray("b\x80z");
    }

    void nonUtf8NameRenamedByteExact()
    {
        QFETCH(QByteArray, old);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        RenameWindow w;
        w.file(old, "payload");
        w.open(u"C:"_s);
        ScriptedDialogs script;
        // The list's caption for the native name is what nameFromNative returns, so the row is
        // looked up by that.
        const QString caption = platform::nameFromNative(old);
        QLineEdit* edit = editWithF2(w, caption);
        QVERIFY(edit);
        QCOMPARE(edit->text(), shown);
        w.typeInto(w.rowOf(caption), typed, Qt::Key_Return);
        // The payload moved with the rename under exactly the expected bytes, and the old bytes no
        // longer name anything.
        QCOMPARE(w.contents(expected), QByteArray("payload"));
        QCOMPARE(w.kindOf(old), 0);
        // The renamed row is found by nameFromNative of the new bytes, and its shownName equals
        // exactly what was typed.
        QCOMPARE(w.form->ListModel->row(w.rowOf(platform::nameFromNative(expected))).shownName(),
                 typed);
        w.removeFile(expected);
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_TEST(InPlaceRenameTest)

namespace {

// The program's own message boxes (real windows that take the activation from the main
// window while they are up), closed as a user closes them: Enter on the boxes of the
// rename, Esc on any other (the delete question, which then deletes nothing).
class BoxCloser : public QObject
{
public:
    // Installs m_service as the program's dialog service for the closer's lifetime and checks for
    // an open box every 20 ms.
    BoxCloser()
    {
        DialogService::install(&m_service);
        connect(&m_timer, &QTimer::timeout, this, &BoxCloser::closeOpenBox);
        m_timer.start(20);
    }
    // Uninstalls on destruction, so no service is left pointing at the destroyed m_service.
    ~BoxCloser() override { DialogService::install(nullptr); }

    QStringList texts; // of every box closed, in order

private:
    void closeOpenBox()
    {
        // Acts only on a visible QMessageBox that is the active modal widget; on any other tick it
        // does nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        // A rename box is told apart by the name-exists text or a refusal that starts with
        // 'a.txt', and gets Enter; any other box gets Esc.
        const bool ofTheRename =
            box->text() == rename_texts::kNameExists || box->text().startsWith(u"'a.txt' "_s);
        QTest::keyClick(box, ofTheRename ? Qt::Key_Return : Qt::Key_Escape);
    }

    QtDialogService m_service;
    QTimer m_timer;
};

} // namespace

// After a message of the in-place rename the list has the focus again, with the row
// selected, and the next key is the list's: as after every other message.
class InPlaceRenameFocusTest : public QObject
{
    Q_OBJECT

private slots:
    void listKeepsTheKeysAfterARefusal_data()
    {
        QTest::addColumn<bool>("newFolder");
        QTest::newRow("new folder, name unchanged") << true;
        QTest::newRow("F2 onto another file's name") << false;
    }

    void listKeepsTheKeysAfterARefusal()
    {
        QFETCH(bool, newFolder);
        RenameWindow w;
        w.folder("S");
        for (const char* name : {"S/a.txt", "S/b.txt", "S/c.txt"})
            w.file(name);
        w.open(u"C:\\S"_s);
        // The window must be active before the first key, because later keys are sent through its
        // window handle.
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        BoxCloser boxes;
        QTreeView* list = w.form->ListView1;
        // Reactivates the form and waits for it, as the window system does once a box has gone.
        const auto backToTheWindow = [&] {
            w.form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        };

        // Twice in a row in one window.
        for (int round = 0; round < 2; ++round) {
            int row = -1;
            QString expected;
            if (newFolder) {
                // New-folder round: Enter on the untouched generated name brings the name-exists
                // box.
                w.form->tlbtnNewFdClick();
                row = w.form->ListModel->rowCount() - 1;
                QLineEdit* edit = w.editor(row);
                QVERIFY(edit);
                QTRY_VERIFY(edit->hasFocus());
                QTest::keyClick(edit, Qt::Key_Return);
                expected = rename_texts::kNameExists;
            } else {
                row = w.rowOf(u"a.txt"_s);
                w.form->SelectItemAt(row);
                // F2 goes to the window handle, like a real key press, so it reaches whichever
                // widget has the focus.
                QTest::keyClick(w.form->windowHandle(), Qt::Key_F2);
                QLineEdit* edit = w.editor(row);
                QVERIFY(edit);
                QTRY_VERIFY(edit->hasFocus());
                edit->selectAll();
                QTest::keyClicks(edit, u"b.txt"_s);
                QTest::keyClick(edit, Qt::Key_Return);
                expected = refusal(u"a.txt"_s, u"b.txt"_s, EEXIST);
            }
            QTRY_VERIFY(!w.editor(row));
            // value() on a negative index gives an empty string, so the check fails cleanly when
            // no box has been closed yet.
            QCOMPARE(boxes.texts.value(boxes.texts.size() - 1), expected);
            // The window system gives the activation back once the box has gone.
            backToTheWindow();
            // Focus returns to the list with only the refused row selected and EditingName
            // cleared.
            QTRY_COMPARE(QApplication::focusWidget(), list);
            const QModelIndexList selected = list->selectionModel()->selectedRows();
            QCOMPARE(selected.size(), 1);
            QCOMPARE(selected.first().row(), row);
            QVERIFY(!w.form->EditingName);

            // The next keys go where the window's focus is: the list's D asks to delete.
            const qsizetype shown = boxes.texts.size();
            // D sent to the window now reaches the list and asks to delete the row's entry;
            // BoxCloser answers with Esc, so nothing is deleted.
            QTest::keyClick(w.form->windowHandle(), Qt::Key_D);
            QTRY_COMPARE(boxes.texts.size(), shown + 1);
            QCOMPARE(boxes.texts.last(), platform::fileops::texts::confirmTrashOne(
                                             w.form->ListModel->row(row).caption, newFolder));
            backToTheWindow();
            QTRY_COMPARE(QApplication::focusWidget(), list);
            // The combo still shows C:\S, so none of the keys left the folder.
            QCOMPARE(w.form->ComboBox1->currentText(), u"C:\\S"_s);
            if (!newFolder) {
                // Only the file round checks Down: there the row has rows below it, while the new
                // folder's row is last.
                QTest::keyClick(w.form->windowHandle(), Qt::Key_Down);
                QCOMPARE(list->currentIndex().row(), row + 1);
            }
        }
        // After two rounds, a.txt and b.txt are still files: neither the refused renames nor the
        // cancelled deletes changed them.
        QCOMPARE(w.kindOf("S/a.txt"), 'f');
        QCOMPARE(w.kindOf("S/b.txt"), 'f');
    }
};

QUORIX_TEST(InPlaceRenameFocusTest)
#include "tst_InPlaceRename.moc"
