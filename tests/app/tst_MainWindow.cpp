/*
 * Builds TForm1 directly and checks it: the order and texts of menus, tool buttons and key bars,
 * and the list's columns and layout at any size. It also checks the switch of shortcuts between
 * the main and viewer menu bars, the minimum size, and what show() does before the first listing
 * arrives. The rest covers the combo box input hooks and when the window rectangle is taken. Two
 * helpers flatten a menu bar or a header view into a string list, so a whole layout is compared in
 * one QCOMPARE.
 */
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "viewer/ui/ViewerPane.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// One line per menu entry: "menu/item", "menu/-" for a separator, "(hidden)" suffix for an
// item the user never sees.
QStringList walkMenuBar(QMenuBar* bar)
{
    QStringList lines;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        // A top-level action without a menu is listed by its own text alone; MainMenu2 holds only
        // such actions.
        if (!menu) {
            lines << top->text();
            continue;
        }
        for (QAction* a : menu->actions()) {
            QString line =
                top->text() + u'/' + (a->isSeparator() ? QStringLiteral("-") : a->text());
            // Visibility is read from each action, so hidden items still appear in the list, only
            // marked.
            if (!a->isVisible())
                line += QStringLiteral(" (hidden)");
            lines << line;
        }
    }
    return lines;
}

// Each section becomes its header text, a space and its width in pixels: a section titled X that
// is 43 pixels wide gives "X 43".
QStringList headerTexts(QHeaderView* h)
{
    QStringList texts;
    for (int i = 0; i < h->count(); ++i)
        texts << h->model()->headerData(i, Qt::Horizontal).toString() + u' ' +
                     QString::number(h->sectionSize(i));
    return texts;
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // The whole of MainMenu1 is one list, so any added, dropped or moved item or separator, or any
    // change of visibility, fails the comparison.
    void menusInOrder()
    {
        TForm1 form;
        QStringList expected = {
            u"ﾌｧｲﾙ/ｴｸｽﾌﾟﾛｰﾗ"_s, u"ﾌｧｲﾙ/ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ"_s, u"ﾌｧｲﾙ/-"_s,         u"ﾌｧｲﾙ/閉じる"_s,
            u"編集/削除"_s,     u"編集/ｺﾋﾟｰ"_s,       u"編集/移動"_s,      u"編集/検索"_s,
            u"編集/ﾌｧｲﾙﾋﾞｭｰ"_s, u"編集/-"_s,          u"編集/名前変更"_s,  u"編集/ﾌｧｲﾙ情報変更"_s,
            u"編集/-"_s,        u"編集/すべて選択"_s, u"外部ｺﾏﾝﾄﾞ/設定"_s,
        };
        // After the settings item come 26 hidden items, one for each letter A to Z.
        for (char16_t c = u'A'; c <= u'Z'; ++c)
            expected << u"外部ｺﾏﾝﾄﾞ/外部ｱﾌﾟﾘ"_s + QChar(c) + u" (hidden)"_s;
        expected << u"編集ｱﾌﾟﾘ/ｴﾃﾞｨﾀ起動"_s << u"編集ｱﾌﾟﾘ/-"_s << u"編集ｱﾌﾟﾘ/設定"_s
                 << u"その他/ﾃﾞｨｽｸﾄｯﾌﾟにｼｮｰﾄｶｯﾄ作成"_s << u"ﾍﾙﾌﾟ/ﾎｰﾑﾍﾟｰｼﾞ"_s << u"ﾍﾙﾌﾟ/ﾒｰﾙ"_s
                 << u"ﾍﾙﾌﾟ/-"_s << u"ﾍﾙﾌﾟ/ﾊﾞｰｼﾞｮﾝ情報"_s;
        QCOMPARE(walkMenuBar(form.MainMenu1), expected);
        QCOMPARE(walkMenuBar(form.MainMenu2), QStringList({u"閉じる"_s, u"検索"_s}));
        QCOMPARE(form.ViewClose->shortcut(), QKeySequence(Qt::Key_Escape));

        // No automatic access keys anywhere.
        for (QAction* a : form.MainMenu1->findChildren<QAction*>())
            QVERIFY2(!a->text().contains(u'&'), qPrintable(a->text()));

        // The hidden items carry tags 2 .. 27 and Alt+A .. Alt+Z.
        for (int i = 0; i < 26; ++i) {
            // Menu_out is indexed from 0 for A; e.g. i = 25 must give tag 27, Alt+Z and the name
            // Menu_outz.
            QAction* a = form.Menu_out[size_t(i)];
            QCOMPARE(a->data().toInt(), i + 2);
            QCOMPARE(a->shortcut(), QKeySequence(Qt::ALT | Qt::Key(Qt::Key_A + i)));
            QCOMPARE(a->objectName(), u"Menu_out"_s + QChar(char16_t(u'a' + i)));
        }
    }

    // Alt+letter reaches its hidden item from the list; the viewer menu turns them off and
    // its own Esc on.
    void shortcutsFollowTheMenuBarInForce()
    {
        // Shortcuts only fire in an active window, so the form is shown and activated before any
        // key is sent.
        TForm1 form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ListView1->setFocus();
        QSignalSpy altZ(form.Menu_out[25], &QAction::triggered);
        QSignalSpy esc(form.ViewClose, &QAction::triggered);

        // Alt+Z from the list fires Menu_out[25] even though the item is hidden.
        QTest::keyClick(form.ListView1, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(altZ.count(), 1);
        // Esc in the list closes the window; the path box leaves it to the shortcuts.
        QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_Escape);
        QCOMPARE(esc.count(), 0);

        // With the viewer menu in force, Alt+Z no longer fires (the count stays 1) and Esc now
        // reaches ViewClose (its count rises to 1).
        form.ShowViewerMenu(true);
        QVERIFY(form.MainMenu2->isVisible());
        QVERIFY(!form.MainMenu1->isVisible());
        form.TextView->show();
        form.TextView->setFocus();
        QTest::keyClick(form.TextView, Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(altZ.count(), 1);
        QTest::keyClick(form.TextView, Qt::Key_Escape);
        QCOMPARE(esc.count(), 1);

        form.ShowViewerMenu(false);
        form.TextView->hide();
        QVERIFY(form.MainMenu1->isVisible());
    }

    // Separators are recorded as "|" and buttons as object name plus tooltip, so order, grouping
    // and texts are checked at once. Each button must also have a 16-pixel icon, a 28 x 27 size
    // and an accessible name equal to its tooltip.
    void toolButtonsInOrder()
    {
        TForm1 form;
        QStringList seen;
        for (QAction* a : form.tlbrMyButtons->actions()) {
            if (a->isSeparator()) {
                seen << u"|"_s;
                continue;
            }
            auto* b = qobject_cast<QToolButton*>(form.tlbrMyButtons->widgetForAction(a));
            QVERIFY(b);
            QVERIFY2(!b->icon().pixmap(16).isNull(), qPrintable(b->objectName()));
            QCOMPARE(b->size(), QSize(28, 27));
            QCOMPARE(b->accessibleName(), b->toolTip());
            seen << b->objectName() + u' ' + b->toolTip();
        }
        QCOMPARE(
            seen,
            QStringList({u"tlbtnBrowse フォルダー参照"_s, u"tlbtnUpOneLevel １つ上のﾌｫﾙﾀﾞｰへ"_s,
                         u"tlbtnNewFd ﾌｫﾙﾀﾞｰの新規作成"_s, u"|"_s, u"tlbtnDel 削除"_s,
                         u"tlbtnCopy コピー"_s, u"tlbtnMove 移動"_s, u"tlbtnFindFile ﾌｧｲﾙ検索"_s,
                         u"|"_s, u"tlbtnFind 検索・絞り込み"_s, u"|"_s, u"tlbcalculat 計算機"_s}));
        // The image list holds 17 images, more than the nine buttons on the bar.
        QCOMPARE(form.ImageList1.size(), 17);
    }

    // The two header controls act as key bars: fixed sections naming a key and its command, each
    // with a set width, that cannot be dragged.
    void keyBarAndList()
    {
        TForm1 form;
        QCOMPARE(headerTexts(form.HeaderControl1),
                 QStringList({u"L:ﾄﾞﾗｲﾌﾞ 53"_s, u"←(BS)/→:ﾌｫﾙﾀﾞ入れ替え 145"_s, u"S:ｿｰﾄ 43"_s,
                              u"M:移動 47"_s, u"F:検索 47"_s, u"D:削除 47"_s, u"C:ｺﾋﾟｰ 47"_s,
                              u"V:ﾋﾞｭｰ 47"_s, u"E:編集 50"_s}));
        QCOMPARE(headerTexts(form.HeaderControl2),
                 QStringList({u"I:ﾌｧｲﾙ情報 70"_s, u"R:名前変更 70"_s, u"SP:ﾌｧｲﾙﾘｽﾄ更新 100"_s,
                              u"ESC :終了 65"_s}));
        QVERIFY(!form.HeaderControl1->sectionsMovable());
        QVERIFY(!form.HeaderControl2->sectionsMovable());
        QCOMPARE(headerTexts(form.ListView1->header()),
                 QStringList({u"名前 180"_s, u"ｻｲｽﾞ 60"_s, u"種類 140"_s, u"更新日時 120"_s,
                              u"属性 40"_s}));
        // The list has one row height, selects whole rows with extended (Shift/Ctrl) selection,
        // shows ListModel and uses a 12-pixel font.
        QVERIFY(form.ListView1->uniformRowHeights());
        QCOMPARE(form.ListView1->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(form.ListView1->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(form.ListView1->font().pixelSize(), 12);
        QCOMPARE(form.ListView1->model(), form.ListModel);
    }

    // The list fills the width between the bars at the top and the key bars at the bottom,
    // at any size of the window.
    void controlsAtStart()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The layout is checked at the starting size and again 200 by 150 pixels larger, so it
        // must follow a resize, not only be right once.
        for (const QSize size : {form.size(), form.size() + QSize(200, 150)}) {
            form.resize(size);
            const QRect client = form.centralWidget()->rect();
            // QTRY_COMPARE waits for the layout to settle after the resize; the checks after it
            // run once the width has caught up.
            QTRY_COMPARE(form.ListView1->width(), client.width());
            // QRect::bottom() is the last pixel row, so the +1 means the list starts directly
            // under Panel1, with no gap or overlap.
            QCOMPARE(form.ListView1->geometry().top(), form.Panel1->geometry().bottom() + 1);
            QCOMPARE(form.HeaderControl1->geometry().top(),
                     form.ListView1->geometry().bottom() + 1);
            QCOMPARE(form.HeaderControl2->geometry().bottom(), client.bottom());
        }
        QCOMPARE(form.Coolbar1BandText->text(), u"ディレクトリ"_s);
        const QList<QWidget*> hiddenOnes = {form.TextView, form.GroupBox1, form.MainMenu2};
        for (QWidget* hidden : hiddenOnes)
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(form.TextView->font().pixelSize(), 13);
        QVERIFY(form.TextView->isReadOnly());
    }

    // The window cannot be made smaller than 560 x 400, frame included.
    void minimumSize()
    {
        // The frame is included in the 560 x 400 limit but not in the widget's own minimum. With a
        // frame adding 2 and 30 pixels, for example, minimumSize must be 558 x 370.
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(100, 100);
        QTRY_VERIFY(form.frameGeometry().width() >= 560);
        QVERIFY(form.frameGeometry().height() >= 400);
        const int extraW = form.frameGeometry().width() - form.width();
        const int extraH = form.frameGeometry().height() - form.height();
        QTRY_COMPARE(form.minimumSize(), QSize(560 - extraW, 400 - extraH));
    }

    void showSequence()
    {
        // These values are set before show() and checked after it. So show() is what fills the two
        // boxes from CurrentDir and FileMask, clears EditingName and hides the panel opened by the
        // Alt key.
        TForm1 form;
        form.CurrentDir = u"C:"_s;
        form.FileMask = u"*.TXT"_s;
        form.EditingName = true;
        form.AltKeyPressed(Qt::Key_Alt); // the panel shown
        // Before show() the title is empty or anything other than the versioned title.
        QVERIFY(form.windowTitle().isEmpty() || !form.windowTitle().startsWith(u"Quorix Ver"_s));
        form.show();
        // The first listing waits for the loop: the window is on screen first.
        QVERIFY(!form.firstListingMade());
        QCOMPARE(form.windowTitle(), u"Quorix Ver1.06 (Win98/Me/2000/Xp)"_s);
        QCOMPARE(form.ComboBox1->currentText(), u"C:"_s);
        QCOMPARE(form.ComboBox2->currentText(), u"*.TXT"_s);
        QVERIFY(!form.EditingName);
        QVERIFY(!form.panelShown());
        QVERIFY(!form.GroupBox1->isVisible());
        QVERIFY(!form.SuspendAutoRefresh);
        QVERIFY(form.acceptDrops());
        // The first listing arrives once the event loop runs, which QTRY_VERIFY lets it do.
        QTRY_VERIFY(form.firstListingMade());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // A left press on a box arms the pick from its list, a key disarms it, a right press
    // does not arm it; typed letters become capitals.
    void comboBoxHooks()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.firstListingMade());
        // A pick from the mask box's list takes its text only when armed.
        const auto pickMask = [&](const QString& text) {
            form.ComboBox2->setEditText(text);
            form.ComboBox2Click();
            return form.FileMask;
        };
        // FileMask keeps *.A after each disarmed pick, so a pick taken by mistake shows up as *.B
        // or *.C.
        for (QComboBox* box : {form.ComboBox1, form.ComboBox2}) {
            QTest::mousePress(box->lineEdit(), Qt::LeftButton);
            QTest::mouseRelease(box->lineEdit(), Qt::LeftButton);
            QCOMPARE(pickMask(u"*.A"_s), u"*.A"_s);
            QTest::mousePress(box->lineEdit(), Qt::LeftButton);
            QTest::keyClick(box->lineEdit(), Qt::Key_Down);
            QCOMPARE(pickMask(u"*.B"_s), u"*.A"_s);
            QTest::mousePress(box->lineEdit(), Qt::RightButton);
            QCOMPARE(pickMask(u"*.C"_s), u"*.A"_s);
            // Cleared and focused so the typed text starts on an empty line.
            box->lineEdit()->clear();
            box->lineEdit()->setFocus();
            // The mask box refuses ":".
            const bool path = box == form.ComboBox1;
            QTest::keyClicks(box->lineEdit(), path ? u"c:\\dat"_s : u"*.dat"_s);
            // Lowercase letters come out as capitals; the colon and backslash typed into the path
            // box come through unchanged.
            QCOMPARE(box->lineEdit()->text(), path ? u"C:\\DAT"_s : u"*.DAT"_s);
        }
    }

    void rememberWindowRect()
    {
        // The form is placed at 120, 70, away from 0, 0. A MainRect still at 0, 0 after the first
        // call shows the call took nothing, while the second call must take the frame's top-left,
        // frame included.
        TForm1 form;
        form.move(120, 70);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Not the foreground window: nothing is taken.
        form.RememberWindowRect();
        QCOMPARE(form.MainRect.Left, 0);
        QCOMPARE(form.MainRect.Top, 0);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.RememberWindowRect();
        QCOMPARE(form.MainRect.Left, form.frameGeometry().left());
        QCOMPARE(form.MainRect.Top, form.frameGeometry().top());
    }
};

QUORIX_TEST(MainWindowTest)
#include "tst_MainWindow.moc"
