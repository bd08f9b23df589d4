/*
 * Tests key F and the find-file tool button on folder C:\G: an input box asks for a text, and the
 * first row in list order whose name holds that text, in any letter case, is selected, folders and
 * the .. row included. ScriptedDialogs answers the input box and any message box from expectations
 * queued before the action. When nothing is found, the box is cancelled or the text is empty, the
 * selection stays as it was, and only the not-found case brings up a message. findRowContaining is
 * also called directly on rows, where a match can come from a row's shown name.
 */
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "find/RowSearch.h"
#include "support/DriveSandbox.h"

#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// Key F: a text asked for in an input box selects the first row whose name holds it.
class FindRowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> drives;

private slots:
    void init()
    {
        drives = std::make_unique<DriveSandbox>();
        drives->mkdir(u'C', u"G/sub"_s);
        for (const QString& name : {u"readme.TXT"_s, u"TXTLIST"_s, u"other.doc"_s})
            drives->write(u'C', u"G/"_s + name);
    }
    void cleanup() { drives.reset(); }

    void selectsTheFirstRowHoldingTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("expected");
        // Whichever of readme.TXT and TXTLIST comes first in the list, in any letter case.
        QTest::newRow("txt ascending") << u"txt"_s << u"U"_s << u"readme.TXT"_s;
        QTest::newRow("txt descending") << u"txt"_s << u"D"_s << u"TXTLIST"_s;
        // The .. row holds a dot, and as the first row it is found ahead of any file name.
        QTest::newRow("dot finds the parent row") << u"."_s << u"U"_s << u".."_s;
        QTest::newRow("folders are searched") << u"SUB"_s << u"U"_s << u"sub"_s;
        QTest::newRow("inside a name") << u"xtl"_s << u"U"_s << u"TXTLIST"_s;
    }
    void selectsTheFirstRowHoldingTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, direction);
        QFETCH(QString, expected);
        ScriptedDialogs script;
        script.expectInput(text);
        MainWindow w(u"C:\\G"_s);
        // The sort direction takes effect through a refresh; other.doc is then selected so that
        // the test sees the search move the selection.
        w.form->SortMuki = sortDirectionForLetter(direction);
        w.form->RefreshFileList(false, false, true);
        w.select(u"other.doc"_s);
        w.key(Qt::Key_F);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.calls().front().caption, u"ﾌｧｲﾙ検索"_s);
        QCOMPARE(script.calls().front().text, u"ﾌｧｲﾙ名を入力"_s);
        // The input box opens with no default text.
        QCOMPARE(script.calls().front().defaultText, QString());
        QCOMPARE(w.selected(), QStringList{expected});
        // Focus returns to the list after the input box closes.
        QVERIFY(w.form->ListView1->hasFocus());
    }

    void notFoundOrCancelledKeepsTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("message");
        QTest::newRow("not found") << u"zzz"_s << true << true;
        QTest::newRow("cancelled") << u"txt"_s << false << false;
        // An empty text that is accepted searches nothing, so no message comes up either.
        QTest::newRow("empty text") << QString() << true << false;
    }
    void notFoundOrCancelledKeepsTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(bool, message);
        ScriptedDialogs script;
        script.expectInput(text, accepted);
        if (message)
            script.expectMessage(IDOK);
        MainWindow w(u"C:\\G"_s);
        // Adds TXTLIST to the selection the window already holds, giving two rows that must
        // survive the search.
        w.form->ListView1->selectionModel()->select(
            w.form->ListModel->index(int(w.captions().indexOf(u"TXTLIST"_s)), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QStringList before = w.selected();
        QCOMPARE(before.size(), 2); // the first file row and TXTLIST
        // Takes the tool button's path to the same input box.
        w.form->tlbtnFindFileClick();
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(w.selected(), before);
        if (message) {
            const DialogCall& call = script.lastCall();
            QCOMPARE(call.text, u"ﾌｧｲﾙ（ﾌｫﾙﾀﾞ）が見つかりませんでした。"_s);
            QCOMPARE(call.caption, u"確認"_s);
            QCOMPARE(call.flags, int(MB_OK | MB_ICONEXCLAMATION));
        }
    }

    // A name that is not UTF-8 is found by what the list shows of it as well.
    void shownFormOfANameIsSearched()
    {
        // findRowContaining returns the index of the matching row, or -1 when no row matches.
        std::vector<ListRow> rows(2);
        rows[0].caption = u".."_s;
        rows[1].caption = QString(QChar(0xF783)) + QChar(0xF75C); // bytes 83 5C
        rows[1].displayName = u"ソ"_s;
        // Row 1's caption does not hold this text, so the match comes from its displayName.
        QCOMPARE(findRowContaining(rows, u"ソ"_s), 1);
        QCOMPARE(findRowContaining(rows, u"x"_s), -1);
    }
};

QUORIX_TEST(FindRowTest)
#include "tst_FindRow.moc"
