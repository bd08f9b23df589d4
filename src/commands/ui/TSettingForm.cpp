/*
 * Editor-settings dialog: one tab holds a labelled field with the editor program's path and a
 * browse button, and two buttons below it close the dialog. setEditor stores the path and clears
 * any earlier save, and FormShow copies that path into the field each time the dialog is shown.
 * Saving copies the field into the saved value and accepts, while cancelling rejects and leaves
 * the saved value empty. A caller therefore reads savedEditor after the dialog has closed.
 */
#include "commands/ui/TSettingForm.h"

#include "base/DialogService.h"
#include "commands/CommandTexts.h"
#include "commands/ui/LabeledEdit.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace quorix {

namespace texts = command_texts;

TSettingForm::TSettingForm(QWidget* parent)
    : QuorixDialog(parent, texts::kEditorCaption, QSize(442, 138))
{
    setObjectName(QStringLiteral("SettingForm"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(10, 10, 420, 79);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, texts::kEditorPage);

    LabeledEdit1 = new LabeledEdit(TabSheet1, texts::kEditorLabel);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->place(10, 20, 350);
    Button1 = new QPushButton(texts::kEllipsis, TabSheet1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(375, 17, 25, 25);
    // No button becomes the default when it takes the focus, so Enter in the path field does not
    // press one.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Button5 = new QPushButton(texts::kSave, this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setGeometry(280, 102, 70, 25);
    Button5->setAutoDefault(false);
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Button6 = new QPushButton(texts::kCancel, this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setGeometry(360, 102, 70, 25);
    Button6->setAutoDefault(false);
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
}

void TSettingForm::setEditor(const QString& editApp)
{
    m_editApp = editApp;
    // Cleared here so that a save made during an earlier showing is not reported for this one.
    m_saved.reset();
}

void TSettingForm::FormShow()
{
    QuorixDialog::FormShow();
    LabeledEdit1->setText(m_editApp);
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TSettingForm::Button1Click()
{
    // The second entry lists every file: programs on Linux have no extension.
    const QString chosen = DialogService::instance().openFileName(
        texts::kEditorBrowseTitle, texts::kBrowseStart,
        {texts::kFilterPrograms + QStringLiteral("|*.EXE;*.BAT"),
         texts::kFilterAll + QStringLiteral("|*")});
    // A cancelled browse returns an empty name, and the path already typed is kept.
    if (!chosen.isEmpty())
        LabeledEdit1->setText(chosen);
}

void TSettingForm::Button5Click()
{
    m_saved = LabeledEdit1->text();
    done(QDialog::Accepted);
}

void TSettingForm::Button6Click()
{
    done(QDialog::Rejected);
}

void TSettingForm::keyPressEvent(QKeyEvent* event)
{
    // Only ｷｬﾝｾﾙ and the close box close the dialog without storing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QuorixDialog::keyPressEvent(event);
}

} // namespace quorix
