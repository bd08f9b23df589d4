#pragma once

#include "ui/QuorixDialog.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorix {

// What the copy and move commands hand to the dialog.
struct CopyDialogInput
{
    bool copy = true;   // copy (true) or move
    QString currentDir; // the shown folder, whose entries are copied or moved
    QStringList names;  // the entries (row captions), in list order
};

// Copy / move destination dialog: the entries to handle, the destination (typed, picked
// from the history "PATH.LST" or browsed) and its checks. OK hands a destination that
// exists (or was to be made and the user let it go on) and is not the shown folder to the
// command's action while the dialog is still open, then closes.
class TPlusCopyForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TPlusCopyForm(QWidget* parent);

    // What OK does with the checked destination (without a trailing "\") while the dialog
    // is still open, its OK button off: the command copies or moves the entries, reads the
    // list again and says how it went. The dialog closes after it.
    using CopyAction = std::function<void(const QString& destination)>;

    // Shows the dialog modally for input; copyTo runs when OK has passed its checks.
    void run(const CopyDialogInput& input, CopyAction copyTo);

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

    bool m_copy = true;
    QString m_currentDir;
    CopyAction m_copyTo;
};

} // namespace quorix
