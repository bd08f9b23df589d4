#pragma once

#include "listing/SortDirection.h"
#include "ui/QuorixDialog.h"

#include <QGroupBox>

#include <optional>

class QButtonGroup;
class QPushButton;

namespace quorix {

// A group of radio buttons with one selected item, or none (ItemIndex -1).
class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns);

    QButtonGroup* buttons() const { return m_buttons; }
    int itemIndex() const;
    void setItemIndex(int index); // -1 selects none
    // Gives the focus to the selected item, or to the first when none is selected.
    void focusItem();

private:
    QButtonGroup* m_buttons;
};

// The sort key (a FileSort letter) and the direction.
struct SortChoice
{
    QString fileSort;
    SortDirection direction = SortDirection::Ascending;
};

// Sort order dialog: shows a sort, and gives back the one chosen on OK.
class TSortForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TSortForm(QWidget* parent);

    // The sort shown from the next show on; forgets an earlier choice.
    void setSort(const SortChoice& sort);
    // The sort chosen with OK since setSort; nothing when the dialog was cancelled.
    const std::optional<SortChoice>& chosenSort() const { return m_chosen; }

    RadioGroup* RadioGroup1 = nullptr; // key: 名前 ｻｲｽﾞ 種類 日付 属性
    RadioGroup* RadioGroup2 = nullptr; // direction: 降順 昇順
    QPushButton* Button1 = nullptr;    // ＯＫ
    QPushButton* Button2 = nullptr;    // ｷｬﾝｾﾙ

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void RadioGroup1Click();
    void RadioGroup2Click();

private:
    SortChoice m_sort;
    std::optional<SortChoice> m_chosen;
};

} // namespace quorix
