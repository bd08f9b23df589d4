/*
 * File information dialog: it shows one folder entry's name, picture, type, location, size,
 * attribute check boxes and six date and time fields, and writes the user's edits through an
 * action the caller supplies. run stores the input and that action, shows the dialog modally, and
 * drops the action afterwards. FormShow fills every control from the entry that was read before
 * showing, so nothing is read from disk here. Key presses in the six fields reach Edit1KeyPress
 * through the event filter, which tells the fields apart by a stored number. Button1 checks the
 * fields, builds the change and calls the action, and closes the dialog only when the action does
 * not refuse.
 */
#include "fileinfo/ui/TFileInfoForm.h"

#include "base/DialogService.h"
#include "fileinfo/DateFields.h"
#include "fileinfo/EntryInfo.h"
#include "fileinfo/FileInfoTexts.h"
#include "fileinfo/SizeLine.h"
#include "listing/FileMask.h"
#include "listing/FileTypeName.h"
#include "listing/FolderListing.h"
#include "listing/RowColourRule.h"
#include "navigation/PathRules.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "ui/ErrorDisplay.h"
#include "ui/MainImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <stdexcept>
#include <utility>

namespace quorix {

namespace texts = fileinfo_texts;

namespace {

// Character codes for Enter and Backspace, as the event filter hands them to Edit1KeyPress.
constexpr QChar kEnter = QChar(13);
constexpr QChar kBackspace = QChar(8);
constexpr int kIconSize = kLargeIconPixels;
// Dynamic property that holds each date edit's DateField number; the event filter uses its
// presence to tell these edits from other watched objects.
const char* const kFieldProperty = "quorixField";

// A theme picture by its freedesktop name or its symbolic variant; null when the theme
// has neither.
QIcon themed(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    if (QIcon::hasThemeIcon(name + u"-symbolic"))
        return QIcon::fromTheme(name + u"-symbolic");
    return {};
}

// The picture of a program without an icon of its own: the program's application icon.
QIcon applicationIcon()
{
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = themed(QStringLiteral("application-x-executable"));
    return icon.isNull() ? drawnImage(kNoIconImage) : icon;
}

// The picture at the large icon's size; a smaller one is scaled up.
QPixmap largePicture(const QIcon& icon)
{
    QPixmap pm = icon.pixmap(kIconSize, kIconSize);
    // Only a picture smaller than the requested size in both directions is scaled up, and it keeps
    // its aspect ratio.
    if (pm.width() < kIconSize && pm.height() < kIconSize)
        pm = pm.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pm;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    // A width of 0 sizes the label to its text; a given width fixes the label's width, while its
    // height follows the font.
    if (w > 0)
        label->resize(w, label->sizeHint().height());
    else
        label->adjustSize();
    return label;
}

QFrame* makeBevel(QWidget* parent, const char* name, int x, int y)
{
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(x, y, 380, 2);
    return bevel;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, 97, 17);
    return box;
}

} // namespace

TFileInfoForm::TFileInfoForm(QWidget* parent)
    : QuorixDialog(parent, texts::kCaption, QSize(392, 273))
{
    setObjectName(QStringLiteral("FileInfoForm"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 10, kIconSize, kIconSize);
    Label1 = makeLabel(this, "Label1", {}, 100, 10, 282);
    Bevel1 = makeBevel(this, "Bevel1", 5, 50);
    Label2 = makeLabel(this, "Label2", {}, 10, 60, 372);
    Label3 = makeLabel(this, "Label3", {}, 10, 80, 372);
    Label4 = makeLabel(this, "Label4", {}, 10, 100, 372);
    Bevel2 = makeBevel(this, "Bevel2", 8, 120);
    Label5 = makeLabel(this, "Label5", texts::kAttributes, 10, 135);
    CheckBox1 = makeCheckBox(this, "CheckBox1", texts::kReadOnly, 100, 135);
    CheckBox2 = makeCheckBox(this, "CheckBox2", texts::kArchive, 100, 160);
    CheckBox3 = makeCheckBox(this, "CheckBox3", texts::kHidden, 200, 135);
    CheckBox4 = makeCheckBox(this, "CheckBox4", texts::kSystem, 200, 160);
    Bevel3 = makeBevel(this, "Bevel3", 5, 190);
    Label6 = makeLabel(this, "Label6", texts::kDateTime, 10, 205);

    const struct
    {
        QLineEdit** edit;
        const char* name;
        int x, y, width, maxLength;
    } edits[] = {
        {&Edit1, "Edit1", 85, 205, 35, 4},  {&Edit2, "Edit2", 140, 205, 20, 2},
        {&Edit3, "Edit3", 180, 205, 20, 2}, {&Edit4, "Edit4", 100, 240, 20, 0},
        {&Edit5, "Edit5", 140, 240, 20, 0}, {&Edit6, "Edit6", 180, 240, 20, 0},
    };
    // Digits only, typed or pasted.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // field counts up in the table's order, so Edit1 to Edit6 carry YearField to SecondField.
    int field = YearField;
    for (const auto& e : edits) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(e.name));
        edit->setGeometry(e.x, e.y, e.width, 20);
        // A maxLength of 0 leaves the edit's default maximum, so only the year, month and day
        // fields are limited.
        if (e.maxLength > 0)
            edit->setMaxLength(e.maxLength);
        // One validator, owned by the dialog, is shared by all six edits.
        edit->setValidator(digits);
        edit->setTextMargins(0, 0, 0, 0);
        edit->setProperty(kFieldProperty, field++);
        // The dialog filters each edit's events, so eventFilter sees a key press before the edit
        // does.
        edit->installEventFilter(this);
        // Any change of text enables the apply button, including the texts FormShow sets.
        connect(edit, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
        *e.edit = edit;
    }
    Label7 = makeLabel(this, "Label7", texts::kDateSeparator, 128, 210);
    Label8 = makeLabel(this, "Label8", texts::kDateSeparator, 165, 210);
    Label9 = makeLabel(this, "Label9", texts::kTimeSeparator, 128, 245);
    Label10 = makeLabel(this, "Label10", texts::kTimeSeparator, 165, 245);

    Button1 = new QPushButton(texts::kApply, this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(250, 240, 60, 25);
    Button2 = new QPushButton(texts::kClose, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(320, 240, 60, 25);

    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(box, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // The tab order starts at the close button, which also gets the focus when the dialog is
    // shown, and ends at the apply button.
    const QWidget* chain[] = {Button2, CheckBox1, CheckBox2, CheckBox3, CheckBox4, Edit1,
                              Edit2,   Edit3,     Edit4,     Edit5,     Edit6,     Button1};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(const_cast<QWidget*>(chain[i]), const_cast<QWidget*>(chain[i + 1]));
}

void TFileInfoForm::run(const FileInfoInput& input, ApplyAction apply)
{
    setInput(input);
    m_apply = std::move(apply);
    DialogService::instance().execModal(this, QStringLiteral("TFileInfoForm"));
    // The action is cleared once the dialog closes, so a later Button1Click without run only
    // closes the dialog.
    m_apply = nullptr;
}

void TFileInfoForm::FormShow()
{
    QuorixDialog::FormShow();
    Label1->setText(platform::displayName(m_input.name));
    const EntryInfo& entry = m_input.shown.entry;
    // An entry that is gone is shown as a file, with its size line and date fields left empty.
    if (entry.found && entry.isFolder)
        showFolder(entry);
    else
        showFile(entry);
    // This comes after the controls are filled, because filling them fires the text and toggle
    // signals that enable the button; the apply button therefore starts disabled until the user
    // changes something.
    Button1->setEnabled(false);
    Button2->setFocus(Qt::OtherFocusReason);
}

void TFileInfoForm::showFolder(const EntryInfo& entry)
{
    // The Windows build takes icon 3 of "\Shell32.DLL" in the system folder; here the icon
    // theme's folder picture stands for it.
    QIcon icon = themed(QStringLiteral("folder"));
    if (icon.isNull())
        icon = drawnImage(kFolderImage);
    Image1->setPixmap(largePicture(icon));
    Label2->setText(texts::kFolderTypeLine);
    Label3->setText(texts::kLocationPrefix + platform::displayPath(m_input.folder));
    Label4->setText(texts::kFolderSizeLine);
    showAttributesAndTime(entry, true);
}

void TFileInfoForm::showFile(const EntryInfo& entry)
{
    const QString extension = extensionKey(m_input.name);
    QIcon icon;
    QString type;
    if (extension == u".EXE") {
        const std::optional<QByteArray>& ico = m_input.shown.programIcon;
        // The icon bytes read beforehand are decoded as ICO. A missing or undecodable icon falls
        // back to the application icon and to a different type text.
        const QImage image = ico ? QImage::fromData(*ico, "ICO") : QImage();
        if (!image.isNull()) {
            icon = QIcon(QPixmap::fromImage(
                image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            type = programTypeText();
        } else {
            icon = applicationIcon();
            type = programWithoutIconText();
        }
    } else {
        // By the extension alone, without opening the file; a type without a picture gets
        // the generated name, as in the list.
        QString iconName, genericIconName;
        type = mimeTypeName(extension, &iconName, &genericIconName);
        icon = themed(iconName);
        if (icon.isNull())
            icon = themed(genericIconName);
        // A missing type name or a missing picture replaces both: ".XYZ" becomes "XYZ" plus
        // generatedTypeSuffix(), with the caller's no-icon picture or the drawn one.
        if (type.isEmpty() || icon.isNull()) {
            type = extension.mid(1) + generatedTypeSuffix();
            icon = m_input.noIconImage;
            if (icon.isNull())
                icon = drawnImage(kNoIconImage);
        }
    }
    Image1->setPixmap(largePicture(icon));
    Label2->setText(texts::kTypePrefix + type);
    Label3->setText(texts::kLocationPrefix + platform::displayPath(m_input.folder));
    // An entry that is gone gets an empty size line instead of a size of 0.
    Label4->setText(entry.found ? sizeLineText(entry.size) : QString());
    showAttributesAndTime(entry, false);
}

void TFileInfoForm::showAttributesAndTime(const EntryInfo& entry, bool folder)
{
    // All boxes are cleared first, so a box ticked during an earlier showing does not stay on.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        box->setChecked(false);
    if (entry.attributes & platform::FA_READONLY)
        CheckBox1->setChecked(true);
    if (entry.attributes & platform::FA_ARCHIVE)
        CheckBox2->setChecked(true);
    if (entry.attributes & platform::FA_HIDDEN)
        CheckBox3->setChecked(true);
    if (entry.attributes & platform::FA_SYSTEM)
        CheckBox4->setChecked(true);
    // A time that is not known (or an entry that has gone) leaves the fields empty.
    DateFieldTexts texts;
    if (entry.found && entry.lastWrite.isValid())
        texts = fieldTextsOf(folder ? shownFolderTime(entry.lastWrite)
                                    : shownFileTime(entry.lastWrite));
    const std::array<QLineEdit*, 6> fields = dateFields();
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(texts[i]);
}

void TFileInfoForm::CheckBox1Click()
{
    Button1->setEnabled(true);
}

void TFileInfoForm::Edit1Change()
{
    Button1->setEnabled(true);
}

void TFileInfoForm::Edit1KeyPress(int field, QChar& Key)
{
    const std::array<QLineEdit*, 6> fields = dateFields();
    // Numbers outside the six fields are ignored, and the key is left as it is.
    if (field < YearField || field > SecondField)
        return;
    QLineEdit* edit = fields[size_t(field - 1)];
    // Enter in a non-empty field is consumed, and that field's range is checked before the focus
    // moves on.
    if (Key == kEnter && !edit->text().isEmpty()) {
        Key = QChar();
        const QString message = fieldRangeMessage(field, edit->text());
        if (!message.isEmpty()) {
            edit->setFocus(Qt::OtherFocusReason);
            DialogService::instance().messageBox(message, texts::kConfirmCaption,
                                                 MB_OK | MB_ICONSTOP);
            return;
        }
        // Example: Enter in the day field (3) moves to fields[3], the hour field. From the second
        // field, it goes to the apply button when that is enabled, otherwise to the close button.
        QWidget* next = field < SecondField    ? fields[size_t(field)]
                        : Button1->isEnabled() ? static_cast<QWidget*>(Button1)
                                               : Button2;
        next->setFocus(Qt::TabFocusReason);
        return;
    }
    // Any other key is cleared unless it is a digit or Backspace, and this includes Enter in an
    // empty field; a cleared key never reaches the edit.
    if (Key != kBackspace && !IsCharInSet(Key, texts::kDigits))
        Key = QChar();
}

quint32 TFileInfoForm::tickedAttributes() const
{
    quint32 bits = 0;
    // CheckBox1 to CheckBox4 map to read-only, archive, hidden and system, as in
    // showAttributesAndTime; the different order of the checks does not change the bits.
    if (CheckBox1->isChecked())
        bits |= platform::FA_READONLY;
    if (CheckBox3->isChecked())
        bits |= platform::FA_HIDDEN;
    if (CheckBox2->isChecked())
        bits |= platform::FA_ARCHIVE;
    if (CheckBox4->isChecked())
        bits |= platform::FA_SYSTEM;
    return bits;
}

void TFileInfoForm::Button1Click()
{
    const std::array<QLineEdit*, 6> fields = dateFields();
    DateFieldTexts values;
    for (size_t i = 0; i < fields.size(); ++i)
        values[i] = fields[i]->text();
    // The range check comes first, so the message names the first bad field and the focus goes to
    // it; for example, a month of 13 focuses Edit2.
    if (const int bad = firstFieldOutOfRange(values)) {
        QLineEdit* edit = fields[size_t(bad - 1)];
        edit->setFocus(Qt::OtherFocusReason);
        DialogService::instance().messageBox(fieldRangeMessage(bad, edit->text()),
                                             texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    const CombinedDateTime combined = combineFields(values);
    // Fields that are in range can still name no day, such as month 4 with day 31, or be empty;
    // the message then quotes the combined text.
    if (!combined.valid) {
        showEscapedError(std::runtime_error(
            QString(texts::kNotADate).replace(QStringLiteral("%s"), combined.text).toStdString()));
        return;
    }
    // The write, its messages and the refresh, with the dialog still up; given up, the
    // dialog stays as it was.
    const FileInfoChange change{tickedAttributes(), dosWriteTime(combined.date, combined.time)};
    // When the action returns false, the dialog stays open with the user's edits.
    if (m_apply && !m_apply(change))
        return;
    accept();
}

void TFileInfoForm::Button2Click()
{
    reject();
}

void TFileInfoForm::keyPressEvent(QKeyEvent* event)
{
    // Enter clicks a button only when the button has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        event->accept();
        return;
    }
    QuorixDialog::keyPressEvent(event);
}

bool TFileInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant field = watched->property(kFieldProperty);
    // Anything other than a key press on a date field goes to the base filter.
    if (event->type() != QEvent::KeyPress || !field.isValid())
        return QuorixDialog::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const QString text = ke->text();
    QChar typed;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        typed = kEnter;
    else if (text.size() == 1 && !ke->modifiers().testFlag(Qt::ControlModifier) &&
             !ke->modifiers().testFlag(Qt::AltModifier) && text.at(0).isPrint())
        typed = text.at(0);
    else if (ke->key() == Qt::Key_Backspace)
        typed = kBackspace;
    // Keys with no character, such as the arrows or Tab, reach the edit unchanged.
    if (typed.isNull())
        return false;
    Edit1KeyPress(field.toInt(), typed);
    // The key is eaten when Edit1KeyPress cleared it. A digit or Backspace left as it is returns
    // false, so the edit handles it.
    return typed.isNull();
}

} // namespace quorix
