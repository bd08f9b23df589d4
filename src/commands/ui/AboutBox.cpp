/*
 * Builds the help menu's version box. programIcon picks the themed program icon and falls back
 * when the theme has none. The constructor places that icon, the version text, the maker line and
 * an OK button at fixed pixel positions inside a QuorixDialog.
 */
#include "commands/ui/AboutBox.h"

#include "commands/CommandTexts.h"
#include "commands/MakerInfo.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace quorix {

QIcon programIcon()
{
    // The fallback is settled first: the theme's file-manager icon, else the style's folder icon.
    // fromTheme below returns it only when the theme has no "quorix" icon.
    QIcon fallback = QIcon::fromTheme(QStringLiteral("system-file-manager"));
    if (fallback.isNull())
        fallback = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return QIcon::fromTheme(QStringLiteral("quorix"), fallback);
}

AboutBox::AboutBox(QWidget* parent, const QString& version)
    : QuorixDialog(parent, command_texts::kAboutPrefix + version, QSize(320, 120))
{
    setObjectName(QStringLiteral("AboutBox"));
    Icon = new QLabel(this);
    Icon->setObjectName(QStringLiteral("Icon"));
    Icon->setPixmap(programIcon().pixmap(48, 48));
    Icon->setGeometry(16, 16, 48, 48);
    Icon->setAccessibleName(QStringLiteral("Quorix"));
    AppText = new QLabel(command_texts::kAboutPrefix + version, this);
    AppText->setObjectName(QStringLiteral("AppText"));
    AppText->setGeometry(80, 18, 224, 20);
    MakerText = new QLabel(kMakerLine, this);
    MakerText->setObjectName(QStringLiteral("MakerText"));
    MakerText->setGeometry(80, 42, 224, 20);
    // Plain text keeps a version or maker string that contains markup from being rendered as rich
    // text.
    for (QLabel* l : {AppText, MakerText})
        l->setTextFormat(Qt::PlainText);
    OkButton = new QPushButton(command_texts::kOk, this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setGeometry(229, 84, 75, 25);
    // As the default button, OK is also pressed by Enter, and accept ends the modal run the caller
    // started.
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace quorix
