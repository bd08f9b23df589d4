/*
 * Turns the path box's text back into a logical path. It keeps the shown path when the text
 * matches its display form, and passes through texts that hold escapes or have no drive. Otherwise
 * it walks the names, matching each to an entry as written or by its display form in that folder.
 * Once a name matches nothing, the later names are appended as written without reading the disk.
 */
#include "navigation/ShownPath.h"

#include "platform/FileSystem.h"
#include "platform/PathMapping.h"

#include <QStringList>

namespace quorix {

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool holdsEscapes(const QString& text)
{
    for (QChar c : text) {
        // Escapes fill EscapeBase to EscapeBase + 0xFF, one code for each byte value.
        if (c.unicode() >= platform::EscapeBase && c.unicode() <= platform::EscapeBase + 0xFF)
            return true;
    }
    return false;
}

// A typed name as the listing holds it: \ : * ? " < > | typed as characters become the
// same escapes a listed name has, so the two compare equal.
QString listedForm(const QString& typed)
{
    return platform::nameFromNative(platform::nameToNative(typed));
}

// The entry of folder whose display form is shown; empty when none is.
QString entryShownAs(const std::vector<platform::DirEntry>& entries, const QString& shown)
{
    // The exact pass runs over every entry first, so a case-insensitive match wins only when no
    // entry matches exactly.
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const platform::DirEntry& e : entries) {
            if (e.name != u"." && e.name != u".." &&
                platform::displayName(e.name).compare(shown, cs) == 0)
                return e.name;
        }
    }
    return {};
}

} // namespace

QString pathFromShownText(const QString& text, const QString& shownPath)
{
    const QString shownText = platform::displayPath(shownPath);
    if (!shownPath.isEmpty() && text == shownText)
        return shownPath;
    // A text without a drive, such as "DATA", comes back unchanged.
    if (holdsEscapes(text) || text.size() < 2 || text[1] != u':')
        return text;

    QString resolved = text.left(2);
    QStringView rest = QStringView(text).mid(2);
    // With shownText "C:\A" and text "C:\A\NEW", resolving starts from shownPath with its trailing
    // separators trimmed, and only "\NEW" is looked up.
    if (shownPath.size() >= 2 && text.size() > shownText.size() && text.startsWith(shownText) &&
        isSeparator(text[shownText.size()])) {
        resolved = shownPath;
        while (resolved.size() > 2 && isSeparator(resolved.back()))
            resolved.chop(1);
        rest = QStringView(text).mid(shownText.size());
    }

    QStringList names;
    // Both separators split the names, and empty parts are dropped: "\A//B" gives A and B.
    for (QStringView name : rest.split(u'\\', Qt::SkipEmptyParts)) {
        for (QStringView part : name.split(u'/', Qt::SkipEmptyParts))
            names << part.toString();
    }
    bool found = true; // false once a name leads nowhere: the rest is taken as written
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (name == u"." || name == u"..") {
            resolved += u'\\' + name;
            continue;
        }
        const QString asWritten = listedForm(name);
        if (!found || platform::exists(resolved + u'\\' + asWritten)) {
            resolved += u'\\' + asWritten;
            continue;
        }
        const platform::EnumResult listed = platform::enumerate(resolved + u"\\*");
        QString entry;
        qsizetype used = 0;
        // For names A, B, C, this tries "A", then "A\B", then "A\B\C", because a display form may
        // show an escaped "\" inside one name. The shortest span that matches wins, and i skips
        // the names it used.
        for (qsizetype span = 1; span <= names.size() - i; ++span) {
            entry = entryShownAs(listed.entries, names.mid(i, span).join(u'\\'));
            if (!entry.isEmpty()) {
                used = span;
                break;
            }
        }
        if (entry.isEmpty()) {
            found = false;
            resolved += u'\\' + asWritten;
            continue;
        }
        resolved += u'\\' + entry;
        i += used - 1;
    }
    return resolved;
}

} // namespace quorix
