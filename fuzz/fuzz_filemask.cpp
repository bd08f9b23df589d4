// The mask comes from the settings file (FileMask=) or the mask history (Mask.LST): its
// splitting and matching must never crash or hang, and the matcher, which compares plain
// ASCII extensions without building upper-case copies, must decide exactly as the rule
// reads: a file matches when the upper-case form of its extension equals the upper-case
// form of a pattern without its first character ("*.*" alone matches every file).
//
// The input is read as a history file: its first entry is the mask, the others are names.
#include "listing/FileMask.h"
#include "settings/HistoryList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quorix;
    const QStringList entries =
        settings::parseHistory(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (entries.isEmpty())
        return 0;
    const QString& mask = entries.first();

    const bool multi = mask.contains(u',') || mask.contains(u'|');
    const QStringList patterns = multi ? splitMaskPatterns(mask) : QStringList{mask};
    if (patterns.size() > kMaxMaskPatterns)
        __builtin_trap();
    QStringList keys;
    for (const QString& p : patterns)
        keys.append(p.mid(1).toUpper());

    const FileMaskMatcher matcher(mask);
    if (matcher.isMultiPattern() != multi || (multi && matcher.patterns() != patterns))
        __builtin_trap();
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString& name = entries[i];
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString key = dot < 0 ? QString() : name.mid(dot).toUpper();
        if (extensionKey(name) != key)
            __builtin_trap();
        const bool expected = (!multi && mask == u"*.*") || keys.contains(key);
        if (matcher.matches(name) != expected)
            __builtin_trap();
    }
    return 0;
}
