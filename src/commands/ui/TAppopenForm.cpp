/*
 * Runs the external command settings dialog over a private copy of the slots. The constructor lays
 * out the fields on the top panel and the four-column table on the bottom one. FormShow rebuilds
 * the table from m_slots, selects the first row and copies it into the fields. Key and
 * mouse-release events on the table are caught in eventFilter and reload the fields from whichever
 * row is then selected. The store button writes the fields back into m_slots and into that row,
 * and the caller takes the copy back through commandSlots.
 */
#include "commands/ui/TAppopenForm.h"

#include "base/DialogService.h"
#include "commands/CommandTexts.h"
#include "commands/ui/LabeledEdit.h"
#include "ui/Fonts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

namespace quorix {

namespace texts = command_texts;

namespace {

// Pixel widths of the key and argument-flag columns. In fitColumns, the name and command columns
// split whatever is left.
constexpr int kColumnKeyWidth = 70;
constexpr int kColumnFlagWidth = 60;

// A sunken frame at a fixed geometry, used for each half of the dialog.
QFrame* loweredPanel(QWidget* parent, const QRect& geometry, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f->setGeometry(geometry);
    return f;
}

} // namespace

TAppopenForm::TAppopenForm(QWidget* parent)
    : QuorixDialog(parent, texts::kSettingsCaption, QSize(494, 366))
{
    setObjectName(QStringLiteral("AppopenForm"));
    Panel1 = loweredPanel(this, QRect(0, 0, 494, 180), "Panel1");
    Panel2 = loweredPanel(this, QRect(0, 180, 494, 186), "Panel2");

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(10, 10, 120, 16);

    // place puts the label just above the given y, so y is where the field itself starts.
    LabeledEdit1 = new LabeledEdit(Panel1, texts::kNameLabel);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->place(10, 45, 407);

    CheckBox1 = new QCheckBox(texts::kUseArgument, Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(112, 70, 120, 18);

    LabeledEdit2 = new LabeledEdit(Panel1, texts::kCommandLabel);
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    LabeledEdit2->place(10, 92, 370);
    // Every edit is passed through storedCommandLine. When that changes the text, the new text is
    // set back with the cursor kept at its old index. Setting it fires textChanged again, which
    // returns at once if storedCommandLine now leaves the text as it is.
    connect(LabeledEdit2, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString stored = storedCommandLine(text);
        if (stored == text)
            return;
        // setText moves the cursor to the end, so the position is taken before it and restored
        // after it.
        const int cursor = LabeledEdit2->cursorPosition();
        LabeledEdit2->setText(stored);
        LabeledEdit2->setCursorPosition(cursor);
    });

    BitBtn1 = new QToolButton(Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(384, 88, 33, 25);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    BitBtn1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BitBtn1->setFocusPolicy(Qt::StrongFocus);
    // The picture has no text of its own; the button is read out under the field's label.
    BitBtn1->setAccessibleName(texts::kColumnCommand);
    connect(BitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });

    Button1 = new QPushButton(texts::kStoreButton, Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(424, 48, 65, 57);
    // Not auto-default, so focusing it never makes it the button that Enter presses.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Button2 = new QPushButton(texts::kCloseButton, Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(10, 144, 73, 25);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    Label2 = new QLabel(texts::kPlaceholderHelp, Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setFont(designFont(kGothic, 13));
    Label2->setGeometry(224, 120, 200, 57);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ListView1 = new QTreeWidget(Panel2);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // The table fills the panel inside its sunken frame.
    ListView1->setGeometry(Panel2->contentsRect());
    ListView1->setFont(designFont(kGothic, 12));
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels(
        {texts::kColumnKey, texts::kNameLabel, texts::kUseArgument, texts::kColumnCommand});
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns cannot be moved and the last one is not stretched, because fitColumns sets every
    // width itself.
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setStretchLastSection(false);
    // Both the table and its viewport are watched: key events arrive at the table, and mouse
    // releases arrive at the viewport.
    ListView1->installEventFilter(this);
    ListView1->viewport()->installEventFilter(this);
    fitColumns();

    // Tab goes from the table through the fields in the order they are filled, then to the store
    // and close buttons.
    setTabOrder(ListView1, LabeledEdit1);
    setTabOrder(LabeledEdit1, CheckBox1);
    setTabOrder(CheckBox1, LabeledEdit2);
    setTabOrder(LabeledEdit2, BitBtn1);
    setTabOrder(BitBtn1, Button1);
    setTabOrder(Button1, Button2);
}

void TAppopenForm::fitColumns()
{
    // "設定名" and "ｺﾏﾝﾄﾞｱﾌﾟﾘｹｰｼｮﾝ" share what the two fixed columns leave.
    QHeaderView* h = ListView1->header();
    // For example, a viewport 490 wide leaves 490 - 70 - 60 = 360, giving 180 to the name and 180
    // to the command. An odd rest such as 361 gives the spare pixel to the command column. A
    // viewport narrower than 130 gives both of them 0.
    const int rest = qMax(0, ListView1->viewport()->width() - kColumnKeyWidth - kColumnFlagWidth);
    h->resizeSection(0, kColumnKeyWidth);
    h->resizeSection(1, rest / 2);
    h->resizeSection(2, kColumnFlagWidth);
    h->resizeSection(3, rest - rest / 2);
}

void TAppopenForm::resizeEvent(QResizeEvent* event)
{
    // Widths are fitted again on each resize so the four columns keep filling the viewport.
    QuorixDialog::resizeEvent(event);
    fitColumns();
}

void TAppopenForm::setSlots(const ExternalCommandSlots& shown)
{
    // Only stored here; the table shows these slots from the next FormShow on.
    m_slots = shown;
}

void TAppopenForm::FormShow()
{
    // 1., 2. Placement; the window hid the panel before showing the dialog.
    QuorixDialog::FormShow();
    // 3. The table, rebuilt from the slots.
    ListView1->clear();
    // Row i gets the letter 'A' + i, so slot 0 is A and slot 25 is Z. The row index is also the
    // slot's index in m_slots.
    for (int i = 0; i < int(m_slots.size()); ++i) {
        const ExternalCommandSlot& slot = m_slots[size_t(i)];
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, texts::kKeyPrefix + QChar(char16_t(u'A' + i)));
        item->setText(1, slot.DisplayName);
        item->setText(2, storedArgFlag(slot));
        item->setText(3, slot.CommandLine);
    }
    // Adding rows may bring a vertical scroll bar that narrows the viewport, so the widths are
    // fitted again.
    fitColumns();
    // 4. The first row, focused, selected and in view.
    ListView1->setFocus(Qt::OtherFocusReason);
    // With no slots there is no row 0; selectRow then does nothing and no row is selected.
    selectRow(0);
    // 5. Its fields.
    loadFieldsFromRow();
    // 6. Fixed texts.
    Button1->setText(texts::kStoreButton);
    Label2->setText(texts::kPlaceholderHelp);
}

int TAppopenForm::selectedRow() const
{
    const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
    // In single selection mode at most one item is selected, so the first item gives the row.
    return items.isEmpty() ? -1 : ListView1->indexOfTopLevelItem(items.first());
}

void TAppopenForm::selectRow(int row)
{
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    if (!item)
        return;
    // Making the item current as well as selected keeps the keyboard position and selectedRow on
    // the same row.
    ListView1->setCurrentItem(item);
    item->setSelected(true);
    ListView1->scrollToItem(item);
}

void TAppopenForm::loadFieldsFromRow()
{
    // The check box is cleared first. With no selection it stays unchecked, while Label1 and both
    // edits keep their previous texts.
    CheckBox1->setChecked(false);
    const int row = selectedRow();
    if (row < 0)
        return;
    // The index is valid because FormShow built exactly one row per slot.
    const ExternalCommandSlot& slot = m_slots[size_t(row)];
    Label1->setText(ListView1->topLevelItem(row)->text(0));
    LabeledEdit1->setText(slot.DisplayName);
    CheckBox1->setChecked(slot.ArgFlag);
    LabeledEdit2->setText(slot.CommandLine);
}

void TAppopenForm::ListView1Click()
{
    loadFieldsFromRow();
}

void TAppopenForm::ListView1KeyDown()
{
    loadFieldsFromRow();
}

void TAppopenForm::ListView1KeyUp()
{
    loadFieldsFromRow();
}

bool TAppopenForm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the table handles the event. A key press therefore reloads from the
    // row selected before the key moved it, and the release reloads from the new row. A click has
    // selected its row by the time the button is released.
    if (watched == ListView1 && event->type() == QEvent::KeyPress)
        ListView1KeyDown();
    else if (watched == ListView1 && event->type() == QEvent::KeyRelease)
        ListView1KeyUp();
    else if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonRelease)
        ListView1Click();
    // Nothing is consumed here; every event goes on to the table.
    return QuorixDialog::eventFilter(watched, event);
}

void TAppopenForm::BitBtn1Click()
{
    // The row is remembered because the file dialog takes the focus; it is selected again
    // afterwards.
    const int row = selectedRow();
    // Programs on Linux have no extension: the dialog offers every file as well.
    const QString chosen = DialogService::instance().openFileName(
        texts::kCommandBrowseTitle, texts::kBrowseStart,
        {texts::kProgramFileName + u'|' + texts::kProgramFileName,
         texts::kFilterAll + QStringLiteral("|*")});
    // Cancelling leaves the command field as it was. A chosen path goes through the textChanged
    // handler like typed text.
    if (!chosen.isEmpty())
        LabeledEdit2->setText(chosen);
    ListView1->setFocus(Qt::OtherFocusReason);
    selectRow(row);
}

void TAppopenForm::Button1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return; // nothing to store into
    ExternalCommandSlot& slot = m_slots[size_t(row)];
    // The slot is replaced whole from the three fields, with the fourth member empty, and the
    // table row is updated to match. The change lives only in m_slots until the caller reads
    // commandSlots.
    slot = {LabeledEdit2->text(), CheckBox1->isChecked(), LabeledEdit1->text(), std::nullopt};
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    item->setText(1, slot.DisplayName);
    item->setText(2, storedArgFlag(slot));
    item->setText(3, slot.CommandLine);
}

void TAppopenForm::Button2Click()
{
    // Closing rejects, but the caller still reads back every row stored so far.
    done(QDialog::Rejected);
}

void TAppopenForm::keyPressEvent(QKeyEvent* event)
{
    // Only 終了 and the close box close the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        // Escape is accepted and dropped, so QDialog's handler never sees it and does not reject
        // the dialog.
        event->accept();
        return;
    }
    QuorixDialog::keyPressEvent(event);
}

} // namespace quorix
