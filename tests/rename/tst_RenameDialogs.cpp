/*
 * Tests TRNameForm and TRNameAForm on their own, with fresh instances made in init and destroyed
 * in cleanup around each test. showNameForm loads a name, clears the result, then shows and
 * activates the form; radio maps mode numbers 1 to 4 to its radio buttons. The checks cover how a
 * chosen mode rewrites the field and later keystrokes, that every show starts in mode 1 with the
 * name as given, and which keys and buttons accept the dialog.
 */
#include "support/TestMain.h"

#include "fileops/ui/TRNameAForm.h"
#include "fileops/ui/TRNameForm.h"
#include "platform/PathMapping.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace quorix;
using namespace Qt::StringLiterals;

// The two rename dialogs on their own: every show starts in mode 1, the field's case
// rules, and the keys.
class RenameDialogsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TRNameForm> m_nameForm;
    std::unique_ptr<TRNameAForm> m_modeForm;

    TRNameForm* showNameForm(const QString& name)
    {
        TRNameForm* f = m_nameForm.get();
        f->setName(name);
        // Clearing the result drops an accepted result left by an earlier show, so keysAndButtons
        // sees only this show's outcome.
        f->setResult(0);
        f->show();
        f->activateWindow();
        return f;
    }

    // mode must be 1 to 4; it indexes the four buttons from 0 as mode - 1.
    static QRadioButton* radio(TRNameForm* f, int mode)
    {
        QRadioButton* radios[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3,
                                  f->RadioButton4};
        return radios[mode - 1];
    }

private slots:
    void init()
    {
        // Made before each test and each data row, so no mode, text or result carries over between
        // them.
        m_nameForm = std::make_unique<TRNameForm>(nullptr);
        m_modeForm = std::make_unique<TRNameAForm>(nullptr);
    }

    void cleanup()
    {
        m_nameForm.reset();
        m_modeForm.reset();
    }

    // Keys typed into the field after a mode was chosen.
    void fieldCaseRules_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("atOnce"); // the field right after the choice
        QTest::addColumn<QString>("typed");  // typed at the end
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("caret"); // -1: at the end
        // In mode 4 the first letter is capitalized at once, and a letter typed at the end comes
        // out small whether X or d is typed; with the capital X, the caret is expected at 1 rather
        // than at the end.
        QTest::newRow("upper") << u"abc.txt"_s << 2 << u"ABC.TXT"_s << u"x"_s << u"ABC.TXTX"_s
                               << -1;
        QTest::newRow("lower") << u"ABC.TXT"_s << 3 << u"abc.txt"_s << u"Q"_s << u"abc.txtq"_s
                               << -1;
        QTest::newRow("upper leaves other letters")
            << u"報告ａb.txt"_s << 2 << u"報告ａB.TXT"_s << u"z"_s << u"報告ａB.TXTZ"_s << -1;
        QTest::newRow("first letter, capital typed")
            << u"abc"_s << 4 << u"Abc"_s << u"X"_s << u"Abcx"_s << 1;
        QTest::newRow("first letter, small typed")
            << u"abc"_s << 4 << u"Abc"_s << u"d"_s << u"Abcd"_s << -1;
        // Mode 2, then 1: the change made stays, typing is free again.
        QTest::newRow("upper, then as typed")
            << u"aBc"_s << 1 << u"ABC"_s << u"x"_s << u"ABCx"_s << -1;
    }

    void fieldCaseRules()
    {
        QFETCH(QString, start);
        QFETCH(int, mode);
        QFETCH(QString, atOnce);
        QFETCH(QString, typed);
        QFETCH(QString, final);
        QFETCH(int, caret);
        TRNameForm* f = showNameForm(start);
        // Mode 1 is reached through mode 2, so the upper-casing done by mode 2 must remain while
        // typing becomes free again.
        if (mode == 1) {
            radio(f, 2)->click();
            radio(f, 1)->click();
        } else {
            radio(f, mode)->click();
        }
        QCOMPARE(int(f->RenameMode), mode);
        QCOMPARE(f->LabeledEdit1->text(), atOnce);
        // Focus is required only when the form is the active window, since focus follows
        // activation.
        QVERIFY(f->LabeledEdit1->hasFocus() || !f->isActiveWindow());
        // end(false) moves the caret to the end without selecting, so the keystrokes append.
        f->LabeledEdit1->end(false);
        QTest::keyClicks(f->LabeledEdit1, typed);
        QCOMPARE(f->LabeledEdit1->text(), final);
        QCOMPARE(f->LabeledEdit1->cursorPosition(), caret < 0 ? int(final.size()) : caret);
        f->hide();
    }

    // Each show starts in mode 1 with the name as it is, whatever the last show left.
    void everyShowStartsInModeOne()
    {
        TRNameForm* f = showNameForm(u"one.txt"_s);
        // Mode 4 is left chosen and the field changed before hiding; the next show must still
        // start in AsTyped with its own name.
        radio(f, 4)->click();
        QCOMPARE(f->LabeledEdit1->text(), u"One.txt"_s);
        f->hide();
        showNameForm(u"my FILE.doc"_s);
        QCOMPARE(f->RenameMode, RenameMode::AsTyped);
        QVERIFY(f->RadioButton1->isChecked());
        QCOMPARE(f->Label1->text(), u"my FILE.doc"_s);
        QCOMPARE(f->LabeledEdit1->text(), u"my FILE.doc"_s);
        QTest::keyClicks(f->LabeledEdit1, u"x"_s);
        QVERIFY(f->LabeledEdit1->text().endsWith(u'x'));
        f->hide();

        // The name that is not UTF-8 shows in its friendly form.
        showNameForm(platform::nameFromNative("\x83\x5c.txt"));
        QCOMPARE(f->Label1->text(), u"ソ.txt"_s);
        QCOMPARE(f->LabeledEdit1->text(), u"ソ.txt"_s);
        f->hide();

        TRNameAForm* a = m_modeForm.get();
        // For TRNameAForm, after Lower or Each is chosen on one show, the next show is back in
        // AsTyped with the first button checked.
        for (QRadioButton* r : {a->RadioButton3, a->RadioButton5}) {
            a->show();
            QCOMPARE(a->RenameMode, RenameMode::AsTyped);
            QVERIFY(a->RadioButton1->isChecked());
            r->click();
            QCOMPARE(a->RenameMode, r == a->RadioButton3 ? RenameMode::Lower : RenameMode::Each);
            a->hide();
        }
    }

    // Enter in the field is OK when it holds a name and nothing when it is empty; the OK
    // button takes an empty field; Esc does not close (neither button is the cancel one).
    void keysAndButtons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter with a name") << u"new.txt"_s << u"enter"_s << true;
        QTest::newRow("Enter when empty") << QString() << u"enter"_s << false;
        QTest::newRow("OK when empty") << QString() << u"ok"_s << true;
        QTest::newRow("Esc") << u"new.txt"_s << u"esc"_s << false;
        QTest::newRow("Enter on OK") << u"new.txt"_s << u"enter on ok"_s << true;
        QTest::newRow("Enter on a mode") << u"new.txt"_s << u"enter on mode"_s << false;
    }

    void keysAndButtons()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(bool, accepted);
        TRNameForm* f = showNameForm(u"old.txt"_s);
        f->LabeledEdit1->setText(text);
        if (action == u"enter")
            QTest::keyClick(f->LabeledEdit1, Qt::Key_Return);
        else if (action == u"ok")
            f->Button1->click();
        else if (action == u"esc")
            QTest::keyClick(f->LabeledEdit1, Qt::Key_Escape);
        else if (action == u"enter on ok") {
            f->Button1->setFocus();
            QTest::keyClick(f->Button1, Qt::Key_Return);
        } else {
            f->RadioButton2->setFocus();
            QTest::keyClick(f->RadioButton2, Qt::Key_Return);
        }
        // Accepted means the result is QDialog::Accepted and the dialog has closed; otherwise it
        // stays visible, and only an accepted dialog has NewName taken from the field.
        QCOMPARE(f->result() == QDialog::Accepted, accepted);
        QCOMPARE(f->isVisible(), !accepted);
        if (accepted)
            QCOMPARE(f->NewName, text);
        f->hide();
    }
};

QUORIX_TEST(RenameDialogsTest)
#include "tst_RenameDialogs.moc"
