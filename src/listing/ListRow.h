#pragma once

#include "listing/PackedText.h"
#include "listing/RowTexts.h"

#include <QCollatorSortKey>
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QString>

namespace quorix {

// How a row of the main list is drawn; the widget side turns it into a colour and font.
enum class RowColour : quint8 {
    WindowText,   // folders, the ".." row and plain files
    Navy,         // programs with an icon
    Purple,       // system files
    Grey,         // hidden files
    MaroonStruck, // read-only files: maroon and struck out
};

// The size column: a number of kilobytes ("12KB"), or a text.
using SizeText = FormattedText<&kilobyteText>;
// The modified column: a minute as localMinuteOf() counts it ("2024-01-02 03:04"), or a text.
using TimeText = FormattedText<&localMinuteText>;
// The attribute column: attribute bits ("RA"), or a text.
using AttributeText = FormattedText<&attributeLetters>;

// One line of the main list. The texts are exactly what the commands compare and copy;
// caption is the reversible name every path is built from. The other cells hold what a
// large folder holds many times (a size, a minute, attribute bits, a type shared with the
// rows of that type) and give their texts when read, so a row stays small.
struct ListRow
{
    QString caption;
    SizeText sizeText;
    SharedText typeText;
    TimeText timeText;
    AttributeText attributeText;
    int imageIndex = 0;
    RowColour colour = RowColour::WindowText;
    // Friendlier form of caption for drawing and reading out; empty when it equals caption.
    SharedText displayName;
    // Collation key of a caption, kept once made so that sorting by name again is cheap.
    // Plain ASCII names sort without one, so most rows hold none: one pointer each.
    struct NameKey
    {
        QString caption; // the caption the key was made for
        QCollatorSortKey key;
    };
    class NameKeySlot
    {
    public:
        NameKeySlot& operator=(NameKey key)
        {
            m_key = new Shared(std::move(key));
            return *this;
        }
        explicit operator bool() const { return bool(m_key); }
        const NameKey* operator->() const { return &m_key->key; }

    private:
        struct Shared : QSharedData
        {
            explicit Shared(NameKey k) : key(std::move(k)) {}
            NameKey key;
        };
        QExplicitlySharedDataPointer<Shared> m_key;
    };
    NameKeySlot nameKey;

    const QString& shownName() const
    {
        return displayName.isEmpty() ? caption : displayName.text();
    }
    // The kept name key, when it still belongs to the caption (a renamed row has none).
    const QCollatorSortKey* cachedNameKey() const
    {
        return nameKey && nameKey->caption == caption ? &nameKey->key : nullptr;
    }
};

} // namespace quorix
