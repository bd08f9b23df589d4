#pragma once

#include <QLineEdit>

class QLabel;

namespace quorix {

// An edit field with its label above it. The label is the field's buddy, so the field is
// read out under the label's text.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT

public:
    LabeledEdit(QWidget* parent, const QString& label);

    // Places the field at x, y with the given width, the label right above it.
    void place(int x, int y, int width);

    QLabel* EditLabel = nullptr;
};

} // namespace quorix
