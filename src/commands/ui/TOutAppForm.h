#pragma once

#include "ui/QuorixDialog.h"

class QLabel;
class QPushButton;

namespace quorix {

class TForm1;

class LabeledEdit;

// Argument prompt of an external command: shows the command's name and template, proposes
// an argument and starts the program with the argument put into the template on OK.
class TOutAppForm : public QuorixDialog
{
    Q_OBJECT

public:
    // The main window whose fields this dialog still reads and writes.
    TForm1* Form1 = nullptr;

    explicit TOutAppForm(TForm1* form1);

    QLabel* Label1 = nullptr;            // the command's display name
    QLabel* Label2 = nullptr;            // "起動ｱﾌﾟﾘｹｰｼｮﾝ"
    QLabel* Label3 = nullptr;            // the template; read back on OK
    LabeledEdit* LabeledEdit1 = nullptr; // the argument, shown in its display form
    QString ProposedArgument;            // the argument proposed, as the path it is
    QPushButton* Button1 = nullptr;      // OK
    QPushButton* Button2 = nullptr;      // ｷｬﾝｾﾙ

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    // Enter in the argument field acts as OK.
    void LabeledEdit1KeyPress(QChar& Key);
};

} // namespace quorix
