#pragma once

class QDialog;
class QKeyEvent;

namespace quorix::ui {

// Keys of the rename dialogs, which have no default and no cancel button: Enter clicks the
// focused push button and does nothing elsewhere; Esc does nothing (the close box and
// ｷｬﾝｾﾙ cancel). True when the key was taken.
bool renameDialogKey(QDialog* dialog, QKeyEvent* event);

} // namespace quorix::ui
