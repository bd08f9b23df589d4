#include "fileops/ui/TPlusCopyForm.h"

#include "base/ApplicationTitle.h"
#include "base/DialogService.h"
#include "fileops/EntryPaths.h"
#include "fileops/FileOpsTexts.h"
#include "navigation/BrowseForFolder.h"
#include "navigation/FolderSpelling.h"
#include "navigation/NavigationTexts.h"
#include "navigation/PathRules.h"
#include "navigation/ui/WaitedCalls.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "settings/SettingsTexts.h"
#include "settings/ui/HistoryCombo.h"
#include "ui/DiskWait.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>
#include <utility>

namespace quorix {

namespace texts = fileops_texts;

namespace {

// The dialog's client area and its controls, in pixels.
constexpr QSize kClientSize(242, 213);

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1StringView(name));
    button->setGeometry(geometry);
    // The dialog has no default button: Enter presses only the button that has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

settings::HistoryList destinationHistory()
{
    return settings::HistoryList::copyDestination();
}

} // namespace

TPlusCopyForm::TPlusCopyForm(QWidget* parent)
    : QuorixDialog(parent, texts::kCopyCaption, kClientSize)
{
    setObjectName(QStringLiteral("PlusCopyForm"));

    Label1 = new QLabel(texts::kListHeading, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 5, 242, 16);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(0, 24, 242, 129);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(ListBox1);

    Label2 = new QLabel(texts::kCopyLabel, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(0, 164, 40, 16);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The history changes only through the push of Button1Click, never by Enter itself,
    // and what is typed is what OK uses (no inline completion).
    settings::makeHistoryBox(ComboBox1);
    ComboBox1->setGeometry(40, 160, 175, 20);
    ComboBox1->setMaxVisibleItems(20);
    Label2->setBuddy(ComboBox1);

    Button3 = makeButton(this, "Button3", texts::kBrowse, QRect(220, 160, 20, 20));
    Button1 = makeButton(this, "Button1", texts::kOk, QRect(90, 185, 70, 25));
    Button2 = makeButton(this, "Button2", texts::kCancel, QRect(170, 185, 70, 25));

    setTabOrder(ListBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, ComboBox1);

    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
}

void TPlusCopyForm::run(const CopyDialogInput& input, CopyAction copyTo)
{
    m_copy = input.copy;
    m_currentDir = input.currentDir;
    m_copyTo = std::move(copyTo);
    setNames(input.names);
    DialogService::instance().execModal(this, QStringLiteral("TPlusCopyForm"));
    m_copyTo = nullptr;
}

void TPlusCopyForm::setNames(const QStringList& names)
{
    ListBox1->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(platform::displayName(name), ListBox1);
        item->setData(Qt::UserRole, name);
    }
}

QStringList TPlusCopyForm::names() const
{
    QStringList out;
    out.reserve(ListBox1->count());
    for (int i = 0; i < ListBox1->count(); ++i)
        out.append(ListBox1->item(i)->data(Qt::UserRole).toString());
    return out;
}

QPoint TPlusCopyForm::questionPosition() const
{
    return QPoint(x() + 50, y() + 50);
}

void TPlusCopyForm::FormShow()
{
    QuorixDialog::FormShow();
    Label1->setText(texts::kListHeading);
    if (m_copy) {
        setWindowTitle(texts::kCopyCaption);
        Label2->setText(texts::kCopyLabel);
    } else {
        setWindowTitle(texts::kMoveCaption);
        Label2->setText(texts::kMoveLabel);
    }
    Button1->setEnabled(false);
    // The history is read again at every show; without a file the entries of the last
    // show stay in the list.
    if (settings::loadHistory(ComboBox1, destinationHistory())) {
        if (ComboBox1->count() > 0) {
            Button1->setEnabled(true);
            ComboBox1->setEditText(ComboBox1->itemText(0));
        } else {
            ComboBox1->setEditText(QString());
        }
    } else {
        ComboBox1->setEditText(QString());
    }
    ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TPlusCopyForm::FormClose()
{
    // The writer replaces the file only once the new one is complete, so a failure leaves
    // the old history as it was; this show's entries stay in the list for the next show
    // unless a readable file replaces them then.
    const settings::HistoryList history = destinationHistory();
    const settings::FileWriteResult result = settings::saveHistory(ComboBox1, history);
    if (!result.ok)
        DialogService::instance().messageBox(
            settings::texts::writeFailed().arg(history.nativePath(), result.errorText),
            applicationTitle(), MB_OK | MB_ICONSTOP);
}

void TPlusCopyForm::done(int result)
{
    FormClose();
    QuorixDialog::done(result);
}

void TPlusCopyForm::ComboBox1Change()
{
    Button1->setEnabled(!ComboBox1->currentText().isEmpty());
}

void TPlusCopyForm::ComboBox1KeyPress(QChar& Key)
{
    if (Key == QChar(13) && !ComboBox1->currentText().isEmpty()) {
        Key = QChar();
        Button1Click();
        return;
    }
    if (Key == QChar(8) || IsCharAllowed(Key, navigation_texts::kPathRefusedChars))
        return;
    Key = QChar();
    DialogService::instance().messageBox(navigation_texts::kPathRefusedMessage,
                                         texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
}

void TPlusCopyForm::Button3Click()
{
    const std::optional<QString> chosen =
        browseForFolderWaited(navigation_texts::kBrowseTitlePrefix + m_currentDir, m_currentDir);
    if (!chosen)
        return; // given up while the start folder was checked
    ComboBox1->setEditText(*chosen);
    Button1->setEnabled(true);
    ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TPlusCopyForm::Button2Click()
{
    reject();
}

void TPlusCopyForm::Button1Click()
{
    DialogService& dialogs = DialogService::instance();
    // 1. Nothing to go on.
    if (ComboBox1->currentText().isEmpty()) {
        ComboBox1->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* focusBefore = focusWidget();
    const QString textBefore = ComboBox1->currentText();
    const QStringList historyBefore = settings::historyEntries(ComboBox1);
    Button1->setEnabled(false);
    // Esc while the disk is asked gives OK up: the dialog as it was before.
    const auto givenUp = [&] {
        settings::setHistoryEntries(ComboBox1, historyBefore);
        ComboBox1->setEditText(textBefore);
        Button1->setEnabled(true);
        if (focusBefore)
            focusBefore->setFocus(Qt::OtherFocusReason);
    };
    // 2. The history takes the destination before any check, so a refused one stays in it.
    settings::pushHistory(ComboBox1, destinationHistory());
    QString destination = fileops::destinationFolder(ComboBox1->currentText());
    // 3. A missing folder is made on request; a drive is never tested. Names on disk keep
    // their case, while the destination is compared with the shown folder regardless of
    // it: a folder that exists in another case is that folder, not one to make.
    std::optional<QString> existing = destination;
    if (!fileops::isDriveDestination(destination)) {
        const auto found = ui::waitForDisk(
            destination, [destination] { return existingFolderSpelling(destination); });
        existing = found ? std::optional<QString>(*found) : std::nullopt;
    }
    if (!existing) {
        givenUp();
        return;
    }
    if (!existing->isEmpty()) {
        destination = *existing;
    } else {
        const int answer =
            dialogs.warning(texts::kMissingFolder, questionPosition(), WarningButtons::YesNo);
        if (answer == IDYES) {
            if (!ui::waitForDisk(destination, [destination] { MakeFolderChain(destination); })) {
                givenUp();
                return;
            }
        } else if (answer == IDNO) {
            ComboBox1->setEditText(m_currentDir);
            ComboBox1->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Closed without an answer: go on; the operation reports what it cannot do.
    }
    // 4. Never into the folder shown.
    if (fileops::isShownFolder(destination, m_currentDir)) {
        dialogs.warning(m_currentDir + texts::kSameFolderTail, questionPosition(),
                        WarningButtons::YesOnly);
        ComboBox1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 5. The operation, its refresh and its message, with the dialog still up and its OK
    // off; then the dialog closes (and writes the history).
    if (m_copyTo)
        m_copyTo(destination);
    accept();
}

bool TPlusCopyForm::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = ComboBox1->lineEdit();
    if (watched != ComboBox1 && watched != edit)
        return QuorixDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        m_keyAtEdit = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key sent to the edit field that the field passes on reaches the box as well: one
    // key, one check.
    if (watched == edit) {
        m_keyAtEdit = event;
    } else if (m_keyAtEdit == event) {
        m_keyAtEdit = nullptr;
        return false;
    }
    auto* ke = static_cast<QKeyEvent*>(event);
    const QString text = ke->text();
    if (text.size() != 1 || ke->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return false;
    QChar key = text.at(0);
    ComboBox1KeyPress(key);
    return key.isNull();
}

void TPlusCopyForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // No cancel button: Esc does not close the dialog.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default button: Enter presses the button that has the focus, if any.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        event->accept();
        return;
    default:
        QuorixDialog::keyPressEvent(event);
    }
}

} // namespace quorix
