#pragma once

#include <QString>

namespace quorix {

// Direction of the file rows' sort. The settings file holds it as a letter (SortMuki).
enum class SortDirection { Ascending, Descending };

// The direction a SortMuki letter stands for: "D" descending; "U", and any other text,
// ascending.
inline SortDirection sortDirectionForLetter(const QString& sortMuki)
{
    return sortMuki == u"D" ? SortDirection::Descending : SortDirection::Ascending;
}

// The letter of a direction: "D" descending, "U" ascending.
inline QString sortDirectionLetter(SortDirection direction)
{
    return direction == SortDirection::Descending ? QStringLiteral("D") : QStringLiteral("U");
}

} // namespace quorix
