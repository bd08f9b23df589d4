/*
 * Pulls one icon out of a Windows program file by walking its PE headers and resource tree through
 * a ByteSource, reading only the byte ranges it needs. PeFile::open() must succeed first: it
 * checks the DOS and PE signatures, records the section table and turns the resource directory's
 * address into the file offset that resourceData() works from. firstProgramIcon() takes the first
 * icon group and lets chooseImage() pick one entry by size. It then fetches that image by its id,
 * refuses an oversized PNG and wraps the image in a one-entry .ico file; every failure on the way
 * gives nullopt.
 */
#include "listing/PeIconReader.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace quorix {

QByteArray MemoryByteSource::read(qint64 offset, qint64 length)
{
    // A negative offset, a length of zero or less, or an offset at or past the end gives an empty
    // array; a read running past the end is cut to the bytes left, e.g. offset 90 with length 20
    // on 100 bytes gives 10 bytes.
    if (offset < 0 || length <= 0 || offset >= m_bytes.size())
        return {};
    return m_bytes.mid(offset, qMin(length, m_bytes.size() - offset));
}

namespace {

constexpr quint32 kGroupIconType = 14; // RT_GROUP_ICON
constexpr quint32 kIconType = 3;       // RT_ICON
// Caps on counts read from the file, so a damaged header cannot make the reader allocate or loop
// without bound.
constexpr int kMaxSections = 96;
constexpr int kMaxDirectoryEntries = 4096;
constexpr int kMaxGroupEntries = 256;

// No bounds check here: each caller in this file reads only inside an array that exact() returned
// at the length it asked for, or that it measured first.
quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// fileOffset() maps a relative virtual address to the file through virtualAddress, rawSize and
// rawOffset.
struct Section
{
    quint32 virtualAddress;
    quint32 virtualSize;
    quint32 rawSize;
    quint32 rawOffset;
};

struct ResourceEntry
{
    quint32 name;   // id, or a name offset with the high bit set
    quint32 offset; // high bit set: a further directory
};

// Reads a PE image through a ByteSource held by reference, so the source must outlive it;
// m_sections and m_resourceBase are set only by open(), which must return true before
// resourceData() is called.
class PeFile
{
public:
    explicit PeFile(ByteSource& file) : m_file(file) {}

    bool open()
    {
        // The DOS header is 64 bytes; the four bytes at 0x3C give the file offset of the PE
        // signature.
        const QByteArray dos = exact(0, 64);
        if (dos.isEmpty() || dos.at(0) != 'M' || dos.at(1) != 'Z')
            return false;
        const qint64 pe = u32(dos, 0x3C);
        // The signature plus the 20-byte file header: the section count sits at 6 and the optional
        // header's size at 20, counted from the signature.
        const QByteArray head = exact(pe, 24);
        if (head.isEmpty() || !head.startsWith(QByteArrayView("PE\0\0", 4)))
            return false;
        const int sectionCount = u16(head, 6);
        const quint16 optionalSize = u16(head, 20);
        if (sectionCount == 0 || sectionCount > kMaxSections)
            return false;
        const QByteArray opt = exact(pe + 24, optionalSize);
        if (opt.size() < 2)
            return false;
        // dirCountAt is where the data-directory count lies in the optional header; the 8-byte
        // data directories follow it.
        qsizetype dirCountAt = 0;
        switch (u16(opt, 0)) {
        case 0x10B:
            dirCountAt = 92;
            break; // 32-bit image
        case 0x20B:
            dirCountAt = 108;
            break; // 64-bit image
        default:
            return false;
        }
        // The resource directory is the third data directory: past the 4-byte count and two 8-byte
        // entries, so 112 for a 32-bit image and 128 for a 64-bit one; a count below 3 means there
        // is none.
        const qsizetype resourceDirAt = dirCountAt + 4 + 2 * 8;
        if (opt.size() < resourceDirAt + 8 || u32(opt, dirCountAt) < 3)
            return false;
        const quint32 resourceRva = u32(opt, resourceDirAt);
        if (resourceRva == 0)
            return false;

        // The section table follows the optional header at 40 bytes per section: virtual size at
        // 8, virtual address at 12, raw size at 16, raw offset at 20.
        const QByteArray table = exact(pe + 24 + optionalSize, qint64(sectionCount) * 40);
        if (table.isEmpty())
            return false;
        for (int i = 0; i < sectionCount; ++i) {
            const qsizetype s = qsizetype(i) * 40;
            m_sections.push_back(
                {u32(table, s + 12), u32(table, s + 8), u32(table, s + 16), u32(table, s + 20)});
        }
        // Every directory offset inside the resource tree is relative to this file position.
        const std::optional<qint64> base = fileOffset(resourceRva);
        if (!base)
            return false;
        m_resourceBase = *base;
        return true;
    }

    // The icon group's bytes and the file position of a resource given by type and index.
    std::optional<QByteArray> resourceData(quint32 type, std::optional<quint32> id, qint64 maxBytes)
    {
        // A set high bit on an entry's offset means it leads to a further directory, so the first
        // two levels must have it and the language level must not.
        const std::optional<ResourceEntry> typeEntry = findEntry(0, type);
        if (!typeEntry || !(typeEntry->offset & 0x80000000u))
            return std::nullopt;
        // Second level: the first group in directory order, or the one with the given id.
        std::optional<ResourceEntry> nameEntry = id ? findEntry(typeEntry->offset & 0x7FFFFFFF, *id)
                                                    : firstEntry(typeEntry->offset & 0x7FFFFFFF);
        if (!nameEntry || !(nameEntry->offset & 0x80000000u))
            return std::nullopt;
        // Third level: the first language.
        const std::optional<ResourceEntry> language = firstEntry(nameEntry->offset & 0x7FFFFFFF);
        if (!language || (language->offset & 0x80000000u))
            return std::nullopt;
        // A data entry is 16 bytes: the data's relative virtual address at 0 and its size at 4.
        const QByteArray dataEntry = exact(m_resourceBase + language->offset, 16);
        if (dataEntry.isEmpty())
            return std::nullopt;
        const quint32 size = u32(dataEntry, 4);
        // maxBytes bounds what a damaged size field can make the reader load.
        if (size == 0 || size > maxBytes)
            return std::nullopt;
        // The whole data, not only its first byte, must lie within the raw bytes of one section.
        const std::optional<qint64> at = fileOffset(u32(dataEntry, 0), size);
        if (!at)
            return std::nullopt;
        QByteArray data = exact(*at, size);
        if (data.isEmpty())
            return std::nullopt;
        return data;
    }

private:
    // Reads exactly length bytes or nothing.
    QByteArray exact(qint64 offset, qint64 length)
    {
        // The test is written as offset > size - length so that a large length cannot overflow a
        // sum; a short read also gives nothing.
        if (offset < 0 || length <= 0 || offset > m_file.size() - length)
            return {};
        QByteArray b = m_file.read(offset, length);
        return b.size() == length ? b : QByteArray();
    }

    // Sections are tried in table order; e.g. rva 0x2010 in a section at 0x2000 with raw offset
    // 0x600 gives file offset 0x610, as long as the section holds at least 0x10 + length raw
    // bytes.
    std::optional<qint64> fileOffset(quint32 rva, quint32 length = 1) const
    {
        for (const Section& s : m_sections) {
            if (rva < s.virtualAddress)
                continue;
            const quint64 into = quint64(rva) - s.virtualAddress;
            if (into + length <= s.rawSize)
                return qint64(s.rawOffset) + qint64(into);
        }
        return std::nullopt;
    }

    // The 16-byte directory header holds two entry counts, at 12 and 14, and the 8-byte entries
    // follow it; they come back in file order, and any failed read gives an empty list.
    std::vector<ResourceEntry> entries(quint32 directory)
    {
        std::vector<ResourceEntry> list;
        const QByteArray head = exact(m_resourceBase + directory, 16);
        if (head.isEmpty())
            return list;
        const int count = qMin(int(u16(head, 12)) + int(u16(head, 14)), kMaxDirectoryEntries);
        const QByteArray raw = exact(m_resourceBase + directory + 16, qint64(count) * 8);
        if (raw.isEmpty())
            return list;
        list.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            list.push_back({u32(raw, i * 8), u32(raw, i * 8 + 4)});
        return list;
    }

    std::optional<ResourceEntry> firstEntry(quint32 directory)
    {
        const std::vector<ResourceEntry> list = entries(directory);
        if (list.empty())
            return std::nullopt;
        return list.front();
    }

    // Only id entries can match: an entry whose name has the high bit set is skipped, and only the
    // low 16 bits of the name are compared.
    std::optional<ResourceEntry> findEntry(quint32 directory, quint32 id)
    {
        for (const ResourceEntry& e : entries(directory)) {
            if (!(e.name & 0x80000000u) && (e.name & 0xFFFF) == id)
                return e;
        }
        return std::nullopt;
    }

    ByteSource& m_file;
    std::vector<Section> m_sections;
    qint64 m_resourceBase = 0;
};

// Picks the image to show at the given size: that wide with the most colours, else the
// smallest larger one, else the largest smaller one.
const char* chooseImage(const QByteArray& group, int count, int pixels)
{
    const char* best = nullptr;
    int bestScore = 0;
    for (int i = 0; i < count; ++i) {
        // Each group entry is 14 bytes after the 6-byte group header: width at 0 (0 meaning 256),
        // bit count at 6, image id at 12.
        const char* e = group.constData() + 6 + i * 14;
        const int width = quint8(e[0]) == 0 ? 256 : quint8(e[0]);
        const int bits = qMin<int>(qFromLittleEndian<quint16>(e + 6), 32);
        int score;
        // An exact width beats every other size, and any larger width beats every smaller one, the
        // narrowest larger width winning; with pixels 16, a 32-pixel, 32-bit entry scores 47984
        // and a 48-pixel one 46960, so 32 is chosen. Bits are capped at 32, below the 64 that one
        // pixel of width is worth.
        if (width == pixels)
            score = 100000 + bits;
        else if (width > pixels)
            score = 50000 - width * 64 + bits;
        else
            score = width * 64 + bits;
        // A tie keeps the earlier entry.
        if (!best || score > bestScore) {
            best = e;
            bestScore = score;
        }
    }
    return best;
}

// Icons are at most 256 x 256 pixels. A PNG image says its size in its header, and a few
// hundred kilobytes of it can unpack to a picture of hundreds of megabytes: one that says
// more is refused before anything decodes it. Other images pass.
bool iconSizedPng(const QByteArray& image)
{
    // PNG width and height are big-endian at 16 and 20, inside the first chunk; a PNG too short to
    // hold them is refused.
    if (!image.startsWith("\x89PNG\r\n\x1A\n"))
        return true;
    if (image.size() < 24)
        return false;
    const quint32 width = qFromBigEndian<quint32>(image.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(image.constData() + 20);
    return width >= 1 && width <= 256 && height >= 1 && height <= 256;
}

} // namespace

std::optional<QByteArray> firstProgramIcon(ByteSource& file, int pixels)
{
    PeFile pe(file);
    if (!pe.open())
        return std::nullopt;
    // The group is taken in directory order, not by id, and may be no larger than its 6-byte
    // header plus 256 entries.
    const std::optional<QByteArray> group =
        pe.resourceData(kGroupIconType, std::nullopt, 6 + 14 * kMaxGroupEntries);
    // The group header's field at 2 is the resource type, 1 for icons.
    if (!group || group->size() < 6 || u16(*group, 2) != 1)
        return std::nullopt;
    // The smaller of the stated count and what the bytes hold, so chooseImage() never reads past
    // the group, and a positive count means chosen is not null.
    const int count = qMin<int>(u16(*group, 4), int((group->size() - 6) / 14));
    if (count <= 0)
        return std::nullopt;
    const char* chosen = chooseImage(*group, count, pixels);
    const quint16 iconId = qFromLittleEndian<quint16>(chosen + 12);
    const std::optional<QByteArray> image = pe.resourceData(kIconType, iconId, kMaxIconImageBytes);
    if (!image || !iconSizedPng(*image))
        return std::nullopt;

    // A one-image icon file: directory, one entry, the image.
    QByteArray ico(6 + 16, '\0');
    char* d = ico.data();
    // The .ico header: reserved 0, type 1, one entry.
    qToLittleEndian<quint16>(1, d + 2);
    qToLittleEndian<quint16>(1, d + 4);
    // A group entry's first eight bytes match those of an .ico entry; its 16-bit image id gives
    // way to the 32-bit image size and the image offset, 22, just past this 6 + 16 byte header.
    memcpy(d + 6, chosen, 8); // width, height, colours, reserved, planes, bit count
    qToLittleEndian<quint32>(quint32(image->size()), d + 14);
    qToLittleEndian<quint32>(22, d + 18);
    ico += *image;
    return ico;
}

} // namespace quorix
