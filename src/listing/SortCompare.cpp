#include "listing/SortCompare.h"

#include "listing/AsciiCollation.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>

namespace quorix {

namespace {

// Folders smaller than this sort on one thread.
constexpr size_t kParallelKeysFrom = 20000;

// The size text without its "KB", as a number; texts that are no number count as 0.
int sizeNumber(const ListRow& row)
{
    if (row.sizeText.holdsValue())
        return int(row.sizeText.value());
    const QString& text = row.sizeText.heldText();
    return QStringView(text).chopped(qMin<qsizetype>(2, text.size())).toInt();
}

// The cell a sort by type, time or attributes orders by.
const PackedText& sortCell(const ListRow& row, int sortKind)
{
    switch (sortKind) {
    case SortByType:
        return row.typeText;
    case SortByTime:
        return row.timeText;
    default:
        return row.attributeText;
    }
}

QString sortText(const ListRow& row, int sortKind)
{
    switch (sortKind) {
    case SortByType:
        return row.typeText.text();
    case SortByTime:
        return row.timeText.text();
    case SortByAttributes:
        return row.attributeText.text();
    default:
        return row.caption;
    }
}

int baseCompare(const ListRow& a, const ListRow& b, int sortKind)
{
    switch (sortKind) {
    case SortByName:
    case SortByType:
    case SortByTime:
    case SortByAttributes:
        return listCollator().compare(sortText(a, sortKind), sortText(b, sortKind));
    case SortBySize:
        return sizeNumber(a) - sizeNumber(b);
    default:
        return 0;
    }
}

// Rows a cycle is looked ahead by: each move would otherwise wait for its row to come from
// memory; the list of places is small enough to stay near the processor.
constexpr int kLookAhead = 16;

// Puts rows in the order given by order (order[i] is the row that goes to place i), moving
// each row once along the cycles of the permutation instead of copying the whole list.
void applyOrder(std::vector<ListRow>& rows, std::vector<int>& order)
{
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] < 0 || size_t(order[start]) == start)
            continue;
        ListRow held = std::move(rows[start]);
        size_t place = start;
        // The rows kLookAhead places further along the cycle are asked for early.
        size_t ahead = start;
        for (int i = 0; i < kLookAhead && ahead != size_t(-1); ++i) {
            ahead = size_t(order[ahead]);
            if (ahead == start)
                ahead = size_t(-1);
        }
        for (;;) {
            if (ahead != size_t(-1)) {
                __builtin_prefetch(&rows[ahead]);
                ahead = size_t(order[ahead]);
                if (ahead == start)
                    ahead = size_t(-1);
            }
            const size_t from = size_t(order[place]);
            order[place] = -1;
            if (from == start) {
                rows[place] = std::move(held);
                break;
            }
            rows[place] = std::move(rows[from]);
            place = from;
        }
    }
}

// Sorts items by less, which must order every pair (ties broken by index), the two halves
// of a large list on two threads.
template <typename Item, typename Less> void sortIndexes(std::vector<Item>& order, Less less)
{
    if (order.size() >= kParallelKeysFrom) {
        const auto middle = order.begin() + std::ptrdiff_t(order.size() / 2);
        std::thread helper([&] { std::sort(middle, order.end(), less); });
        std::sort(order.begin(), middle, less);
        helper.join();
        std::inplace_merge(order.begin(), middle, order.end(), less);
    } else {
        std::sort(order.begin(), order.end(), less);
    }
}

// Stable sort of the rows by a three-way comparison of two row indexes.
template <typename Compare> void permuteBy(std::vector<ListRow>& rows, Compare compare)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    sortIndexes(order, [&](int x, int y) {
        const int c = compare(x, y);
        return c < 0 || (c == 0 && x < y);
    });
    applyOrder(rows, order);
}

} // namespace

int sortKindForLetter(const QString& fileSort, int previous)
{
    const QString& letters = sortLetters();
    if (fileSort.size() != 1)
        return previous;
    const qsizetype at = letters.indexOf(fileSort.at(0));
    return at < 0 ? previous : int(at) + 1;
}

const QCollator& listCollator()
{
    // The C locale collates by code point, which would put every upper-case name before
    // the lower-case ones; such a user gets the neutral collation instead.
    static QCollator collator;
    static QString forLocale;
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    if (forLocale != locale.name() || forLocale.isEmpty()) {
        collator = QCollator(locale);
        collator.setCaseSensitivity(Qt::CaseSensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        forLocale = locale.name();
    }
    return collator;
}

// A collator like listCollator() for use on another thread; made on the main thread.
static QCollator threadCollator()
{
    const QCollator& shared = listCollator();
    QCollator own(shared.locale());
    own.setCaseSensitivity(shared.caseSensitivity());
    own.setNumericMode(shared.numericMode());
    own.setIgnorePunctuation(shared.ignorePunctuation());
    return own;
}

const AsciiCollation* asciiCollation()
{
    static std::unique_ptr<AsciiCollation> table;
    static QString forLocale;
    const QCollator& collator = listCollator();
    const QString locale = collator.locale().name();
    if (forLocale != locale || forLocale.isEmpty()) {
        table = AsciiCollation::make(collator);
        forLocale = locale;
    }
    return table.get();
}

namespace {

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Makes the collation keys of the texts at the given indexes into keys, half of them on a
// second thread when there are many.
template <typename TextOf>
void makeKeys(const std::vector<int>& indexes, TextOf textOf,
              std::vector<std::optional<QCollatorSortKey>>& keys)
{
    auto make = [&](const QCollator& collator, size_t from, size_t to) {
        for (size_t m = from; m < to; ++m)
            keys[size_t(indexes[m])].emplace(collator.sortKey(textOf(indexes[m])));
    };
    const size_t half = indexes.size() >= kParallelKeysFrom ? indexes.size() / 2 : indexes.size();
    std::thread helper;
    if (half < indexes.size())
        helper = std::thread([&, own = threadCollator()] { make(own, half, indexes.size()); });
    make(listCollator(), 0, half);
    if (helper.joinable())
        helper.join();
}

// First place from from on in v where pred turns false (pred holds for a prefix of v): a
// step of 1, 2, 4, ... then a binary search, so a long run costs few comparisons.
template <typename Pred> size_t gallop(const std::vector<int>& v, size_t from, Pred pred)
{
    size_t low = from;
    size_t step = 1;
    size_t high = from;
    while (high < v.size() && pred(v[high])) {
        low = high + 1;
        high = from + step;
        step *= 2;
    }
    high = std::min(high, v.size());
    return size_t(std::partition_point(v.begin() + std::ptrdiff_t(low),
                                       v.begin() + std::ptrdiff_t(high), pred) -
                  v.begin());
}

// Merges two sorted runs of indexes. Names of one kind often follow each other in long runs
// (all ASCII names before the Japanese ones), which galloping finds with few comparisons.
template <typename Less>
std::vector<int> gallopMerge(const std::vector<int>& a, const std::vector<int>& b, Less less)
{
    std::vector<int> out;
    out.reserve(a.size() + b.size());
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        size_t end = gallop(a, i, [&](int x) { return less(x, b[j]); });
        out.insert(out.end(), a.begin() + std::ptrdiff_t(i), a.begin() + std::ptrdiff_t(end));
        i = end;
        if (i == a.size())
            break;
        end = gallop(b, j, [&](int y) { return less(y, a[i]); });
        out.insert(out.end(), b.begin() + std::ptrdiff_t(j), b.begin() + std::ptrdiff_t(end));
        j = end;
    }
    out.insert(out.end(), a.begin() + std::ptrdiff_t(i), a.end());
    out.insert(out.end(), b.begin() + std::ptrdiff_t(j), b.end());
    return out;
}

// The order of n texts as listCollator() gives it, ties in index order, descending when
// direction is -1. Plain ASCII texts are compared by the table; keyOf(i) gives the collation
// key of every other text. The two kinds are sorted apart and then merged, so a key is
// needed only where a text has more than ASCII.
template <typename TextOf, typename KeyOf>
std::vector<int> collationOrder(size_t n, TextOf textOf, KeyOf keyOf,
                                const std::vector<bool>& plain, int direction)
{
    const AsciiCollation* table = asciiCollation();
    // Plain texts sort by their prefixes, held side by side with the index; only texts
    // whose first 27 characters tie are compared in full.
    struct Plain
    {
        AsciiCollation::Prefix prefix;
        int index;
    };
    std::vector<Plain> plainItems;
    std::vector<int> otherOrder;
    for (size_t i = 0; i < n; ++i) {
        if (plain[i])
            plainItems.push_back({table->prefix(textOf(int(i))), int(i)});
        else
            otherOrder.push_back(int(i));
    }
    sortIndexes(plainItems, [&](const Plain& a, const Plain& b) {
        int c;
        if (a.prefix.hi != b.prefix.hi)
            c = a.prefix.hi < b.prefix.hi ? -1 : 1;
        else if (a.prefix.mid != b.prefix.mid)
            c = a.prefix.mid < b.prefix.mid ? -1 : 1;
        else if (a.prefix.lo != b.prefix.lo)
            c = a.prefix.lo < b.prefix.lo ? -1 : 1;
        else
            c = table->compare(textOf(a.index), textOf(b.index));
        c *= direction;
        return c < 0 || (c == 0 && a.index < b.index);
    });
    std::vector<int> plainOrder(plainItems.size());
    for (size_t i = 0; i < plainItems.size(); ++i)
        plainOrder[i] = plainItems[i].index;
    plainItems = {};
    sortIndexes(otherOrder, [&](int x, int y) {
        const int c = direction * keyOf(x).compare(keyOf(y));
        return c < 0 || (c == 0 && x < y);
    });
    if (plainOrder.empty())
        return otherOrder;
    if (otherOrder.empty())
        return plainOrder;
    const QCollator& collator = listCollator();
    return gallopMerge(plainOrder, otherOrder, [&](int x, int y) {
        int c = table->compare(textOf(x), textOf(y));
        if (c == AsciiCollation::kUndecided)
            c = sign(collator.compare(textOf(x), textOf(y)));
        c *= direction;
        return c < 0 || (c == 0 && x < y);
    });
}

std::vector<bool> plainTexts(size_t n, const std::function<const QString&(int)>& textOf)
{
    std::vector<bool> plain(n, false);
    if (asciiCollation()) {
        for (size_t i = 0; i < n; ++i)
            plain[i] = AsciiCollation::isPlain(textOf(int(i)));
    }
    return plain;
}

// Name order. Keys of names that need them are kept in the rows, so that sorting by name
// again costs no key.
void sortByName(std::vector<ListRow>& rows, int direction)
{
    const auto caption = [&](int i) -> const QString& { return rows[size_t(i)].caption; };
    const std::vector<bool> plain = plainTexts(rows.size(), caption);
    std::vector<int> missing;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!plain[i] && !rows[i].cachedNameKey())
            missing.push_back(int(i));
    }
    // Most folders need no key at all: no list of a place per row then.
    std::vector<std::optional<QCollatorSortKey>> keys(missing.empty() ? 0 : rows.size());
    makeKeys(missing, caption, keys);
    for (int i : missing)
        rows[size_t(i)].nameKey = ListRow::NameKey{rows[size_t(i)].caption, *keys[size_t(i)]};
    keys = {};
    std::vector<int> order = collationOrder(
        rows.size(), caption,
        [&](int i) -> const QCollatorSortKey& { return *rows[size_t(i)].cachedNameKey(); }, plain,
        direction);
    applyOrder(rows, order);
}

// Type, time and attribute order. These texts repeat over many rows: each distinct text is
// placed once and the rows follow the places.
void sortByText(std::vector<ListRow>& rows, int sortKind, int direction)
{
    // Cells with the same bits hold the same text, so most rows find their text without
    // making it; cells with other bits and the same text still share one place.
    QHash<quint64, int> indexOfBits;
    QHash<QString, int> indexOf;
    std::vector<QString> distinct;
    std::vector<int> textOfRow(rows.size());
    quint64 lastBits = 0;
    int lastIndex = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const quint64 bits = sortCell(rows[i], sortKind).bits();
        if (lastIndex < 0 || bits != lastBits) {
            auto known = indexOfBits.constFind(bits);
            if (known == indexOfBits.constEnd()) {
                const QString text = sortText(rows[i], sortKind);
                auto found = indexOf.constFind(text);
                if (found == indexOf.constEnd()) {
                    found = indexOf.insert(text, int(distinct.size()));
                    distinct.push_back(text);
                }
                known = indexOfBits.insert(bits, *found);
            }
            lastBits = bits;
            lastIndex = *known;
        }
        textOfRow[i] = lastIndex;
    }
    const auto text = [&](int i) -> const QString& { return distinct[size_t(i)]; };
    const std::vector<bool> plain = plainTexts(distinct.size(), text);
    std::vector<int> needKeys;
    for (size_t i = 0; i < distinct.size(); ++i) {
        if (!plain[i])
            needKeys.push_back(int(i));
    }
    std::vector<std::optional<QCollatorSortKey>> keys(distinct.size());
    makeKeys(needKeys, text, keys);
    const std::vector<int> textOrder = collationOrder(
        distinct.size(), text, [&](int i) -> const QCollatorSortKey& { return *keys[size_t(i)]; },
        plain, 1);
    // Equal texts by the collation share a place.
    std::vector<int> place(distinct.size());
    const QCollator& collator = listCollator();
    for (size_t k = 0; k < textOrder.size(); ++k) {
        const int i = textOrder[k];
        const int previous = k == 0 ? -1 : textOrder[k - 1];
        place[size_t(i)] = k == 0 ? 0
                           : collator.compare(text(previous), text(i)) == 0
                               ? place[size_t(previous)]
                               : place[size_t(previous)] + 1;
    }
    permuteBy(rows, [&](int x, int y) {
        const int a = place[size_t(textOfRow[size_t(x)])];
        const int b = place[size_t(textOfRow[size_t(y)])];
        return direction * ((a > b) - (a < b));
    });
}

} // namespace

int CompareAscending(const ListRow& a, const ListRow& b, int sortKind)
{
    return baseCompare(a, b, sortKind);
}

int CompareDescending(const ListRow& a, const ListRow& b, int sortKind)
{
    return baseCompare(b, a, sortKind);
}

void sortFileRows(std::vector<ListRow>& rows, int sortKind, bool descending)
{
    if (rows.size() < 2)
        return;
    const int direction = descending ? -1 : 1;
    if (sortKind == SortBySize) {
        std::vector<int> n(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            n[i] = sizeNumber(rows[i]);
        permuteBy(rows, [&](int x, int y) {
            const int a = n[size_t(x)];
            const int b = n[size_t(y)];
            return direction * ((a > b) - (a < b));
        });
        return;
    }
    if (sortKind == SortByName)
        sortByName(rows, direction);
    else if (sortKind >= SortByType && sortKind <= SortByAttributes)
        sortByText(rows, sortKind, direction);
    // Any other kind compares every pair as equal: the order stays.
}

void sortByCaption(std::vector<ListRow>& rows)
{
    sortFileRows(rows, SortByName, false);
}

BackgroundNameKeys::BackgroundNameKeys(std::vector<QString> names)
    : m_names(std::move(names)), m_keys(m_names.size()), m_skipPlain(asciiCollation() != nullptr)
{
    // Read on this thread: listCollator() may only be touched here.
    QCollator collator = threadCollator();
    m_thread = std::thread([this, collator = std::move(collator)] { makeKeys(collator); });
}

void BackgroundNameKeys::makeKeys(const QCollator& collator)
{
    constexpr size_t block = 256;
    for (;;) {
        const size_t from = m_next.fetch_add(block);
        if (from >= m_names.size())
            return;
        const size_t to = std::min(from + block, m_names.size());
        for (size_t i = from; i < to; ++i) {
            // Plain names sort without a key.
            if (!m_skipPlain || !AsciiCollation::isPlain(m_names[i]))
                m_keys[i].emplace(collator.sortKey(m_names[i]));
        }
    }
}

BackgroundNameKeys::~BackgroundNameKeys()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<std::optional<QCollatorSortKey>> BackgroundNameKeys::take()
{
    // The keys still to be made are shared between this thread and the helper.
    makeKeys(listCollator());
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_keys);
}

QString sortLabelText(int sortKind, SortDirection direction)
{
    static const char16_t* const keyTexts[] = {u" 名前", u" サイズ", u" 種類", u" 更新日時",
                                               u" 属性"};
    QString label = QStringLiteral("ソートタイプ：");
    if (sortKind >= SortByName && sortKind <= SortByAttributes)
        label += QString::fromUtf16(keyTexts[sortKind - 1]);
    label += direction == SortDirection::Descending ? QStringLiteral("   向き： 降順")
                                                    : QStringLiteral("   向き： 昇順");
    return label;
}

QString sortLetterForColumn(int column)
{
    const QString& letters = sortLetters();
    return column >= 0 && column < letters.size() ? QString(letters.at(column)) : QString();
}

void applyColumnClick(int column, QString& fileSort, SortDirection& direction)
{
    const QString letter = sortLetterForColumn(column);
    if (letter.isEmpty())
        return;
    if (fileSort == letter)
        direction = direction == SortDirection::Descending ? SortDirection::Ascending
                                                           : SortDirection::Descending;
    fileSort = letter;
}

} // namespace quorix
