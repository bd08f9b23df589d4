#pragma once

// Path rules of the file commands: the full paths of the selected entries and the checks
// of a copy / move destination. Paths are logical (drive letters, "\" separators).

#include <QString>
#include <QStringList>

namespace quorix::fileops {

// folder, "\" and name; the "\" is left out when folder already ends with one ("C:\").
QString entryPath(const QString& folder, const QString& name);
// entryPath of every name, in order.
QStringList entryPaths(const QString& folder, const QStringList& names);

// The destination folder of a box text: one trailing "\" removed ("D:\" -> "D:").
QString destinationFolder(const QString& boxText);
// A destination of two characters is a drive ("D:"): it is never tested for existence.
bool isDriveDestination(const QString& destination);
// The destination is the shown folder, letter case aside.
bool isShownFolder(const QString& destination, const QString& currentDir);
// What the file operation gets as its target: the destination and one "\" ("D:" -> "D:\").
QString operationTarget(const QString& destination);

} // namespace quorix::fileops
