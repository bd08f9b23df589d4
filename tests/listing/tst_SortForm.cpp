/*
 * Drives the sort dialog through ScriptedDialogs. The modal run that ShowSortForm starts is
 * answered by a callback that shows the form, lets the test click or type, and turns
 * QDialog::Accepted into IDOK and anything else into IDCANCEL. The tests check the captions and
 * button order, which radio buttons are preselected from FileSort and SortMuki, that OK writes the
 * choice back, and that Cancel leaves both settings alone.
 */
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "navigation/ui/TSortForm.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quorix;
using namespace quorix::test;

class SortFormTest : public QObject
{
    Q_OBJECT

    // Opens the sort dialog the way the S key does and lets work drive it; the dialog's
    // result code.
    static int runSortDialog(TForm1& form1, const std::function<void(TSortForm*)>& work)
    {
        ScriptedDialogs script;
        int result = 0;
        script.expectModal(QStringLiteral("TSortForm"), [&](QObject* dialog) {
            auto* form = qobject_cast<TSortForm*>(dialog);
            // Clears any result left by an earlier run, so only this run's OK or Cancel counts.
            form->setResult(0);
            // Shown by hand so that the focus and key tests have a visible window.
            form->show();
            work(form);
            // Anything but Accepted, including a form closed without either button, counts as
            // cancel.
            result = form->result() == QDialog::Accepted ? IDOK : IDCANCEL;
            form->hide();
            return result;
        });
        form1.ShowSortForm();
        // Script problems are only logged; the caller's own checks decide pass or fail.
        if (!script.problems().isEmpty())
            qWarning() << script.problems();
        // Stays 0 if the dialog never opened.
        return result;
    }

private slots:
    void layoutTexts()
    {
        TForm1 form1;
        createDialogs(&form1);
        TSortForm* f = form1.SortForm;
        QCOMPARE(f->windowTitle(), QStringLiteral("ソートタイプ"));
        QCOMPARE(f->RadioGroup1->title(), QStringLiteral("ソート種類"));
        QCOMPARE(f->RadioGroup2->title(), QStringLiteral("ソート向き"));
        QStringList keys;
        for (QAbstractButton* b : f->RadioGroup1->buttons()->buttons())
            keys.append(b->text());
        // The key group's button order gives itemIndex: the preselection rows expect 1 for S and 4
        // for A.
        QCOMPARE(keys, (QStringList{u"名前"_qs, u"ｻｲｽﾞ"_qs, u"種類"_qs, u"日付"_qs, u"属性"_qs}));
        // Direction index 0 is descending and 1 ascending, matching D and U in the preselection
        // rows.
        QCOMPARE(f->RadioGroup2->buttons()->button(0)->text(), u"降順"_qs);
        QCOMPARE(f->RadioGroup2->buttons()->button(1)->text(), u"昇順"_qs);
        QCOMPARE(f->Button1->text(), u"ＯＫ"_qs);
        QCOMPARE(f->Button2->text(), u"ｷｬﾝｾﾙ"_qs);
    }

    void preselection_data()
    {
        QTest::addColumn<QString>("fileSort");
        QTest::addColumn<QString>("sortMuki");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("direction");
        QTest::newRow("size descending") << u"S"_qs << u"D"_qs << 1 << 0;
        QTest::newRow("attributes ascending") << u"A"_qs << u"U"_qs << 4 << 1;
        // An unknown key letter leaves no key button checked (-1); an unknown direction letter
        // reads as ascending, index 1.
        QTest::newRow("unknown letters") << u"Q"_qs << u"x"_qs << -1 << 1;
    }

    void preselection()
    {
        QFETCH(QString, fileSort);
        QFETCH(QString, sortMuki);
        QFETCH(int, key);
        QFETCH(int, direction);
        TForm1 form1;
        createDialogs(&form1);
        form1.FileSort = u"N"_qs; // a first show selects name ...
        // Cancelled at once; this run only leaves the name button selected.
        runSortDialog(form1, [](TSortForm* f) { f->Button2->click(); });
        form1.FileSort = fileSort; // ... which must not stick when the letter is unknown
        form1.SortMuki = sortDirectionForLetter(sortMuki);
        runSortDialog(form1, [&](TSortForm* f) {
            QCOMPARE(f->RadioGroup1->itemIndex(), key);
            QCOMPARE(f->RadioGroup2->itemIndex(), direction);
            f->Button1->click();
        });
        // OK with nothing selected keeps the setting.
        QCOMPARE(form1.FileSort, fileSort);
    }

    void keyboardFlowAppliesOnOk()
    {
        TForm1 form1;
        createDialogs(&form1);
        form1.FileSort = u"N"_qs;
        form1.SortMuki = SortDirection::Ascending;
        const int result = runSortDialog(form1, [](TSortForm* f) {
            // An arrow in each group, then Enter: each choice moves the focus on.
            f->activateWindow();
            // Keys go to the focus widget, so the window must be active first.
            QVERIFY(QTest::qWaitForWindowActive(f));
            QCOMPARE(f->focusWidget(), f->RadioGroup1->buttons()->button(0));
            QTest::keyClick(f->focusWidget(), Qt::Key_Down); // 名前 -> ｻｲｽﾞ
            QCOMPARE(f->RadioGroup1->itemIndex(), 1);
            // QTRY_COMPARE keeps processing events until the focus arrives, so the move may land
            // after keyClick returns; it reaches the selected direction button.
            QTRY_COMPARE(f->focusWidget(), f->RadioGroup2->buttons()->button(1));
            QTest::keyClick(f->focusWidget(), Qt::Key_Left); // 昇順 -> 降順
            QCOMPARE(f->RadioGroup2->itemIndex(), 0);
            QTRY_COMPARE(f->focusWidget(), f->Button1);
            QTest::keyClick(f->focusWidget(), Qt::Key_Return);
        });
        // Return on OK accepts, and the choice comes back as the letter S with a descending
        // direction.
        QCOMPARE(result, int(IDOK));
        QCOMPARE(form1.FileSort, u"S"_qs);
        QCOMPARE(form1.SortMuki, SortDirection::Descending);
    }

    void cancelChangesNothing()
    {
        TForm1 form1;
        createDialogs(&form1);
        form1.FileSort = u"T"_qs;
        form1.SortMuki = SortDirection::Descending;
        const int result = runSortDialog(form1, [](TSortForm* f) {
            // The buttons are changed before Cancel, so the settings must ignore button state when
            // the form is cancelled.
            f->RadioGroup1->buttons()->button(0)->click();
            f->RadioGroup2->buttons()->button(1)->click();
            f->Button2->click();
        });
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(form1.FileSort, u"T"_qs);
        QCOMPARE(form1.SortMuki, SortDirection::Descending);
    }
};

QUORIX_TEST(SortFormTest)
#include "tst_SortForm.moc"
