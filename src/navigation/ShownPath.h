#pragma once

#include <QString>

namespace quorix {

// The path box shows a logical path in its display form (platform::displayPath): a name's
// bytes that are not UTF-8 show as \xNN, and an escaped \ : * ? " < > | as the character
// itself, so the shown text is not always the path. This finds the logical path a shown
// or typed text means:
// - the display form of shownPath (what the box was given) means shownPath itself, and a
//   text that goes on from it after a separator keeps shownPath's names;
// - a text holding escapes (U+F7xx) already is a logical path;
// - otherwise each name is taken as written when such an entry exists, else the entry of
//   that folder whose display form is that name (exactly, then regardless of case; a
//   display form may also span a "\" that belongs to a name), else as written.
QString pathFromShownText(const QString& text, const QString& shownPath);

} // namespace quorix
