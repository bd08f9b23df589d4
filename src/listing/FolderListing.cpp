#include "listing/FolderListing.h"

#include "listing/PeIconReader.h"
#include "listing/RowColourRule.h"
#include "listing/RowTexts.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "platform/ReadOnlyFile.h"

#include <QHash>

namespace quorix {

namespace {

class FileByteSource : public ByteSource
{
public:
    explicit FileByteSource(platform::ReadOnlyFile& file) : m_file(file) {}
    qint64 size() const override { return m_file.size(); }
    QByteArray read(qint64 offset, qint64 length) override { return m_file.read(offset, length); }

private:
    platform::ReadOnlyFile& m_file;
};

// The type texts of one listing, one shared text per type, so the rows of a type share it.
class SharedTypes
{
public:
    const SharedText& of(const QString& typeName)
    {
        if (typeName.constData() == m_lastName.constData() || typeName == m_lastName)
            return m_last;
        auto found = m_texts.constFind(typeName);
        if (found == m_texts.constEnd())
            found = m_texts.insert(typeName, SharedText(typeName));
        m_lastName = typeName;
        m_last = *found;
        return m_last;
    }

private:
    QHash<QString, SharedText> m_texts;
    QString m_lastName;
    SharedText m_last;
};

TimeText timeCell(const QDateTime& when)
{
    const std::optional<qint64> minute = localMinuteOf(when);
    return minute ? TimeText::number(*minute) : TimeText();
}

AttributeText attributeCell(quint32 attributes)
{
    return attributes & (0x01 | 0x02 | 0x04 | 0x20) ? AttributeText::number(attributes)
                                                    : AttributeText();
}

SharedText friendlyName(const QString& caption)
{
    QString shown = platform::displayName(caption);
    return shown.constData() == caption.constData() || shown == caption ? SharedText()
                                                                        : SharedText(shown);
}

} // namespace

int buildListRows(const std::vector<platform::DirEntry>& entries, const RowBuildContext& context,
                  std::vector<ListRow>& files, FolderStaging& folders,
                  std::vector<size_t>* entryOfFile)
{
    int folderCount = 0;
    SharedTypes types;
    const SharedText folderType(folderTypeText());
    files.reserve(files.size() + entries.size());
    for (size_t index = 0; index < entries.size(); ++index) {
        const platform::DirEntry& e = entries[index];
        if (e.name == u"." || e.name == u"..")
            continue;
        ListRow row;
        row.timeText = timeCell(e.lastWrite);
        row.attributeText = attributeCell(e.attributes);
        // The enumeration already says which entries are folders; asking the file system
        // again for each entry would double the cost of listing a large folder.
        if (e.attributes & platform::FA_DIRECTORY) {
            row.caption = e.name;
            row.displayName = friendlyName(e.name);
            row.typeText = folderType;
            row.imageIndex = context.folderImage;
            row.colour = RowColour::WindowText;
            folders.add(std::move(row));
            ++folderCount;
            continue;
        }
        if (context.mask && !context.mask->matches(e.name))
            continue;
        row.caption = e.name;
        row.displayName = friendlyName(e.name);
        row.sizeText = SizeText::number(sizeKilobytes(e.size));
        if (context.typeCache) {
            TypeLookup type = FileTypeName(*context.typeCache, e.name, context.currentDir,
                                           context.images, context.readIcon);
            row.typeText = types.of(type.typeName);
            row.imageIndex = type.imageIndex;
        } else {
            row.imageIndex = kNoIconImage;
        }
        row.colour = rowColourFor(row.typeText, e.attributes);
        if (entryOfFile)
            entryOfFile->push_back(index);
        files.push_back(std::move(row));
    }
    return folderCount;
}

ListRow parentRow()
{
    ListRow row;
    row.caption = QStringLiteral("..");
    row.imageIndex = kParentImage;
    return row;
}

bool IsDirectory(const QString& path)
{
    return platform::isDirectory(path);
}

QString FreeSpaceText(const QString& folder)
{
    // A drive root is held as "C:"; the volume is asked about the folder itself so that a
    // folder on another mount of the same drive reports its own volume.
    return freeSpaceText(platform::freeBytes(folder.size() == 2 ? folder + u'\\' : folder));
}

std::optional<QByteArray> readProgramIcon(const QString& logicalPath)
{
    return readProgramIconAt(logicalPath, 16);
}

std::optional<QByteArray> readProgramIconAt(const QString& logicalPath, int pixels)
{
    const std::unique_ptr<platform::ReadOnlyFile> file = platform::ReadOnlyFile::open(logicalPath);
    if (!file)
        return std::nullopt;
    FileByteSource source(*file);
    return firstProgramIcon(source, pixels);
}

} // namespace quorix
