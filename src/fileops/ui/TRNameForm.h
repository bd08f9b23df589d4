#pragma once

#include "fileops/RenameRules.h"
#include "ui/QuorixDialog.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorix {

// Rename of one entry: the new name, with optional case changes of what is typed.
class TRNameForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TRNameForm(QWidget* parent);

    // Shows the dialog modally for the entry of that present name (a row caption). The
    // field's text when the dialog was left with OK, nullopt otherwise.
    std::optional<QString> run(const QString& name);
    // The present name the next show presents (run sets it).
    void setName(const QString& name) { m_name = name; }

    quorix::RenameMode RenameMode = quorix::RenameMode::AsTyped; // the chosen radio button
    QString NewName; // the field's text when OK was pressed

    QLabel* Label1 = nullptr;             // the present name
    QLabel* LabeledEdit1Label = nullptr;  // 新しい名前を入力
    QLineEdit* LabeledEdit1 = nullptr;    // the new name
    QRadioButton* RadioButton1 = nullptr; // 名前を変更
    QRadioButton* RadioButton2 = nullptr; // 半角英文字を大文字に
    QRadioButton* RadioButton3 = nullptr; // 半角英文字を小文字に
    QRadioButton* RadioButton4 = nullptr; // 半角英文字の先頭のみ大文字に
    QPushButton* Button1 = nullptr;       // OK
    QPushButton* Button2 = nullptr;       // ｷｬﾝｾﾙ

    void FormShow() override;
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void LabeledEdit1Change();
    void LabeledEdit1KeyPress(QChar& Key);
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The field's letter case: its text is kept in that case, typed letters included.
    enum class CharCase { Normal, Upper, Lower };
    void setCharCase(CharCase charCase);
    void enforceCharCase();

    CharCase m_charCase = CharCase::Normal;
    QString m_name;
};

} // namespace quorix
