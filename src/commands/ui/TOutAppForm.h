#pragma once

#include "ui/QuorixDialog.h"

class QLabel;
class QPushButton;

namespace quorix {

class LabeledEdit;

// Argument prompt of an external command: shows the command's name and template, proposes
// an argument and starts the program with the argument put into the template on OK. It is
// accepted once the program was started.
class TOutAppForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TOutAppForm(QWidget* parent);

    // The command the prompt asks for, and the argument it proposes (the path it is).
    void setCommand(const QString& displayName, const QString& commandLine,
                    const QString& proposedArgument);

    QLabel* Label1 = nullptr;            // the command's display name
    QLabel* Label2 = nullptr;            // "起動ｱﾌﾟﾘｹｰｼｮﾝ"
    QLabel* Label3 = nullptr;            // the template; read back on OK
    LabeledEdit* LabeledEdit1 = nullptr; // the argument, shown in its display form
    QPushButton* Button1 = nullptr;      // OK
    QPushButton* Button2 = nullptr;      // ｷｬﾝｾﾙ

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    // Enter in the argument field acts as OK.
    void LabeledEdit1KeyPress(QChar& Key);

private:
    QString m_proposedArgument;
};

} // namespace quorix
