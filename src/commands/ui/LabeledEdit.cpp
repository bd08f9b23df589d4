/*
 * Pairs a line edit with a label made on the same parent. place sizes the field from its size hint
 * and puts the label 2 pixels above it.
 */
#include "commands/ui/LabeledEdit.h"

#include <QLabel>

namespace quorix {

LabeledEdit::LabeledEdit(QWidget* parent, const QString& label)
    : QLineEdit(parent), EditLabel(new QLabel(label, parent))
{
    EditLabel->setBuddy(this);
    EditLabel->setTextFormat(Qt::PlainText);
    setAccessibleName(label.trimmed());
}

void LabeledEdit::place(int x, int y, int width)
{
    const int h = sizeHint().height();
    setGeometry(x, y, width, h);
    const int labelHeight = EditLabel->sizeHint().height();
    EditLabel->setGeometry(x, y - labelHeight - 2, width, labelHeight);
}

} // namespace quorix
