#pragma once

#include <QString>

class QLabel;

namespace quorix::ui {

// The main window's path label: shows a logical path or pattern in its display form
// (platform::displayPath), so names with escapes read as the names they are, and keeps
// the path itself for the code that goes back to the folder it names.
void showPathLabel(QLabel* label, const QString& logical);
// What showPathLabel was last given; the label's text when it never was.
QString pathOfPathLabel(const QLabel* label);

} // namespace quorix::ui
