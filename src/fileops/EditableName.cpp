/*
 * Splits a reversible name into pieces that pair each shown character with the part of the name it
 * stands for, and turns an edited shown text back into a reversible name. namePieces tries a split
 * per character, then a Shift-JIS split, then a UTF-8 split, and keeps the first whose pieces join
 * back to both the display name and the caption. captionFromEdit calls namePieces, keeps the
 * native bytes of the pieces left untouched at both ends, and converts only the typed middle
 * through typedToNative.
 */
#include "fileops/EditableName.h"

#include "platform/CodePage.h"
#include "platform/PathMapping.h"
#include "platform/Utf8.h"

namespace quorix {

namespace {

bool hasEscapes(const QString& caption)
{
    for (QChar c : caption) {
        // Any of the 256 characters from platform::EscapeBase marks a name whose display differs
        // from its caption; without one, namePieces skips the native round trip.
        if (c.unicode() >= platform::EscapeBase && c.unicode() <= platform::EscapeBase + 0xFF)
            return true;
    }
    return false;
}

bool isShiftJisLead(unsigned char c)
{
    // The lead-byte ranges of Shift-JIS; a lead byte takes the byte after it into the same piece,
    // unless it is the last byte.
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

QString hexByte(unsigned char c)
{
    return QStringLiteral("\\x") +
           QString::number(uint(c), 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The pieces are right only when they join to exactly the shown and the reversible name.
bool joinsTo(const std::vector<NamePiece>& pieces, const QString& shown, const QString& caption)
{
    QString s;
    QString c;
    for (const NamePiece& p : pieces) {
        s += p.shown;
        c += p.caption;
    }
    return s == shown && c == caption;
}

// A name shown Shift-JIS decoded: one piece per Shift-JIS character.
std::vector<NamePiece> shiftJisPieces(const QByteArray& native)
{
    std::vector<NamePiece> pieces;
    for (qsizetype i = 0; i < native.size();) {
        const qsizetype n = isShiftJisLead(uchar(native.at(i))) && i + 1 < native.size() ? 2 : 1;
        const QByteArray bytes = native.mid(i, n);
        pieces.push_back({platform::fromCp932(bytes), platform::nameFromNative(bytes)});
        i += n;
    }
    return pieces;
}

// A name shown as UTF-8 with \xNN for the other bytes: one piece per character or byte.
std::vector<NamePiece> utf8Pieces(const QByteArray& native)
{
    std::vector<NamePiece> pieces;
    const auto* begin = reinterpret_cast<const unsigned char*>(native.constData());
    const auto* end = begin + native.size();
    for (const auto* p = begin; p < end;) {
        char32_t cp = 0;
        // n is 0 for a control byte below 0x20 and for a byte that starts no valid UTF-8 sequence;
        // such a byte becomes a one-byte piece shown through hexByte, so byte 0x1F is shown as
        // \x1F.
        const int n = *p < 0x80 ? (*p >= 0x20 ? 1 : 0) : platform::utf8SequenceLength(p, end, &cp);
        const QByteArray bytes(reinterpret_cast<const char*>(p), n == 0 ? 1 : n);
        pieces.push_back(
            {n == 0 ? hexByte(*p) : QString::fromUtf8(bytes), platform::nameFromNative(bytes)});
        p += bytes.size();
    }
    return pieces;
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Typed text to native bytes: UTF-8, with \xNN (either case) as the byte NN. False for a
// "\" that starts no such escape and for "/".
bool typedToNative(QStringView text, QByteArray* out)
{
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'/')
            return false;
        if (text.at(i) != u'\\')
            continue;
        // An escape needs three characters after the backslash, so a backslash among the last
        // three characters fails the whole text.
        if (i + 3 >= text.size())
            return false;
        const QChar x = text.at(i + 1);
        const int high = hexValue(text.at(i + 2));
        const int low = hexValue(text.at(i + 3));
        if ((x != u'x' && x != u'X') || high < 0 || low < 0)
            return false;
        // Example: a\x41b appends a, then the byte 4*16+1 = 0x41, then b; run moves past the
        // escape.
        out->append(text.mid(run, i - run).toUtf8());
        out->append(char(high * 16 + low));
        i += 3;
        run = i + 1;
    }
    out->append(text.mid(run).toUtf8());
    return true;
}

} // namespace

std::vector<NamePiece> namePieces(const QString& caption)
{
    std::vector<NamePiece> pieces;
    if (!hasEscapes(caption)) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // A surrogate pair stays in one piece, so a character outside the BMP is never split.
            const qsizetype n = caption.at(i).isHighSurrogate() && i + 1 < caption.size() ? 2 : 1;
            const QString c = caption.mid(i, n);
            pieces.push_back({c, c});
            i += n - 1;
        }
        return pieces;
    }
    const QString shown = platform::displayName(caption);
    const QByteArray native = platform::nameToNative(caption);
    // If the Shift-JIS pieces do not join back exactly, the UTF-8 split is tried; if that fails
    // too, the whole name becomes one piece.
    if (!platform::isValidUtf8(native)) {
        pieces = shiftJisPieces(native);
        if (joinsTo(pieces, shown, caption))
            return pieces;
    }
    pieces = utf8Pieces(native);
    if (joinsTo(pieces, shown, caption))
        return pieces;
    return {{shown, caption}};
}

EditedName captionFromEdit(const QString& caption, const QString& text)
{
    const std::vector<NamePiece> pieces = namePieces(caption);
    // The pieces left alone at the start and at the end keep their bytes.
    size_t head = 0;
    qsizetype headEnd = 0;
    while (head < pieces.size() && QStringView(text).mid(headEnd).startsWith(pieces[head].shown) &&
           !pieces[head].shown.isEmpty()) {
        headEnd += pieces[head].shown.size();
        ++head;
    }
    size_t tail = pieces.size();
    qsizetype tailStart = text.size();
    while (tail > head) {
        const QString& shown = pieces[tail - 1].shown;
        // tailStart may not pass headEnd, so no character is claimed by both ends: for pieces a,
        // b, a and the text a, the head takes the a and the tail stops at once.
        if (shown.isEmpty() || tailStart - shown.size() < headEnd ||
            !QStringView(text).mid(0, tailStart).endsWith(shown))
            break;
        tailStart -= shown.size();
        --tail;
    }

    EditedName result;
    QByteArray native;
    for (size_t i = 0; i < head; ++i)
        native += platform::nameToNative(pieces[i].caption);
    if (!typedToNative(QStringView(text).mid(headEnd, tailStart - headEnd), &native))
        return result;
    for (size_t i = tail; i < pieces.size(); ++i)
        native += platform::nameToNative(pieces[i].caption);
    // A typed \x2F or \x00 escape can still put these bytes in; ok then stays false and caption
    // stays empty.
    if (native.contains('/') || native.contains('\0'))
        return result;
    result.ok = true;
    result.caption = platform::nameFromNative(native);
    return result;
}

bool namesAnEntry(const QString& caption)
{
    return !caption.isEmpty() && caption != u"." && caption != u"..";
}

} // namespace quorix
