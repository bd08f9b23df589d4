#pragma once

#include <QStringView>

#include <array>
#include <memory>

class QCollator;

namespace quorix {

// Compares names of printable ASCII characters (space to '~') in the order a collator gives
// them, without making its collation keys. Most file names are plain ASCII; comparing them
// here costs a table lookup per character instead of an ICU key per name.
//
// The table is read off the collator itself (each character's place, and which characters
// differ by case only), and then proven on every one- and two-character name: a collator
// whose locale joins letters (contractions such as "ch") or otherwise disagrees with a
// character-by-character comparison gets no table, and every name goes to the collator.
class AsciiCollation
{
public:
    // Result of compare() when the names need the collator.
    static constexpr int kUndecided = 2;

    // The table for a collator that is case-sensitive and does not ignore punctuation, or
    // null when it cannot stand in for that collator.
    static std::unique_ptr<AsciiCollation> make(const QCollator& collator);

    // True when every character of name is printable ASCII.
    static bool isPlain(QStringView name);

    // -1, 0 or 1 as the collator orders a and b; kUndecided when a character that is not
    // printable ASCII takes part in the decision (the collator must then compare).
    int compare(QStringView a, QStringView b) const;

    // The first-level places of the first 27 characters of a plain name, seven bits each
    // (0 past its end), nine to a number: two names whose prefixes differ are ordered as
    // their prefixes are (hi first, then mid, then lo); equal prefixes need compare().
    static constexpr qsizetype kPrefixPlaces = 27;
    struct Prefix
    {
        quint64 hi = 0;
        quint64 mid = 0;
        quint64 lo = 0;
    };
    Prefix prefix(QStringView plainName) const;

private:
    AsciiCollation() = default;

    // Place of a character ignoring case, and its place among the characters of that place.
    std::array<unsigned char, 128> m_primary{};
    std::array<unsigned char, 128> m_tertiary{};
};

} // namespace quorix
