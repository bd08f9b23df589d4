#pragma once

#include "fileinfo/EntryInfo.h"
#include "ui/QuorixDialog.h"

#include <array>

class QCheckBox;
class QEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorix {

class TForm1;

// File information: the icon, name, type, folder and size of one entry of the shown
// folder; its four classic attributes and its last-write time can be changed and written
// back with 更新.
class TFileInfoForm : public QuorixDialog
{
    Q_OBJECT

public:
    // The main window whose fields this dialog still reads and writes.
    TForm1* Form1 = nullptr;

    explicit TFileInfoForm(TForm1* form1);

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

    // What the next show presents: the command reads it (on a worker) before the show.
    void setShownEntry(const ShownEntry& shown) { m_shown = shown; }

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

    ShownEntry m_shown;
};

} // namespace quorix
