/*
 * Maps native byte paths to logical drive paths and back. nameFromNative decodes a name's UTF-8
 * and turns each byte it cannot keep (invalid UTF-8, control bytes, characters a logical name
 * forbids) into the unit EscapeBase + byte. nameToNative turns that unit back into the same byte,
 * so names round-trip. displayName and displayPath render such text for people. resolveLogical
 * looks the letter up in the current DriveTable and joins the cleaned parts onto the drive's root;
 * toLogical picks the drive whose root holds a native path.
 */
#include "platform/PathMapping.h"

#include "platform/CodePage.h"
#include "platform/DriveTable.h"
#include "platform/Utf8.h"

#include <QList>

#include <cstring>

namespace quorix::platform {

namespace {

bool isForbiddenAscii(unsigned char c)
{
    switch (c) {
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return c < 0x20;
    }
}

bool isEscape(char16_t c)
{
    return c >= EscapeBase && c <= EscapeBase + 0xFF;
}

bool hasEscape(QStringView name)
{
    const char16_t* c = name.utf16();
    const char16_t* const end = c + name.size();
    // Most names are ASCII: four characters below 0x80 are looked at in one go.
    for (; end - c >= 4; c += 4) {
        quint64 x;
        std::memcpy(&x, c, sizeof x);
        if ((x & 0xFF80FF80FF80FF80u) != 0 &&
            (isEscape(c[0]) || isEscape(c[1]) || isEscape(c[2]) || isEscape(c[3])))
            return true;
    }
    for (; c < end; ++c) {
        if (isEscape(*c))
            return true;
    }
    return false;
}

QByteArray joinNative(const QByteArray& root, const QList<QByteArray>& parts)
{
    // Root '/' starts empty so the result does not begin with '//': '/' with {DATA} gives /DATA,
    // /media/usb with {A} gives /media/usb/A, and no parts give the root itself.
    QByteArray path = root == "/" ? QByteArray() : root;
    for (const QByteArray& part : parts) {
        path.append('/');
        path.append(part);
    }
    return path.isEmpty() ? QByteArray("/") : path;
}

} // namespace

QString nameFromNative(const QByteArray& component)
{
    const auto* p = reinterpret_cast<const unsigned char*>(component.constData());
    const auto* end = p + component.size();
    // Most names are plain ASCII: they come over as they are, in one go.
    const auto* plainEnd = p;
    while (plainEnd < end && *plainEnd < 0x80 && !isForbiddenAscii(*plainEnd))
        ++plainEnd;
    if (plainEnd == end)
        return QString::fromLatin1(component);

    // No name gets longer in UTF-16 units than it has bytes (an escape stands for one
    // byte, a surrogate pair for four).
    QString out(component.size(), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (; p < plainEnd; ++p)
        *to++ = char16_t(*p);
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            *to++ = isForbiddenAscii(c) ? char16_t(EscapeBase + c) : char16_t(c);
            ++p;
            continue;
        }
        char32_t cp = 0;
        const int n = utf8SequenceLength(p, end, &cp);
        // n 0 means no valid UTF-8 sequence starts here, so that one byte is escaped; a valid
        // sequence that decodes into the escape range is escaped byte by byte, so nameToNative
        // cannot read it back as an escape.
        if (n == 0 || isEscape(char16_t(cp < 0x10000 ? cp : 0))) {
            for (int i = 0; i < (n == 0 ? 1 : n); ++i)
                *to++ = char16_t(EscapeBase + p[i]);
        } else if (cp < 0x10000) {
            *to++ = char16_t(cp);
        } else {
            // Code points above U+FFFF become a surrogate pair: U+1F600 gives u 0xF600, then
            // 0xD83D and 0xDE00.
            const char32_t u = cp - 0x10000;
            *to++ = char16_t(0xD800 + (u >> 10));
            *to++ = char16_t(0xDC00 + (u & 0x3FF));
        }
        p += n == 0 ? 1 : n;
    }
    out.truncate(to - reinterpret_cast<const char16_t*>(out.constData()));
    return out;
}

QByteArray nameToNative(const QString& name)
{
    QByteArray out;
    out.reserve(name.size());
    const auto* s = reinterpret_cast<const char16_t*>(name.utf16());
    const qsizetype size = name.size();
    qsizetype runStart = 0;
    // Plain runs go to UTF-8 in one call each, and each escape unit becomes its byte: 'a',
    // EscapeBase+0xFF, 'b' gives bytes 61 FF 62.
    auto flushRun = [&](qsizetype to) {
        if (to > runStart)
            out.append(QStringView(s + runStart, to - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < size; ++i) {
        if (isEscape(s[i])) {
            flushRun(i);
            out.append(char(s[i] - EscapeBase));
            runStart = i + 1;
        }
    }
    flushRun(size);
    return out;
}

QString displayName(const QString& reversibleName)
{
    if (!hasEscape(reversibleName))
        return reversibleName;

    const QByteArray native = nameToNative(reversibleName);
    // Only bytes that are not valid UTF-8 are tried as code page 932, and that reading is kept
    // only when it decodes without control characters or DEL.
    if (!isValidUtf8(native)) {
        bool ok = false;
        const QString sjis = fromCp932(native, &ok);
        bool printable = ok;
        for (QChar c : sjis)
            printable = printable && c.unicode() >= 0x20 && c.unicode() != 0x7F;
        if (printable)
            return sjis;
    }

    // Show what is UTF-8 as it is and the rest as \xNN.
    QString out;
    const auto* p = reinterpret_cast<const unsigned char*>(native.constData());
    const auto* end = p + native.size();
    while (p < end) {
        char32_t cp = 0;
        // Bytes below 0x20 and bytes that start no valid UTF-8 sequence come out as \xNN, so byte
        // 0x9F shows as \x9F.
        const int n = *p < 0x80 ? (*p >= 0x20 ? 1 : 0) : utf8SequenceLength(p, end, &cp);
        if (n == 0) {
            out.append(QStringLiteral("\\x") +
                       QString::number(uint(*p), 16).toUpper().rightJustified(2, QLatin1Char('0')));
            ++p;
        } else {
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(p), n));
            p += n;
        }
    }
    return out;
}

QString displayPath(const QString& path)
{
    QString out;
    out.reserve(path.size());
    qsizetype start = 0;
    // i runs up to path.size() so the last name is flushed too; each name between '\' or '/' is
    // rendered on its own and the separators are kept.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != QLatin1Char('\\') && path[i] != QLatin1Char('/'))
            continue;
        out += displayName(path.mid(start, i - start));
        if (i < path.size())
            out += path[i];
        start = i + 1;
    }
    return out;
}

QString nativePathText(const QByteArray& nativePath)
{
    return nameFromNative(nativePath); // "/" is no escaped byte
}

QByteArray nativePathBytes(const QString& text)
{
    return nameToNative(text);
}

NativeTarget resolveLogical(const QString& logical)
{
    NativeTarget target;
    // Anything that is not a letter, a colon and then nothing or a separator returns target
    // unchanged; lowercase letters are taken as uppercase.
    if (logical.size() < 2 || logical.at(1) != QLatin1Char(':'))
        return target;
    const QChar letter = logical.at(0).toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
        return target;
    const QStringView rest = QStringView(logical).mid(2);
    if (!rest.isEmpty() && rest.front() != QLatin1Char('\\') && rest.front() != QLatin1Char('/'))
        return target; // drive-relative ("C:DATA") is not supported
    target.letter = letter;
    const std::optional<Drive> drive = DriveTable::current().drive(letter);
    if (!drive) {
        target.status = NativeTarget::NoDrive;
        return target;
    }
    if (drive->root.isEmpty()) {
        target.status = NativeTarget::NoMedium;
        return target;
    }

    QList<QByteArray> parts;
    qsizetype start = 0;
    // '.' and empty parts are dropped, and '..' drops the last part but never climbs above the
    // root: \A\..\..\B gives {B}. start reaches rest.size() once more so a trailing part is taken.
    while (start <= rest.size()) {
        qsizetype next = start;
        while (next < rest.size() && rest[next] != QLatin1Char('\\') &&
               rest[next] != QLatin1Char('/'))
            ++next;
        const QStringView part = rest.mid(start, next - start);
        if (part == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (!part.isEmpty() && part != QLatin1String("."))
            parts.append(nameToNative(part.toString()));
        start = next + 1;
    }
    target.status = NativeTarget::Ok;
    target.isRoot = parts.isEmpty();
    target.path = joinNative(drive->root, parts);
    return target;
}

QByteArray toNative(const QString& logical, bool* ok)
{
    const NativeTarget target = resolveLogical(logical);
    // The path comes back whatever the status; ok tells whether it can be used.
    if (ok)
        *ok = target.status == NativeTarget::Ok;
    return target.path;
}

QString toLogical(const QByteArray& native)
{
    if (!native.startsWith('/'))
        return {};
    std::optional<Drive> best;
    for (const Drive& drive : DriveTable::current().drives()) {
        const QByteArray& root = drive.root;
        if (root.isEmpty())
            continue;
        // The longest root holding the path wins, so with C at / and E at /media/usb,
        // /media/usb/DATA becomes E:\DATA and /media/usb alone gives E:.
        const bool holds = root == "/" || native == root ||
                           (native.startsWith(root) && native.at(root.size()) == '/');
        if (holds && (!best || root.size() > best->root.size()))
            best = drive;
    }
    if (!best)
        return {};
    QString logical = QString(best->letter) + QLatin1Char(':');
    const QByteArray rest = best->root == "/" ? native.mid(1) : native.mid(best->root.size() + 1);
    // Empty pieces from doubled slashes are skipped, and each name becomes reversible text.
    for (const QByteArray& part : rest.split('/')) {
        if (part.isEmpty())
            continue;
        logical += QLatin1Char('\\') + nameFromNative(part);
    }
    return logical;
}

} // namespace quorix::platform
