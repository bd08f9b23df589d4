#include "find/ui/TFindForm.h"

#include "base/ApplicationTitle.h"
#include "base/DialogService.h"
#include "find/FindTexts.h"
#include "navigation/PathRules.h"
#include "settings/SettingsTexts.h"
#include "settings/ui/HistoryCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorix {

namespace texts = find_texts;

namespace {

constexpr QChar kEnter = QChar(13);
constexpr QChar kBackspace = QChar(8);

} // namespace

TFindForm::TFindForm(QWidget* parent) : QuorixDialog(parent, texts::kFilterCaption, QSize(270, 90))
{
    setObjectName(QStringLiteral("FindForm"));
    Label1 = new QLabel(texts::kFilterLabel, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 254, 14);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 25, 254, 22);
    // The list is the history: Enter never adds to it, and nothing is completed inline.
    settings::makeHistoryBox(ComboBox1);
    ComboBox1->setMaxVisibleItems(20);
    Label1->setBuddy(ComboBox1);
    Button1 = new QPushButton(texts::kOk, this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(106, 57, 75, 25);
    Button2 = new QPushButton(texts::kCancel, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(187, 57, 75, 25);

    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button2);
}

void TFindForm::FormShow()
{
    QuorixDialog::FormShow();
    Button1->setEnabled(false);
    settings::loadHistory(ComboBox1, settings::HistoryList::findName());
    ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TFindForm::ComboBox1Change()
{
    Button1->setEnabled(!ComboBox1->currentText().isEmpty());
}

void TFindForm::ComboBox1KeyPress(QChar& Key)
{
    if (Key == kEnter) {
        const bool run = !ComboBox1->currentText().isEmpty();
        Key = QChar(); // an empty box does nothing with Enter
        if (run)
            Button1Click();
        return;
    }
    if (Key != kBackspace && !IsCharAllowed(Key, texts::kFilterRefusedChars)) {
        Key = QChar();
        DialogService::instance().messageBox(texts::kFilterRefusedMessage, texts::kConfirmCaption,
                                             MB_OK | MB_ICONSTOP);
    }
}

void TFindForm::Button1Click()
{
    const QString text = ComboBox1->currentText();
    if (text.isEmpty())
        return;
    settings::pushHistory(ComboBox1, settings::HistoryList::findName());
    if (m_apply)
        m_apply(text);
    DialogService::instance().messageBox(texts::kFilterDone, texts::kDoneCaption,
                                         MB_OK | MB_ICONINFORMATION);
    accept();
}

void TFindForm::Button2Click()
{
    reject();
}

void TFindForm::done(int result)
{
    FormClose();
    QuorixDialog::done(result);
}

void TFindForm::FormClose()
{
    const settings::HistoryList history = settings::HistoryList::findName();
    const settings::FileWriteResult written = settings::saveHistory(ComboBox1, history);
    // The dialog closes all the same: the history of this run stays in the box and is
    // written again at the next close.
    if (!written.ok)
        DialogService::instance().messageBox(
            settings::texts::writeFailed().arg(history.nativePath(), written.errorText),
            applicationTitle(), MB_OK | MB_ICONSTOP);
}

void TFindForm::keyPressEvent(QKeyEvent* event)
{
    // Enter clicks a button only when the button has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        event->accept();
        return;
    }
    QuorixDialog::keyPressEvent(event);
}

bool TFindForm::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = ComboBox1->lineEdit();
    if (watched != ComboBox1 && watched != edit)
        return QuorixDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease)
        m_keyAtEdit = nullptr;
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key reaches the box, which passes it on to its edit field; one sent to the edit
    // field directly comes on to the box when the field ignores it. Either way it is
    // handled once.
    if (watched == ComboBox1 && m_keyAtEdit == event) {
        m_keyAtEdit = nullptr;
        return false;
    }
    auto* ke = static_cast<QKeyEvent*>(event);
    // Enter in the open drop-down list picks the entry: the list handles it.
    if (ComboBox1->view()->isVisible())
        return false;
    const QString text = ke->text();
    QChar typed;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        typed = kEnter;
    else if (text.size() == 1 && !ke->modifiers().testFlag(Qt::ControlModifier) &&
             !ke->modifiers().testFlag(Qt::AltModifier))
        typed = text.at(0);
    if (typed.isNull())
        return false;
    ComboBox1KeyPress(typed);
    const bool eaten = typed.isNull();
    m_keyAtEdit = watched == edit && !eaten ? event : nullptr;
    return eaten;
}

} // namespace quorix
