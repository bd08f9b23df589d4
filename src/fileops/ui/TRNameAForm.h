#pragma once

#include "ui/QuorixDialog.h"

class QPushButton;
class QRadioButton;

namespace quorix {

// Rename of several entries: one mode for all of them (RenameMode 1 .. 5).
class TRNameAForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TRNameAForm(QWidget* parent);

    int RenameMode = 1;

    QRadioButton* RadioButton1 = nullptr; // 名前を変更
    QRadioButton* RadioButton2 = nullptr; // 半角英文字を大文字に
    QRadioButton* RadioButton3 = nullptr; // 半角英文字を小文字に
    QRadioButton* RadioButton4 = nullptr; // 半角英文字の先頭のみ大文字に
    QRadioButton* RadioButton5 = nullptr; // 個々に名前を変更
    QPushButton* Button1 = nullptr;       // OK
    QPushButton* Button2 = nullptr;       // ｷｬﾝｾﾙ

    void FormShow() override;
    void RadioButton1Click() { RenameMode = 1; }
    void RadioButton2Click() { RenameMode = 2; }
    void RadioButton3Click() { RenameMode = 3; }
    void RadioButton4Click() { RenameMode = 4; }
    void RadioButton5Click() { RenameMode = 5; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quorix
