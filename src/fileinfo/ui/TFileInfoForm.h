#pragma once

#include "fileinfo/EntryInfo.h"
#include "ui/QuorixDialog.h"

#include <QDateTime>
#include <QIcon>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorix {

// What the file information dialog shows.
struct FileInfoInput
{
    QString folder;    // the shown folder
    QString name;      // the entry's name in it (its row caption)
    ShownEntry shown;  // what the command read of the entry before the show
    QIcon noIconImage; // the picture of a file type that has none of its own
};

// What 更新 chose: written to the entry by the command's action, the time first.
struct FileInfoChange
{
    quint32 attributes = 0;             // read-only, hidden, system and archive bits ticked
    std::optional<QDateTime> writeTime; // the last-write time; none: one the entry keeps
};

// File information: the icon, name, type, folder and size of one entry of the shown
// folder; its four classic attributes and its last-write time can be changed, and 更新 hands
// them to the command's action while the dialog is still open.
class TFileInfoForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TFileInfoForm(QWidget* parent);

    // What 更新 does with the checked change while the dialog is still open: the command
    // writes it, reports what failed and reads the list again. False when the write was
    // given up: the dialog then stays as it was; otherwise it closes.
    using ApplyAction = std::function<bool(const FileInfoChange& change)>;

    // Shows the dialog modally for input; apply runs when 更新 has passed its checks.
    void run(const FileInfoInput& input, ApplyAction apply);

    QLabel* Image1 = nullptr; // the entry's large icon
    QLabel* Label1 = nullptr; // the entry's name
    QFrame* Bevel1 = nullptr;
    QLabel* Label2 = nullptr; // type line
    QLabel* Label3 = nullptr; // location line
    QLabel* Label4 = nullptr; // size line
    QFrame* Bevel2 = nullptr;
    QLabel* Label5 = nullptr;       // "属性 :"
    QCheckBox* CheckBox1 = nullptr; // read-only
    QCheckBox* CheckBox2 = nullptr; // archive
    QCheckBox* CheckBox3 = nullptr; // hidden
    QCheckBox* CheckBox4 = nullptr; // system
    QFrame* Bevel3 = nullptr;
    QLabel* Label6 = nullptr;   // "日付・時刻"
    QLineEdit* Edit1 = nullptr; // year
    QLabel* Label7 = nullptr;
    QLineEdit* Edit2 = nullptr; // month
    QLabel* Label8 = nullptr;
    QLineEdit* Edit3 = nullptr; // day
    QLineEdit* Edit4 = nullptr; // hour
    QLabel* Label9 = nullptr;
    QLineEdit* Edit5 = nullptr; // minute
    QLabel* Label10 = nullptr;
    QLineEdit* Edit6 = nullptr;     // second
    QPushButton* Button1 = nullptr; // 更新
    QPushButton* Button2 = nullptr; // 終了

    // What the next show presents (run sets it).
    void setInput(const FileInfoInput& input) { m_input = input; }

    void FormShow() override;
    void CheckBox1Click(); // all four check boxes
    void Edit1Change();    // all six date and time fields
    // All six fields; field is the number of the field (1 year .. 6 second). Key is the
    // typed character; set to QChar() to drop it.
    void Edit1KeyPress(int field, QChar& Key);
    void Button1Click();
    void Button2Click();

    // The six fields in order, year first.
    std::array<QLineEdit*, 6> dateFields() const
    {
        return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFolder(const EntryInfo& entry);
    void showFile(const EntryInfo& entry);
    void showAttributesAndTime(const EntryInfo& entry, bool folder);
    quint32 tickedAttributes() const;

    FileInfoInput m_input;
    ApplyAction m_apply;
};

} // namespace quorix
