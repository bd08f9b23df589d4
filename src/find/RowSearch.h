#pragma once

#include "listing/ListRow.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace quorix {

// The first row, from the top (".." and folders included), whose name holds text, both
// turned into the locale's upper case; -1 when no row does. A row's name is its caption,
// or the friendlier form it is shown with (a name in a legacy code page), so a text
// copied from what the list shows finds the row as well.
int findRowContaining(const std::vector<ListRow>& rows, const QString& text,
                      const QLocale& locale = QLocale());

} // namespace quorix
