#pragma once

#include "commands/ExternalCommand.h"
#include "ui/QuorixDialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quorix {

class LabeledEdit;

// External command settings: the 26 slots in a table, the selected one in three fields,
// stored into the slot at once with the store button. The slots it edits are handed in
// before it is shown and read back once it is closed, however it was closed.
class TAppopenForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TAppopenForm(QWidget* parent);

    // The slots the table shows from the next show on.
    void setSlots(const ExternalCommandSlots& shown);
    // The slots with every row stored since setSlots.
    const ExternalCommandSlots& commandSlots() const { return m_slots; }

    QFrame* Panel1 = nullptr;            // top part
    QFrame* Panel2 = nullptr;            // bottom part, holds the table
    QLabel* Label1 = nullptr;            // key text of the selected row, "Alt+A"
    LabeledEdit* LabeledEdit1 = nullptr; // 設定名: DisplayName
    QCheckBox* CheckBox1 = nullptr;      // 引数使用: ArgFlag
    LabeledEdit* LabeledEdit2 = nullptr; // ｺﾏﾝﾄﾞｱﾌﾟﾘｹｰｼｮﾝ: CommandLine
    QToolButton* BitBtn1 = nullptr;      // browse for the program
    QPushButton* Button1 = nullptr;      // 変更 / 追加: store
    QPushButton* Button2 = nullptr;      // 終了
    QLabel* Label2 = nullptr;            // placeholder help
    QTreeWidget* ListView1 = nullptr;    // the 26 slots

    void FormShow() override;
    void ListView1Click();
    void ListView1KeyDown();
    void ListView1KeyUp();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();

    // Index of the selected row; -1 when none is selected.
    int selectedRow() const;
    void selectRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadFieldsFromRow();
    void fitColumns();

    ExternalCommandSlots m_slots;
};

} // namespace quorix
