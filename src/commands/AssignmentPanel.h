#pragma once

// Texts of the assignment panel shown while Alt is held: the editor and the display names
// of the 26 external commands, in two columns.

#include <QString>
#include <QStringList>

namespace quorix {

struct AssignmentPanelTexts
{
    QString left;  // Label4: the editor line, then ALT+A .. ALT+M
    QString right; // Label5: ALT+N .. ALT+Z
};

// displayNames holds the names of slots A .. Z in order (missing ones count as empty).
// Every line ends with a line break, the last one too.
AssignmentPanelTexts assignmentPanelTexts(const QString& editApp, const QStringList& displayNames);

} // namespace quorix
