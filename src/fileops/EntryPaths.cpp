#include "fileops/EntryPaths.h"

#include "navigation/PathRules.h"

namespace quorix::fileops {

QString entryPath(const QString& folder, const QString& name)
{
    // Names that were not valid in the native encoding are held as private-use characters,
    // so a "\" at the end of folder is always a separator, never half of a character.
    if (folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'\\' + name;
}

QStringList entryPaths(const QString& folder, const QStringList& names)
{
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& name : names)
        paths.append(entryPath(folder, name));
    return paths;
}

QString destinationFolder(const QString& boxText)
{
    return withoutTrailingBackslash(boxText);
}

bool isDriveDestination(const QString& destination)
{
    return destination.size() == 2;
}

bool isShownFolder(const QString& destination, const QString& currentDir)
{
    return destination.toUpper() == currentDir.toUpper();
}

QString operationTarget(const QString& destination)
{
    return destination + u'\\';
}

} // namespace quorix::fileops
