#pragma once

#include <QString>

namespace quorix {

// The enumeration pattern of a filter: currentDir + "\" + the filter text, "*" and "?" its
// wildcards.
//
// The filter only ever reads the shown folder. The text is one name: a "\" or "/" in it
// (typed, pasted or picked from the history) separates nothing. Each character that
// Windows names cannot hold is taken as that character of a Linux name, the way a listed
// name holds it, so "a\b" finds a file named a\b; "/", which no name holds, matches
// nothing. Otherwise a text such as "SUB\*" would list the entries of SUB as if they were
// entries of the shown folder, and later commands would act on wrong paths.
QString filterSearchPattern(const QString& currentDir, const QString& filterText);

} // namespace quorix
