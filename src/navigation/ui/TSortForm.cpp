#include "navigation/ui/TSortForm.h"

#include "listing/SortCompare.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace quorix {

namespace {

// The items of the direction group, in item order: 降順, 昇順.
constexpr SortDirection kDirections[] = {SortDirection::Descending, SortDirection::Ascending};

int itemOfLetter(const QString& letters, const QString& value)
{
    return value.size() == 1 ? int(letters.indexOf(value.at(0))) : -1;
}

} // namespace

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                       int columns)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    // Narrow margins and gaps: the direction group holds its two items side by side in
    // 112 pixels, and the style's default gap would cut their texts off.
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = m_buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // Unchecking the checked button of an exclusive group needs the group open briefly.
    m_buttons->setExclusive(false);
    for (QAbstractButton* b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

void RadioGroup::focusItem()
{
    QAbstractButton* b = m_buttons->checkedButton();
    if (!b)
        b = m_buttons->button(0);
    if (b)
        b->setFocus(Qt::OtherFocusReason);
}

TSortForm::TSortForm(QWidget* parent)
    : QuorixDialog(parent, QStringLiteral("ソートタイプ"), QSize(240, 170))
{
    setObjectName(QStringLiteral("SortForm"));
    RadioGroup1 =
        new RadioGroup(this, QStringLiteral("ソート種類"),
                       {QStringLiteral("名前"), QStringLiteral("ｻｲｽﾞ"), QStringLiteral("種類"),
                        QStringLiteral("日付"), QStringLiteral("属性")},
                       1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(8, 4, 104, 158);
    RadioGroup2 = new RadioGroup(this, QStringLiteral("ソート向き"),
                                 {QStringLiteral("降順"), QStringLiteral("昇順")}, 2);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setGeometry(120, 4, 112, 56);

    Button1 = new QPushButton(QStringLiteral("ＯＫ"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(120, 98, 112, 26);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(120, 132, 112, 26);

    // An item chosen by click or arrow key moves the focus on, so arrow, arrow, Enter is
    // the whole dialog from the keyboard.
    // Queued: an arrow key moves the focus to the item it selects after the click, and the
    // focus must move on from there.
    connect(
        RadioGroup1->buttons(), &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); },
        Qt::QueuedConnection);
    connect(
        RadioGroup2->buttons(), &QButtonGroup::idClicked, this, [this] { RadioGroup2Click(); },
        Qt::QueuedConnection);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    setTabOrder(RadioGroup1, RadioGroup2);
    setTabOrder(RadioGroup2, Button1);
    setTabOrder(Button1, Button2);
}

void TSortForm::setSort(const SortChoice& sort)
{
    m_sort = sort;
    m_chosen.reset();
}

void TSortForm::FormShow()
{
    QuorixDialog::FormShow();
    // A letter outside the items selects nothing, so OK keeps that setting.
    RadioGroup1->setItemIndex(itemOfLetter(sortLetters(), m_sort.fileSort));
    RadioGroup2->setItemIndex(m_sort.direction == SortDirection::Descending ? 0 : 1);
    RadioGroup1->focusItem();
}

void TSortForm::RadioGroup1Click()
{
    RadioGroup2->focusItem();
}

void TSortForm::RadioGroup2Click()
{
    Button1->setFocus(Qt::OtherFocusReason);
}

void TSortForm::Button1Click()
{
    // A group with nothing selected keeps its part of the sort shown.
    SortChoice chosen = m_sort;
    const int key = RadioGroup1->itemIndex();
    if (key >= 0)
        chosen.fileSort = sortLetters().at(key);
    const int direction = RadioGroup2->itemIndex();
    if (direction >= 0)
        chosen.direction = kDirections[direction];
    m_chosen = chosen;
    accept();
}

void TSortForm::Button2Click()
{
    reject();
}

} // namespace quorix
