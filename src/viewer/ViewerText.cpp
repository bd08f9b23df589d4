#include "viewer/ViewerText.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"
#include "viewer/ViewerTexts.h"

#include <QStringDecoder>

#include <cstring>

namespace quorix::viewer {

namespace {

struct Walk
{
    qsizetype bytes = 0;  // bytes taken
    qsizetype units = 0;  // characters they make
    bool invalid = false; // stopped at a byte sequence that is not UTF-8
};

// A lead byte whose sequence the end of the bytes cuts off.
bool cutOffSequence(const uchar* p, const uchar* end)
{
    const uchar lead = *p;
    const qsizetype need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || end - p >= need)
        return false;
    for (const uchar* q = p + 1; q < end; ++q) {
        if ((*q & 0xC0) != 0x80)
            return false;
    }
    return true;
}

// Valid UTF-8 from the start until maxUnits characters; a sequence cut off by the end is
// left out unless complete.
Walk walkUtf8(const uchar* begin, const uchar* end, qsizetype maxUnits, bool complete)
{
    Walk w;
    const uchar* p = begin;
    while (p < end && w.units < maxUnits) {
        // Eight ASCII bytes at a time: most text is mostly ASCII.
        if (end - p >= 8 && maxUnits - w.units >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                w.units += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            ++p;
            ++w.units;
            continue;
        }
        // Three bytes whose lead rules out overlong forms and surrogates (most kana and
        // kanji): only the continuation bytes need a look.
        if (end - p >= 3 && ((*p >= 0xE1 && *p <= 0xEC) || *p == 0xEE || *p == 0xEF) &&
            (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            p += 3;
            ++w.units;
            continue;
        }
        char32_t cp = 0;
        const int n = platform::utf8SequenceLength(p, end, &cp);
        if (n == 0) {
            if (!complete && cutOffSequence(p, end))
                break;
            w.invalid = true;
            break;
        }
        const int units = cp >= 0x10000 ? 2 : 1;
        if (w.units + units > maxUnits)
            break;
        p += n;
        w.units += units;
    }
    w.bytes = p - begin;
    return w;
}

bool isCp932Lead(uchar c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Code page 932 from the start until about maxUnits characters: a lead byte and the byte
// after it count as one character (the decoder may make two of a pair it cannot map, so
// the count is a floor). A lead byte cut off by the end is left out unless complete.
Walk walkCp932(const uchar* begin, const uchar* end, qsizetype maxUnits, bool complete)
{
    Walk w;
    const uchar* p = begin;
    while (p < end && w.units < maxUnits) {
        if (isCp932Lead(*p)) {
            if (end - p >= 2)
                p += 2;
            else if (complete)
                ++p;
            else
                break;
        } else {
            ++p;
        }
        ++w.units;
    }
    w.bytes = p - begin;
    return w;
}

QByteArrayView beforeZero(QByteArrayView bytes, bool* foundZero)
{
    const void* zero =
        bytes.isEmpty() ? nullptr : std::memchr(bytes.data(), 0, size_t(bytes.size()));
    *foundZero = zero != nullptr;
    return zero ? bytes.first(static_cast<const char*>(zero) - bytes.data()) : bytes;
}

QString decodeUtf8(QByteArrayView bytes, qsizetype units)
{
    QString text(units, Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

// CR LF and a lone CR become LF, in place.
void unifyLineEnds(QString& text)
{
    qsizetype i = text.indexOf(u'\r');
    if (i < 0)
        return;
    QChar* d = text.data();
    const qsizetype n = text.size();
    qsizetype out = i;
    for (; i < n; ++i) {
        if (d[i] == u'\r') {
            d[out++] = u'\n';
            if (i + 1 < n && d[i + 1] == u'\n')
                ++i;
        } else {
            d[out++] = d[i];
        }
    }
    text.truncate(out);
}

} // namespace

ViewerText decodeViewerText(QByteArrayView bytes, bool complete, qsizetype limit)
{
    bool zero = false;
    bytes = beforeZero(bytes, &zero);
    complete = complete || zero;
    const auto* begin = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = begin + bytes.size();
    // Room for the file's own characters once the notice and its line end are added.
    const qsizetype room = qMax<qsizetype>(0, limit - viewertexts::kCutNotice.size() - 1);

    ViewerText result;
    Walk w = walkUtf8(begin, end, limit, complete);
    if (!w.invalid) {
        result.cut = !complete || w.bytes < bytes.size();
        if (result.cut)
            w = walkUtf8(begin, end, room, complete);
        result.text = decodeUtf8(bytes.first(w.bytes), w.units);
    } else {
        w = walkCp932(begin, end, limit, complete);
        result.cut = !complete || w.bytes < bytes.size();
        if (result.cut)
            w = walkCp932(begin, end, room, complete);
        result.text = platform::fromCp932(QByteArray::fromRawData(bytes.data(), w.bytes));
        // The decoder makes two characters of a pair it cannot map: cut again when needed.
        if (result.text.size() > (result.cut ? room : limit)) {
            result.text.truncate(room);
            result.cut = true;
        }
    }
    unifyLineEnds(result.text);
    if (result.cut) {
        if (!result.text.isEmpty() && !result.text.endsWith(u'\n'))
            result.text += u'\n';
        result.text += viewertexts::kCutNotice;
    }
    result.text.squeeze();
    return result;
}

qsizetype viewerBytesWanted(QByteArrayView bytes, qsizetype limit)
{
    bool zero = false;
    bytes = beforeZero(bytes, &zero);
    if (zero)
        return 0;
    const auto* begin = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = begin + bytes.size();
    const Walk w = walkUtf8(begin, end, limit, false);
    if (!w.invalid)
        return w.units >= limit ? 0 : (limit - w.units) * 3 + 3;
    const Walk c = walkCp932(begin, end, limit, false);
    return c.units >= limit ? 0 : (limit - c.units) * 2 + 1;
}

} // namespace quorix::viewer
