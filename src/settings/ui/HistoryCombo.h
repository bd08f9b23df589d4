#pragma once

#include "settings/HistoryList.h"

class QComboBox;

namespace quorix::settings {

// A history shown in a combo box: the box's drop-down list holds the entries, its edit
// text is what gets pushed.

// Makes `box` a history box; every history box of the program calls it once it is built
// (the path and mask boxes, the copy/move destination, the find/filter box). The box is
// editable and what is typed is what Enter uses: no inline completion from the list (Qt
// gives every editable combo box a completer that fills in and selects the rest of the
// first entry starting with the typed text), and Qt itself never inserts typed text into
// the list (the history push does). The drop-down list and its arrow keys stay. Call it
// again after setLineEdit or setEditable(true): both bring Qt's completer back.
void makeHistoryBox(QComboBox* box);

// Fills the box's list from the file when the file exists (otherwise the list stays);
// the box's text is kept. Returns whether the file was there.
bool loadHistory(QComboBox* box, const HistoryList& history);
// Pushes the box's text into its list (see pushHistory) and shows entry 0 in the box.
void pushHistory(QComboBox* box, const HistoryList& history);
// Writes the box's list to the file.
FileWriteResult saveHistory(const QComboBox* box, const HistoryList& history);

QStringList historyEntries(const QComboBox* box);
// Replaces the box's list; the box's text is kept.
void setHistoryEntries(QComboBox* box, const QStringList& entries);

} // namespace quorix::settings
