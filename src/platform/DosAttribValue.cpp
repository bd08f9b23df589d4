#include "platform/DosAttribValue.h"

#include "platform/DosAttributes.h"
#include "platform/FileSystem.h"

#include <QtEndian>

namespace quorix::platform {

namespace {

// Bits a program may set or clear through the attribute call: read-only, hidden, system,
// archive, normal, temporary, offline, not content indexed.
constexpr quint32 kSettable = 0x01 | 0x02 | 0x04 | 0x20 | 0x80 | 0x100 | 0x1000 | 0x2000;
// "Attributes are valid" in the flags of record versions 3 to 5.
constexpr quint32 kAttribValid = 0x1;

qsizetype alignedUp(qsizetype at, qsizetype to)
{
    return (at + to - 1) / to * to;
}

// Offset of the attribute field in the fields of a record version; -1 when unknown.
qsizetype attribOffset(quint16 version)
{
    switch (version) {
    case 1:
    case 0xFFFF:
        return 0;
    case 2: // flags first
    case 3: // valid flags first
    case 4:
    case 5:
        return 4;
    default:
        return -1;
    }
}

quint32 replaced(quint32 old, quint32 attributes)
{
    quint32 bits = (old & ~kSettable) | (attributes & (FA_HIDDEN | FA_SYSTEM | FA_ARCHIVE));
    if ((attributes & FA_READONLY) && (old & FA_READONLY))
        bits |= FA_READONLY;
    return bits;
}

QByteArray hexText(quint32 bits)
{
    return "0x" + QByteArray::number(bits, 16);
}

} // namespace

QByteArray updatedDosAttrib(const QByteArray& old, quint32 attributes)
{
    const qsizetype nul = old.indexOf('\0');
    const QByteArray text = nul < 0 ? old : old.left(nul);
    const bool textHasBits =
        text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    quint32 textBits = textHasBits ? parseDosAttrib(text.constData(), text.size()) : 0;

    if (nul < 0) {
        const quint32 bits = replaced(textBits, attributes);
        return bits == 0 ? QByteArray() : hexText(bits);
    }

    // The record: version and level (16 bits each) at the next even offset after the
    // text's NUL, then the fields from the next offset divisible by four.
    const qsizetype head = alignedUp(nul + 1, 2);
    const qsizetype fieldsAt = alignedUp(head + 4, 4);
    if (old.size() < head + 4 || old.size() < fieldsAt) {
        // Too short to hold a record: the text keeps its NUL, the rest holds no field.
        return hexText(replaced(textBits, attributes)) + QByteArray(1, '\0');
    }
    const quint16 version = qFromLittleEndian<quint16>(old.constData() + head);
    const quint16 level = qFromLittleEndian<quint16>(old.constData() + head + 2);
    QByteArray fields = old.mid(fieldsAt);
    const qsizetype at = attribOffset(version);
    if (at >= 0 && fields.size() >= at + 4) {
        char* f = fields.data();
        const quint32 oldBits = qFromLittleEndian<quint32>(f + at);
        if (!textHasBits)
            textBits = oldBits; // a record with an empty text (ksmbd) holds them only here
        qToLittleEndian<quint32>(replaced(oldBits, attributes), f + at);
        if (version >= 3 && version <= 5)
            qToLittleEndian<quint32>(qFromLittleEndian<quint32>(f) | kAttribValid, f);
    }

    QByteArray value = hexText(replaced(textBits, attributes));
    value.append('\0');
    value.append(alignedUp(value.size(), 2) - value.size(), '\0');
    char pair[4];
    qToLittleEndian<quint16>(version, pair);
    qToLittleEndian<quint16>(level, pair + 2);
    value.append(pair, 4);
    value.append(alignedUp(value.size(), 4) - value.size(), '\0');
    value.append(fields);
    return value;
}

} // namespace quorix::platform
