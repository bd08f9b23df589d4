/*
 * Rename dialog for one entry: run stores the present name and shows the dialog modally. FormShow
 * resets the mode and the letter case before it fills the label and the field, so the name appears
 * unaltered. The Upper and Lower buttons make enforceCharCase rewrite the field after every
 * change. Capitalize leaves the case Normal, and LabeledEdit1Change capitalizes the text instead.
 * Enter in the field goes through eventFilter and LabeledEdit1KeyPress to Button1Click, which
 * stores NewName and accepts.
 */
#include "fileops/ui/TRNameForm.h"

#include "base/DialogService.h"
#include "fileops/RenameRules.h"
#include "fileops/RenameTexts.h"
#include "fileops/ui/RenameDialogKeys.h"
#include "platform/PathMapping.h"
#include "ui/Fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace quorix {

namespace texts = rename_texts;

TRNameForm::TRNameForm(QWidget* parent)
    : QuorixDialog(parent, texts::kDialogCaption, QSize(372, 167))
{
    setObjectName(QStringLiteral("RNameForm"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(designFont(kGothic, 13));
    Label1->setGeometry(10, 10, 352, 17);

    LabeledEdit1 = new QLineEdit(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setFont(designFont(kGothic, 12));
    LabeledEdit1->setGeometry(10, 50, 350, 21);
    LabeledEdit1->installEventFilter(this);
    // The label sits just above the field and names it for screen readers.
    LabeledEdit1Label = new QLabel(texts::kNewNameLabel, this);
    LabeledEdit1Label->setObjectName(QStringLiteral("LabeledEdit1Label"));
    LabeledEdit1Label->setTextFormat(Qt::PlainText);
    LabeledEdit1Label->setGeometry(10, 34, 350, 14);
    LabeledEdit1Label->setBuddy(LabeledEdit1);
    // The case rule runs before the capitalize rule. Both rewrite the text under a QSignalBlocker,
    // so their own setText calls do not come back through this signal.
    connect(LabeledEdit1, &QLineEdit::textChanged, this, [this] {
        enforceCharCase();
        LabeledEdit1Change();
    });

    const QString captions[] = {texts::kModeRename, texts::kModeUpper, texts::kModeLower,
                                texts::kModeCapitalize};
    QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    void (TRNameForm::*clicks[])() = {
        &TRNameForm::RadioButton1Click, &TRNameForm::RadioButton2Click,
        &TRNameForm::RadioButton3Click, &TRNameForm::RadioButton4Click};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // The radio rows sit at y = 80, 100, 120 and 140, below the field.
        radio->setGeometry(15, 80 + 20 * i, 260, 17);
        connect(radio, &QRadioButton::toggled, this, [this, click = clicks[i]](bool on) {
            if (on)
                (this->*click)();
        });
        *buttons[i] = radio;
    }

    Button1 = new QPushButton(texts::kOk, this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(288, 88, 73, 25);
    Button2 = new QPushButton(texts::kCancel, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(288, 128, 73, 25);
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    // OK goes through Button1Click so NewName is taken before accept; Cancel rejects directly.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Tab moves from the field to the first radio button, then to OK, then to Cancel.
    setTabOrder(LabeledEdit1, RadioButton1);
    setTabOrder(RadioButton1, Button1);
    setTabOrder(Button1, Button2);
}

std::optional<QString> TRNameForm::run(const QString& name)
{
    // The name is stored before execModal, so the coming show presents this name.
    setName(name);
    if (DialogService::instance().execModal(this, QStringLiteral("TRNameForm")) != IDOK)
        return std::nullopt;
    // Only Enter in the field refuses an empty text. The OK button takes the field as it is, so
    // the result can be an empty string.
    return NewName;
}

void TRNameForm::FormShow()
{
    QuorixDialog::FormShow();
    // Mode 1 and the normal case come first, so the name is shown as it is: filled in under
    // the case rule of the last show, it would already be changed.
    {
        // With signals blocked, RadioButton1Click does not run here. The mode and the case are
        // then set once below, whether or not the button was checked before.
        const QSignalBlocker block(RadioButton1);
        RadioButton1->setChecked(true); // unchecks the other three
    }
    RenameMode = RenameMode::AsTyped;
    setCharCase(CharCase::Normal);
    // The label and the field both start from the same displayed form of the name.
    const QString shown = platform::displayName(m_name);
    Label1->setText(shown);
    LabeledEdit1->setText(shown);
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TRNameForm::RadioButton1Click()
{
    RenameMode = RenameMode::AsTyped;
    setCharCase(CharCase::Normal);
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TRNameForm::RadioButton2Click()
{
    RenameMode = RenameMode::Upper;
    setCharCase(CharCase::Upper);
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TRNameForm::RadioButton3Click()
{
    RenameMode = RenameMode::Lower;
    setCharCase(CharCase::Lower);
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TRNameForm::RadioButton4Click()
{
    // The mode is set before setText, so the textChanged handler sees Capitalize. The case is
    // Normal, so enforceCharCase leaves the capital alone.
    RenameMode = RenameMode::Capitalize;
    setCharCase(CharCase::Normal);
    LabeledEdit1->setText(CapitalizeFirst(LabeledEdit1->text()));
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TRNameForm::LabeledEdit1Change()
{
    // Upper and Lower are kept by enforceCharCase; AsTyped leaves the text as typed.
    if (RenameMode != RenameMode::Capitalize)
        return;
    const QString capitalized = CapitalizeFirst(LabeledEdit1->text());
    if (capitalized != LabeledEdit1->text()) {
        const QSignalBlocker block(LabeledEdit1);
        LabeledEdit1->setText(capitalized);
        // A replaced text puts the caret at the start, as setting a field's text does here
        // on every platform Quorix knows; the rule below then moves it on.
        LabeledEdit1->setCursorPosition(0);
    }
    // Example: in an empty field, typing "x" becomes "X" with the caret at 0, then 1, so the next
    // letter lands after the capital.
    if (LabeledEdit1->cursorPosition() == 0 && !LabeledEdit1->text().isEmpty())
        LabeledEdit1->setCursorPosition(1);
}

void TRNameForm::LabeledEdit1KeyPress(QChar& Key)
{
    // Clearing Key tells the caller the Enter was used; with an empty field Enter is swallowed and
    // nothing happens.
    if (Key == u'\r' && !LabeledEdit1->text().isEmpty()) {
        Key = QChar();
        Button1Click();
    }
}

void TRNameForm::Button1Click()
{
    // run reads NewName after the modal loop ends, so it must be set before accept.
    NewName = LabeledEdit1->text();
    accept();
}

void TRNameForm::setCharCase(CharCase charCase)
{
    m_charCase = charCase;
    enforceCharCase();
}

void TRNameForm::enforceCharCase()
{
    // Normal case covers AsTyped and Capitalize: the text is not rewritten here.
    if (m_charCase == CharCase::Normal)
        return;
    const QString text = LabeledEdit1->text();
    // Example: in Upper, typing "a" at the end of "AB" gives "ABa", which is rewritten to "ABA"
    // with the caret kept at 3.
    const QString cased =
        m_charCase == CharCase::Upper ? ToUpperHalfWidth(text) : ToLowerHalfWidth(text);
    if (cased == text)
        return;
    // One character for one: the caret stays where the typing left it.
    const int caret = LabeledEdit1->cursorPosition();
    const QSignalBlocker block(LabeledEdit1);
    LabeledEdit1->setText(cased);
    // The caret read before setText is put back, so typing goes on where it was.
    LabeledEdit1->setCursorPosition(caret);
}

bool TRNameForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LabeledEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter in the field are always consumed here, so they never reach the dialog's
        // own key handling or a button.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QChar typed(u'\r');
            LabeledEdit1KeyPress(typed);
            return true; // an empty field takes Enter and does nothing
        }
    }
    return QuorixDialog::eventFilter(watched, event);
}

void TRNameForm::keyPressEvent(QKeyEvent* event)
{
    // Only keys that renameDialogKey reports as not handled reach the base dialog.
    if (!ui::renameDialogKey(this, event))
        QuorixDialog::keyPressEvent(event);
}

} // namespace quorix
