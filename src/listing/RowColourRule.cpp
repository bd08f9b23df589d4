/*
 * Holds the fixed type texts that rows are recognised by and decides how a row is drawn from its
 * type and attributes.
 */
#include "listing/RowColourRule.h"

namespace quorix {

QString folderTypeText()
{
    return QStringLiteral("ﾌｧｲﾙ ﾌｫﾙﾀﾞ");
}

QString programTypeText()
{
    return QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ");
}

QString programWithoutIconText()
{
    return QStringLiteral("DOSｱﾌﾟﾘｹｰｼｮﾝ");
}

QString generatedTypeSuffix()
{
    return QStringLiteral(" ﾌｧｲﾙ");
}

RowColour rowColourFor(const QString& typeText, const QString& attributeText)
{
    quint32 bits = 0;
    // Letters map to the bits the other overload tests: R 0x01, H 0x02, S 0x04; any other letter,
    // such as A, is ignored.
    if (attributeText.contains(u'R'))
        bits |= 0x01;
    if (attributeText.contains(u'H'))
        bits |= 0x02;
    if (attributeText.contains(u'S'))
        bits |= 0x04;
    return rowColourFor(typeText, bits);
}

RowColour rowColourFor(const QString& typeText, quint32 attributes)
{
    // Made once; a type equal to the folder text decides before any attribute, so a hidden folder
    // is drawn as plain text.
    static const QString folder = folderTypeText();
    static const QString program = programTypeText();
    if (typeText == folder)
        return RowColour::WindowText;
    if (typeText == program)
        return RowColour::Navy;
    // System is tested before hidden and read-only, so a file with both S and H is drawn purple.
    if (attributes & 0x04)
        return RowColour::Purple;
    if (attributes & 0x02)
        return RowColour::Grey;
    if (attributes & 0x01)
        return RowColour::MaroonStruck;
    return RowColour::WindowText;
}

} // namespace quorix
