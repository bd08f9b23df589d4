#pragma once

#include "ui/QuorixDialog.h"

class QLabel;
class QPushButton;

namespace quorix {

// The version box of the help menu: the program's icon, "Quorix Ver" + version and the
// maker line.
class AboutBox : public QuorixDialog
{
    Q_OBJECT

public:
    AboutBox(QWidget* parent, const QString& version);

    QLabel* Icon = nullptr;
    QLabel* AppText = nullptr;
    QLabel* MakerText = nullptr;
    QPushButton* OkButton = nullptr;
};

// The program's icon: the installed "quorix" icon of the theme, else a file-manager icon.
QIcon programIcon();

} // namespace quorix
