#pragma once

#include "ui/QuorixDialog.h"

#include <QStringList>

#include <optional>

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
// from the history "PATH.LST" or browsed) and its checks. OK gives back a destination that
// exists (or was to be made and the user let it go on) and is not the shown folder; the
// command then runs the one file operation.
class TPlusCopyForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TPlusCopyForm(QWidget* parent);

    // Shows the dialog modally for input. The destination folder confirmed with OK (without
    // a trailing "\"), or nullopt when the dialog was closed without one.
    std::optional<QString> run(const CopyDialogInput& input);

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
    std::optional<QString> m_destination; // set by OK once the checks have passed
};

} // namespace quorix
