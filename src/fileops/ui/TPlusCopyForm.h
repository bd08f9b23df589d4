#pragma once

#include "ui/QuorixDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorix {

class TForm1;

// Copy / move destination dialog: the entries to handle, the destination (typed, picked
// from the history "PATH.LST" or browsed) and the checks before the one file operation.
// Copy or move is chosen by Form1->CopyMode before the dialog is shown.
class TPlusCopyForm : public QuorixDialog
{
    Q_OBJECT

public:
    // The main window whose fields this dialog still reads and writes.
    TForm1* Form1 = nullptr;

    explicit TPlusCopyForm(TForm1* form1);

    QListWidget* ListBox1 = nullptr; // the entries, in list order
    QComboBox* ComboBox1 = nullptr;  // destination and its history
    QPushButton* Button1 = nullptr;  // ＯＫ
    QPushButton* Button2 = nullptr;  // ｷｬﾝｾﾙ
    QPushButton* Button3 = nullptr;  // ... (browse)
    QLabel* Label1 = nullptr;        // heading of the list
    QLabel* Label2 = nullptr;        // label of the destination box

    // Fills ListBox1 with the entries' names (row captions); each shows its readable form.
    void setNames(const QStringList& names);
    // The names of ListBox1, in order.
    QStringList names() const;

    void FormShow() override;
    void FormClose();
    void ComboBox1Change();
    void ComboBox1KeyPress(QChar& Key);
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Positioned questions sit 50 pixels right of and below the dialog's corner.
    QPoint questionPosition() const;
    const QEvent* m_keyAtEdit = nullptr; // a key press already seen at the edit field
};

} // namespace quorix
