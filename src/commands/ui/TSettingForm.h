#pragma once

#include "ui/QuorixDialog.h"

class QPushButton;
class QTabWidget;
class QWidget;

namespace quorix {

class TForm1;

class LabeledEdit;

// Editor settings: the editor program's path, stored into EditApp with "保存".
class TSettingForm : public QuorixDialog
{
    Q_OBJECT

public:
    // The main window whose fields this dialog still reads and writes.
    TForm1* Form1 = nullptr;

    explicit TSettingForm(TForm1* form1);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;        // "編集ｱﾌﾟﾘｹｰｼｮﾝ"
    LabeledEdit* LabeledEdit1 = nullptr; // ｴﾃﾞｨﾀｿﾌﾄ: the editor path
    QPushButton* Button1 = nullptr;      // "..."
    QPushButton* Button5 = nullptr;      // 保存
    QPushButton* Button6 = nullptr;      // ｷｬﾝｾﾙ

    void FormShow() override;
    void Button1Click();
    void Button5Click();
    void Button6Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quorix
