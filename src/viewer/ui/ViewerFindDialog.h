#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorix {

// The viewer's modeless find dialog: the text, a match-case box and a find button. It
// searches downward only; the direction is shown, fixed.
class ViewerFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ViewerFindDialog(QWidget* parent = nullptr);

    QString findText() const;
    bool matchCase() const;

    QLineEdit* FindWhat = nullptr;
    QCheckBox* MatchCase = nullptr;
    QRadioButton* DirectionUp = nullptr;
    QRadioButton* DirectionDown = nullptr;
    QPushButton* FindNext = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    // The find button was pressed (or Enter with a text to find).
    void find();
};

} // namespace quorix
