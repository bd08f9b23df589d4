#include "listing/PackedText.h"

#include <QAtomicInt>

namespace quorix {

struct PackedText::Block
{
    QAtomicInt ref{1};
    QString text;
};

namespace {

const QString& emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

PackedText& PackedText::operator=(const PackedText& other)
{
    if (this != &other) {
        other.retain();
        release();
        m_bits = other.m_bits;
    }
    return *this;
}

PackedText& PackedText::operator=(const QString& text)
{
    // Made first: text may be the one this cell holds.
    PackedText made(text);
    return *this = std::move(made);
}

const QString& PackedText::heldText() const
{
    if (m_bits == 0 || holdsValue())
        return emptyText();
    return reinterpret_cast<const Block*>(quintptr(m_bits))->text;
}

PackedText PackedText::fromValue(qint64 value)
{
    PackedText packed;
    packed.m_bits = (quint64(value) << 1) | 1;
    return packed;
}

void PackedText::setText(const QString& text)
{
    // Blocks come from the allocator, aligned: their lowest bit is free for the tag.
    m_bits = text.isEmpty() ? 0 : quint64(quintptr(new Block{1, text}));
}

void PackedText::retainBlock() const
{
    reinterpret_cast<Block*>(quintptr(m_bits))->ref.ref();
}

void PackedText::releaseBlock()
{
    auto* block = reinterpret_cast<Block*>(quintptr(m_bits));
    if (!block->ref.deref())
        delete block;
}

} // namespace quorix
