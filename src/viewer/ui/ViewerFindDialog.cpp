/*
 * Builds the viewer's modeless find dialog: a text field with its label, a match-case box, a
 * direction group fixed on Down, and the find and cancel buttons. Pressing the find button emits
 * find, and the owner then reads findText and matchCase. The find button can be pressed only while
 * the field holds text, so find is never emitted for an empty text.
 */
#include "viewer/ui/ViewerFindDialog.h"

#include "viewer/ViewerTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quorix {

namespace texts = viewertexts;

ViewerFindDialog::ViewerFindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(texts::kFindTitle);
    setModal(false);

    auto* label = new QLabel(texts::kFindWhat, this);
    FindWhat = new QLineEdit(this);
    FindWhat->setObjectName(QStringLiteral("FindWhat"));
    label->setBuddy(FindWhat);
    MatchCase = new QCheckBox(texts::kMatchCase, this);
    MatchCase->setObjectName(QStringLiteral("MatchCase"));

    auto* direction = new QGroupBox(texts::kDirection, this);
    DirectionUp = new QRadioButton(texts::kUp, direction);
    DirectionDown = new QRadioButton(texts::kDown, direction);
    // Down is checked and the whole group is disabled, so the user sees the direction but cannot
    // change it.
    DirectionDown->setChecked(true);
    direction->setEnabled(false);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(DirectionUp);
    directionLayout->addWidget(DirectionDown);

    FindNext = new QPushButton(texts::kFindNext, this);
    FindNext->setObjectName(QStringLiteral("FindNext"));
    // As the default button it takes Enter, but only while it is enabled; with an empty field,
    // Enter does nothing.
    FindNext->setDefault(true);
    FindNext->setEnabled(false);
    CancelButton = new QPushButton(texts::kCancel, this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(FindWhat, 0, 1, 1, 2);
    grid->addWidget(MatchCase, 1, 0, 1, 2, Qt::AlignBottom);
    grid->addWidget(direction, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNext);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 2, 1);

    // Each edit of the field decides again whether the find button can be pressed.
    connect(FindWhat, &QLineEdit::textChanged, this,
            [this](const QString& text) { FindNext->setEnabled(!text.isEmpty()); });
    connect(FindNext, &QPushButton::clicked, this, &ViewerFindDialog::find);
    // Reject hides the dialog without destroying it, so the next showing keeps the text, the box
    // and the place it was left.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString ViewerFindDialog::findText() const
{
    return FindWhat->text();
}

bool ViewerFindDialog::matchCase() const
{
    return MatchCase->isChecked();
}

} // namespace quorix
