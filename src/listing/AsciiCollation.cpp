#include "listing/AsciiCollation.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace quorix {

namespace {

constexpr char16_t kFirst = 0x20;
constexpr char16_t kLast = 0x7E;

bool printable(char16_t c)
{
    return c >= kFirst && c <= kLast;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

bool AsciiCollation::isPlain(QStringView name)
{
    // Four characters at a time: each is below 0x80, from 0x20 on (adding 0x60 sets its
    // 0x80 bit) and not 0x7F (adding 1 would set it).
    constexpr quint64 kHigh = 0xFF80FF80FF80FF80u;
    constexpr quint64 kBit7 = 0x0080008000800080u;
    const char16_t* c = name.utf16();
    const char16_t* const end = c + name.size();
    for (; end - c >= 4; c += 4) {
        quint64 x;
        std::memcpy(&x, c, sizeof x);
        if ((x & kHigh) != 0 || ((x + 0x0060006000600060u) & kBit7) != kBit7 ||
            ((x + 0x0001000100010001u) & kBit7) != 0)
            return false;
    }
    for (; c < end; ++c) {
        if (!printable(*c))
            return false;
    }
    return true;
}

int AsciiCollation::compare(QStringView a, QStringView b) const
{
    const qsizetype common = std::min(a.size(), b.size());
    int tertiary = 0;
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (!printable(x) || !printable(y))
            return kUndecided;
        if (m_primary[x] != m_primary[y]) {
            // A mark after either character could join it into another letter.
            if ((i + 1 < a.size() && !printable(a[i + 1].unicode())) ||
                (i + 1 < b.size() && !printable(b[i + 1].unicode())))
                return kUndecided;
            return m_primary[x] < m_primary[y] ? -1 : 1;
        }
        if (tertiary == 0 && m_tertiary[x] != m_tertiary[y])
            tertiary = m_tertiary[x] < m_tertiary[y] ? -1 : 1;
    }
    if (a.size() != b.size()) {
        // The longer name's rest decides at the first level only when it is plain too.
        const QStringView rest = a.size() > b.size() ? a.mid(common) : b.mid(common);
        if (!isPlain(rest))
            return kUndecided;
        return a.size() < b.size() ? -1 : 1;
    }
    return tertiary;
}

AsciiCollation::Prefix AsciiCollation::prefix(QStringView plainName) const
{
    // A place is at most 95 (the printable characters, plus one): seven bits.
    quint64 words[3] = {0, 0, 0};
    const qsizetype n = std::min(plainName.size(), kPrefixPlaces);
    for (qsizetype i = 0; i < n; ++i)
        words[i / 9] = (words[i / 9] << 7) | (m_primary[plainName[i].unicode()] + 1u);
    // The places past the end of a short name are 0.
    for (qsizetype w = 0; w < 3; ++w) {
        const qsizetype filled = std::clamp<qsizetype>(n - 9 * w, 0, 9);
        if (filled < 9)
            words[w] <<= 7 * (9 - filled);
    }
    return {words[0], words[1], words[2]};
}

std::unique_ptr<AsciiCollation> AsciiCollation::make(const QCollator& collator)
{
    if (collator.caseSensitivity() != Qt::CaseSensitive || collator.ignorePunctuation() ||
        collator.numericMode())
        return nullptr;
    QCollator caseless(collator.locale());
    caseless.setCaseSensitivity(Qt::CaseInsensitive);

    std::vector<char16_t> chars(kLast - kFirst + 1);
    std::iota(chars.begin(), chars.end(), kFirst);
    const auto text = [](char16_t c) { return QString(QChar(c)); };
    std::stable_sort(chars.begin(), chars.end(), [&](char16_t x, char16_t y) {
        return collator.compare(text(x), text(y)) < 0;
    });
    std::unique_ptr<AsciiCollation> table(new AsciiCollation);
    int primary = 0;
    int tertiary = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0) {
            const int caselessOrder = caseless.compare(text(chars[i - 1]), text(chars[i]));
            if (caselessOrder > 0)
                return nullptr;
            if (caselessOrder < 0) {
                ++primary;
                tertiary = 0;
            } else if (collator.compare(text(chars[i - 1]), text(chars[i])) != 0) {
                ++tertiary;
            } else {
                return nullptr; // two characters the collator cannot tell apart
            }
        }
        table->m_primary[chars[i]] = static_cast<unsigned char>(primary);
        table->m_tertiary[chars[i]] = static_cast<unsigned char>(tertiary);
    }

    // The proof: every name of one and two characters, in the collator's order, must be in
    // the same order by the table, ties included.
    std::vector<QString> names;
    names.reserve(chars.size() * (chars.size() + 1));
    for (char16_t x = kFirst; x <= kLast; ++x) {
        names.push_back(text(x));
        for (char16_t y = kFirst; y <= kLast; ++y)
            names.push_back(text(x) + QChar(y));
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.push_back(collator.sortKey(name));
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](size_t x, size_t y) { return keys[x].compare(keys[y]) < 0; });
    for (size_t i = 1; i < order.size(); ++i) {
        const size_t x = order[i - 1];
        const size_t y = order[i];
        if (table->compare(names[x], names[y]) != sign(keys[x].compare(keys[y])))
            return nullptr;
    }
    return table;
}

} // namespace quorix
