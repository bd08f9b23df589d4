#pragma once

#include <QDebug>
#include <QString>

namespace quorix {

// A text of one cell of a list row, held in eight bytes: nothing, a number the column
// turns into its text when the text is read, or a text block shared by every copy (the
// rows of one type share one block). A large folder then costs no string per cell.
class PackedText
{
public:
    PackedText() = default;
    PackedText(const QString& text) { setText(text); } // NOLINT: reads like the text it holds
    PackedText(const PackedText& other) : m_bits(other.m_bits) { retain(); }
    PackedText(PackedText&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
    ~PackedText() { release(); }
    PackedText& operator=(const PackedText& other);
    PackedText& operator=(PackedText&& other) noexcept
    {
        if (this != &other) {
            release();
            m_bits = other.m_bits;
            other.m_bits = 0;
        }
        return *this;
    }
    PackedText& operator=(const QString& text);

    // True when the cell holds a number (see value()), not a text.
    bool holdsValue() const { return m_bits & 1; }
    qint64 value() const { return qint64(m_bits) >> 1; }
    // The text held as such; empty for a number or nothing.
    const QString& heldText() const;
    // What the cell holds, as bits: equal bits mean equal texts (not the other way round).
    quint64 bits() const { return m_bits; }

protected:
    // A cell holding a number; it must fit in 62 bits.
    static PackedText fromValue(qint64 value);

private:
    struct Block;
    void setText(const QString& text);
    // Numbers and nothing own no block: only blocks are counted (out of line).
    bool holdsBlock() const { return m_bits != 0 && !(m_bits & 1); }
    void retain() const
    {
        if (holdsBlock())
            retainBlock();
    }
    void release()
    {
        if (holdsBlock())
            releaseBlock();
        m_bits = 0;
    }
    void retainBlock() const;
    void releaseBlock();

    quint64 m_bits = 0;
};

// A text of a cell that is always a text: a type name or a friendly name.
class SharedText : public PackedText
{
public:
    using PackedText::PackedText;
    using PackedText::operator=;
    const QString& text() const { return heldText(); }
    operator const QString&() const { return heldText(); } // NOLINT: used where a text is
    bool isEmpty() const { return heldText().isEmpty(); }
    bool contains(QChar c) const { return heldText().contains(c); }

    friend bool operator==(const SharedText& a, const SharedText& b)
    {
        return a.bits() == b.bits() || a.text() == b.text();
    }
    friend bool operator!=(const SharedText& a, const SharedText& b) { return !(a == b); }
    friend bool operator==(const SharedText& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const QString& a, const SharedText& b) { return a == b.text(); }
    friend bool operator!=(const SharedText& a, const QString& b) { return a.text() != b; }
    friend bool operator!=(const QString& a, const SharedText& b) { return a != b.text(); }
    friend QDebug operator<<(QDebug debug, const SharedText& t) { return debug << t.text(); }
};

// A cell whose number is turned into text by Format when the text is read (sizes, times,
// attributes); a text set as such is held as a text.
template <QString (*Format)(qint64)> class FormattedText : public PackedText
{
public:
    using PackedText::PackedText;
    using PackedText::operator=;
    static FormattedText number(qint64 value) { return FormattedText(fromValue(value)); }

    QString text() const { return holdsValue() ? Format(value()) : heldText(); }
    operator QString() const { return text(); } // NOLINT: used where a text is
    bool isEmpty() const { return holdsValue() ? Format(value()).isEmpty() : heldText().isEmpty(); }
    bool contains(QChar c) const { return text().contains(c); }

    friend bool operator==(const FormattedText& a, const FormattedText& b)
    {
        return a.bits() == b.bits() || a.text() == b.text();
    }
    friend bool operator!=(const FormattedText& a, const FormattedText& b) { return !(a == b); }
    friend bool operator==(const FormattedText& a, const QString& b) { return a.text() == b; }
    friend bool operator==(const QString& a, const FormattedText& b) { return a == b.text(); }
    friend bool operator!=(const FormattedText& a, const QString& b) { return a.text() != b; }
    friend bool operator!=(const QString& a, const FormattedText& b) { return a != b.text(); }
    friend QDebug operator<<(QDebug debug, const FormattedText& t) { return debug << t.text(); }

private:
    explicit FormattedText(PackedText packed) : PackedText(std::move(packed)) {}
};

} // namespace quorix
