#include "commands/ProgramSpelling.h"

#include "platform/FileSystem.h"

#include <QStringList>

namespace quorix {

namespace {

bool isFile(const QString& logical)
{
    return platform::exists(logical) && !platform::isDirectory(logical);
}

// Entries of parent whose names equal name regardless of case, the exact spelling first;
// folders or files as asked.
QStringList entriesNamed(const QString& parent, const QString& name, bool folders)
{
    QStringList names;
    const QString exact = parent + u'\\' + name;
    if (folders ? platform::isDirectory(exact) : isFile(exact))
        names << name;
    if (name.isEmpty() || name.contains(u'*') || name.contains(u'?') || name == u"." ||
        name == u"..")
        return names;
    // A wildcard in the last character makes the enumeration scan the folder rather than
    // look up the one name; the hits are narrowed to the name below.
    const platform::EnumResult found = platform::enumerate(parent + u'\\' + name.chopped(1) + u'?');
    for (const platform::DirEntry& e : found.entries) {
        const bool isFolder = (e.attributes & platform::FA_DIRECTORY) != 0;
        if (isFolder == folders && e.name != name && e.name.compare(name, Qt::CaseInsensitive) == 0)
            names << e.name;
    }
    return names;
}

// Depth first, so that an exactly spelled folder without the file further down does not
// hide one that differs in case.
QString resolveFrom(const QString& resolved, const QStringList& names, qsizetype next)
{
    const bool last = next == names.size() - 1;
    for (const QString& onDisk : entriesNamed(resolved, names[next], !last)) {
        const QString path = resolved + u'\\' + onDisk;
        if (last)
            return path;
        const QString found = resolveFrom(path, names, next + 1);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

} // namespace

QString existingFileSpelling(const QString& logical)
{
    if (logical.isEmpty())
        return {};
    if (isFile(logical))
        return logical;
    if (logical.size() < 4 || logical[1] != u':' || logical[2] != u'\\')
        return {};
    const QStringList names = logical.mid(3).split(u'\\', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return {};
    return resolveFrom(logical.left(2), names, 0);
}

} // namespace quorix
