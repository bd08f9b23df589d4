/*
 * Runs the argument prompt for an external command. setCommand fills in the name, the command line
 * template and a proposed argument before the dialog is shown, and FormShow puts the focus in the
 * argument field. OK builds the launch from the template and the argument, finds the program's
 * spelling on disk and starts it, closing the prompt only when the start succeeds. An event filter
 * routes Enter in the argument field through LabeledEdit1KeyPress so that it runs the same launch.
 */
#include "commands/ui/TOutAppForm.h"

#include "commands/CommandTexts.h"
#include "commands/ExternalCommand.h"
#include "commands/ProgramSpelling.h"
#include "commands/ui/LabeledEdit.h"
#include "navigation/ui/WaitedCalls.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quorix {

namespace texts = command_texts;

namespace {

// The argument field hands Enter to the prompt's handler before the field sees it.
class EnterFilter : public QObject
{
public:
    explicit EnterFilter(TOutAppForm* form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter)
            return false;
        // The key is passed by reference. The handler nulls it when it takes Enter, and a null key
        // means the event is consumed before the field sees it.
        QChar key(u'\r');
        m_form->LabeledEdit1KeyPress(key);
        return key.isNull();
    }

private:
    TOutAppForm* m_form;
};

} // namespace

TOutAppForm::TOutAppForm(QWidget* parent)
    : QuorixDialog(parent, texts::kPromptCaption, QSize(342, 173))
{
    setObjectName(QStringLiteral("OutAppForm"));
    Label1 = new QLabel(texts::kPromptDesignName, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 10, 310, 18);
    Label2 = new QLabel(texts::kPromptProgramLabel, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 34, 310, 18);
    Label3 = new QLabel(texts::kPromptDesignTemplate, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(24, 54, 302, 18);
    for (QLabel* l : {Label1, Label2, Label3})
        l->setTextFormat(Qt::PlainText);

    LabeledEdit1 = new LabeledEdit(this, texts::kPromptArgumentLabel);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->place(16, 100, 310);
    LabeledEdit1->installEventFilter(new EnterFilter(this));

    Button1 = new QPushButton(texts::kOk, this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(166, 136, 75, 25);
    Button2 = new QPushButton(texts::kCancel, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(251, 136, 75, 25);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    setTabOrder(LabeledEdit1, Button1);
    setTabOrder(Button1, Button2);
}

void TOutAppForm::setCommand(const QString& displayName, const QString& commandLine,
                             const QString& proposedArgument)
{
    LabeledEdit1->clear();
    // The proposed argument is kept as given while the field shows its display form;
    // argumentFromShown later receives both.
    m_proposedArgument = proposedArgument;
    LabeledEdit1->setText(platform::displayPath(proposedArgument));
    Label1->setText(displayName);
    Label3->setText(commandLine);
}

void TOutAppForm::FormShow()
{
    QuorixDialog::FormShow();
    LabeledEdit1->setFocus(Qt::OtherFocusReason);
}

void TOutAppForm::Button1Click()
{
    const PromptLaunch launch =
        promptLaunch(Label3->text(), argumentFromShown(LabeledEdit1->text(), m_proposedArgument));
    // Stored program paths are in upper case; the file on disk may not be.
    const QString stored = launch.program;
    const auto found = ui::waitForDisk(stored, [stored] { return existingFileSpelling(stored); });
    if (!found)
        return; // given up: the prompt stays as it was
    // An empty result means no file matched in any case, and the stored path is then tried as
    // written.
    const QString program = found->isEmpty() ? stored : *found;
    // If the start fails, the prompt stays open with its text.
    if (!shellOpenWaited(program, launch.arguments))
        return;
    done(QDialog::Accepted);
}

void TOutAppForm::Button2Click()
{
    done(QDialog::Rejected);
}

void TOutAppForm::LabeledEdit1KeyPress(QChar& Key)
{
    if (Key == u'\r') {
        // Nulling the key tells EnterFilter to consume the event.
        Key = QChar();
        Button1Click();
    }
}

} // namespace quorix
