/*
 * Builds the two column texts of the Alt assignment panel. The left column starts with the editor
 * line and then holds A to M; the right column holds N to Z.
 */
#include "commands/AssignmentPanel.h"

#include "commands/CommandTexts.h"

namespace quorix {

namespace texts = command_texts;

AssignmentPanelTexts assignmentPanelTexts(const QString& editApp, const QStringList& displayNames)
{
    AssignmentPanelTexts out;
    out.left = texts::kPanelEditor + editApp + u'\n';
    for (int i = 0; i < 26; ++i) {
        // value(i) yields an empty name past the end of the list, so a short list still produces
        // all 26 lines.
        const QString line = texts::kPanelKeyPrefix + QChar(char16_t(u'A' + i)) +
                             texts::kPanelKeySeparator + displayNames.value(i) + u'\n';
        (i < 13 ? out.left : out.right) += line;
    }
    return out;
}

} // namespace quorix
