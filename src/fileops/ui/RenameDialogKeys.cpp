/*
 * Handles Enter and Esc for the rename dialogs, so the dialog's own key handling can call it and
 * skip the default processing when it returns true.
 */
#include "fileops/ui/RenameDialogKeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace quorix::ui {

bool renameDialogKey(QDialog* dialog, QKeyEvent* event)
{
    // Any modifier except the keypad flag, such as Shift+Enter, leaves the key untaken.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(dialog->focusWidget()))
            button->click();
        // Taken even when the focus is not on a push button, so Enter does nothing there.
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace quorix::ui
