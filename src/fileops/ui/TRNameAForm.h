#pragma once

#include "fileops/RenameRules.h"
#include "ui/QuorixDialog.h"

#include <optional>

class QPushButton;
class QRadioButton;

namespace quorix {

// Rename of several entries: one mode for all of them.
class TRNameAForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TRNameAForm(QWidget* parent);

    // Shows the dialog modally. The mode chosen when the dialog was left with OK, nullopt
    // otherwise.
    std::optional<quorix::RenameMode> run();

    quorix::RenameMode RenameMode = quorix::RenameMode::AsTyped; // the chosen radio button

    QRadioButton* RadioButton1 = nullptr; // 名前を変更
    QRadioButton* RadioButton2 = nullptr; // 半角英文字を大文字に
    QRadioButton* RadioButton3 = nullptr; // 半角英文字を小文字に
    QRadioButton* RadioButton4 = nullptr; // 半角英文字の先頭のみ大文字に
    QRadioButton* RadioButton5 = nullptr; // 個々に名前を変更
    QPushButton* Button1 = nullptr;       // OK
    QPushButton* Button2 = nullptr;       // ｷｬﾝｾﾙ

    void FormShow() override;
    void RadioButton1Click() { RenameMode = RenameMode::AsTyped; }
    void RadioButton2Click() { RenameMode = RenameMode::Upper; }
    void RadioButton3Click() { RenameMode = RenameMode::Lower; }
    void RadioButton4Click() { RenameMode = RenameMode::Capitalize; }
    void RadioButton5Click() { RenameMode = RenameMode::Each; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quorix
