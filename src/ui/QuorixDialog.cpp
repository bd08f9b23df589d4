/*
 * Sets up the common dialog frame and, on each show the program itself starts, asks a placing
 * parent to centre the dialog.
 */
#include "ui/QuorixDialog.h"

#include "ui/Fonts.h"

#include <QShowEvent>

namespace quorix {

QuorixDialog::QuorixDialog(QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent)
{
    setWindowTitle(caption);
    // Fixed-size dialogs with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
    setFont(designFont(kPGothic, 12));
    setModal(true);
}

DialogPlacer* QuorixDialog::placer() const
{
    // Null when there is no parent or the parent is no DialogPlacer, and then the dialog keeps
    // Qt's own placement.
    return dynamic_cast<DialogPlacer*>(parentWidget());
}

void QuorixDialog::FormShow()
{
    if (DialogPlacer* main = placer())
        main->CentreOnMain(this);
}

void QuorixDialog::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as a restore, and leave the position
    // alone.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

} // namespace quorix
