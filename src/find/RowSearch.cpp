/*
 * Scans the rows top to bottom and returns the index of the first whose caption, or non-empty
 * displayName, contains the text once both are upper-cased by the locale.
 */
#include "find/RowSearch.h"

namespace quorix {

int findRowContaining(const std::vector<ListRow>& rows, const QString& text, const QLocale& locale)
{
    // An empty text would be contained in every name and match row 0, so it gives -1 instead.
    if (text.isEmpty())
        return -1;
    const QString wanted = locale.toUpper(text);
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListRow& row = rows[i];
        if (locale.toUpper(row.caption).contains(wanted) ||
            (!row.displayName.isEmpty() && locale.toUpper(row.displayName).contains(wanted)))
            return int(i);
    }
    return -1;
}

} // namespace quorix
