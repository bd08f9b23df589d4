#include "find/FilterPattern.h"

#include "platform/PathMapping.h"

namespace quorix {

namespace {

// Characters a listed name holds in their escaped form (see PathMapping.h), and "/".
bool escapedInNames(char16_t c)
{
    switch (c) {
    case u'\\':
    case u'/':
    case u':':
    case u'"':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return c >= 0x01 && c < 0x20;
    }
}

} // namespace

QString filterSearchPattern(const QString& currentDir, const QString& filterText)
{
    QString name = filterText;
    for (QChar& c : name) {
        if (escapedInNames(c.unicode()))
            c = QChar(char16_t(platform::EscapeBase + c.unicode()));
    }
    return currentDir + u'\\' + name;
}

} // namespace quorix
