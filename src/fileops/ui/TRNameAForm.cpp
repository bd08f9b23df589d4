/*
 * Builds a rename dialog with five radio buttons, one per rename mode, plus OK and Cancel. Each
 * button's toggled signal runs its click handler only when the button turns on, and that handler
 * sets RenameMode. FormShow resets the dialog to the first button and AsTyped on every show. run
 * shows it modally and hands back RenameMode only when the result is IDOK.
 */
#include "fileops/ui/TRNameAForm.h"

#include "base/DialogService.h"
#include "fileops/RenameTexts.h"
#include "fileops/ui/RenameDialogKeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace quorix {

namespace texts = rename_texts;

TRNameAForm::TRNameAForm(QWidget* parent)
    : QuorixDialog(parent, texts::kDialogCaption, QSize(372, 116))
{
    setObjectName(QStringLiteral("RNameAForm"));
    const QString captions[] = {texts::kModeRename, texts::kModeUpper, texts::kModeLower,
                                texts::kModeCapitalize, texts::kModeEach};
    QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                &RadioButton5};
    // Member-function pointers in the same order as captions and buttons, so index i ties one
    // caption, one field and one handler together.
    void (TRNameAForm::*clicks[])() = {
        &TRNameAForm::RadioButton1Click, &TRNameAForm::RadioButton2Click,
        &TRNameAForm::RadioButton3Click, &TRNameAForm::RadioButton4Click,
        &TRNameAForm::RadioButton5Click};
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Rows sit 20 pixels apart from y = 8, so the fifth starts at 88 and ends at 105, inside
        // the dialog's height of 116.
        radio->setGeometry(15, 8 + 20 * i, 260, 17);
        // Checked by a click or by the arrow keys: either way it is the mode.
        connect(radio, &QRadioButton::toggled, this, [this, click = clicks[i]](bool on) {
            // toggled also fires with false for the button being unchecked, so only the newly
            // checked button sets the mode.
            if (on)
                (this->*click)();
        });
        *buttons[i] = radio;
    }

    Button1 = new QPushButton(texts::kOk, this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(288, 16, 73, 25);
    Button2 = new QPushButton(texts::kCancel, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(288, 56, 73, 25);
    // With autoDefault off, a focused button does not become the default button that Enter
    // presses.
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<quorix::RenameMode> TRNameAForm::run()
{
    // Cancel, Escape and closing the window all give a result other than IDOK, and so nullopt.
    if (DialogService::instance().execModal(this, QStringLiteral("TRNameAForm")) != IDOK)
        return std::nullopt;
    return RenameMode;
}

void TRNameAForm::FormShow()
{
    QuorixDialog::FormShow();
    // If RadioButton1 is already checked, no toggled signal fires, so the mode is also set on the
    // next line.
    RadioButton1->setChecked(true); // unchecks the other four
    RenameMode = RenameMode::AsTyped;
    RadioButton1->setFocus(Qt::OtherFocusReason);
}

void TRNameAForm::keyPressEvent(QKeyEvent* event)
{
    // Only keys that renameDialogKey reports as not handled reach the base dialog.
    if (!ui::renameDialogKey(this, event))
        QuorixDialog::keyPressEvent(event);
}

} // namespace quorix
