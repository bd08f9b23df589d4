#pragma once

#include "ui/QuorixDialog.h"

#include <functional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace quorix {

// The filter dialog: a name pattern with wildcards; OK has the window re-read the shown
// folder listing only the entries that match it. Its box keeps the history of FIND.LST.
class TFindForm : public QuorixDialog
{
    Q_OBJECT

public:
    explicit TFindForm(QWidget* parent);

    // What OK does with the filter text while the dialog is still open: the window lists
    // the entries that match it. The dialog then reports that it is done, and closes.
    using FilterAction = std::function<void(const QString& text)>;
    void setFilterAction(FilterAction apply) { m_apply = std::move(apply); }

    QLabel* Label1 = nullptr;       // "検索・絞り込み名"
    QComboBox* ComboBox1 = nullptr; // the filter text and its history
    QPushButton* Button1 = nullptr; // ＯＫ
    QPushButton* Button2 = nullptr; // ｷｬﾝｾﾙ

    void FormShow() override;
    // Every way of closing (OK, cancel, Esc, the close box) ends here.
    void FormClose();
    void ComboBox1Change();
    // Key is the typed character; set to QChar() to drop it.
    void ComboBox1KeyPress(QChar& Key);
    void Button1Click();
    void Button2Click();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FilterAction m_apply;
    const QEvent* m_keyAtEdit = nullptr; // a key press already handled at the edit field
};

} // namespace quorix
