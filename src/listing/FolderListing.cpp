#include "listing/FolderListing.h"

#include "listing/PeIconReader.h"
#include "listing/RowColourRule.h"
#include "listing/RowTexts.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "platform/ReadOnlyFile.h"

#include <QHash>

#include <vector>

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

// The types of the extensions met in one listing. The first file of an extension asks the
// type cache, in the order of the entries as always; the others take its answer and share
// its type text. Programs are not kept: their cache key is their whole name.
class ExtensionTypes
{
public:
    struct Type
    {
        SharedText text;
        int imageIndex = kNoIconImage;
    };

    Type of(const QString& fileName, const RowBuildContext& context)
    {
        const qsizetype dot = fileName.lastIndexOf(u'.');
        const QStringView extension = dot < 0 ? QStringView() : QStringView(fileName).mid(dot);
        for (const Known& known : m_known) {
            if (known.extension == extension)
                return known.type;
        }
        const TypeLookup found = FileTypeName(*context.typeCache, fileName, context.currentDir,
                                              context.images, context.readIcon);
        Type type{shared(found.typeName), found.imageIndex};
        if (m_known.size() < kKept && keepable(extension))
            m_known.push_back({extension.toString(), type});
        return type;
    }

private:
    static constexpr size_t kKept = 64;
    struct Known
    {
        QString extension; // as written in the name, "." included
        Type type;
    };

    // Plain ASCII extensions other than a program's: those whose key is their extension.
    static bool keepable(QStringView extension)
    {
        for (QChar c : extension) {
            if (c.unicode() >= 0x80)
                return false;
        }
        return extension.compare(u".exe", Qt::CaseInsensitive) != 0;
    }

    const SharedText& shared(const QString& typeName)
    {
        auto found = m_texts.constFind(typeName);
        if (found == m_texts.constEnd())
            found = m_texts.insert(typeName, SharedText(typeName));
        return *found;
    }

    std::vector<Known> m_known;
    QHash<QString, SharedText> m_texts;
};

TimeText timeCell(const platform::DirEntry& e)
{
    if (e.lastWriteMinute != platform::kNoMinute)
        return TimeText::number(e.lastWriteMinute);
    const std::optional<qint64> minute = localMinuteOf(e.lastWrite);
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
    ExtensionTypes types;
    const SharedText folderType(folderTypeText());
    files.reserve(files.size() + entries.size());
    for (size_t index = 0; index < entries.size(); ++index) {
        const platform::DirEntry& e = entries[index];
        if (e.name.size() <= 2 && (e.name == u"." || e.name == u".."))
            continue;
        ListRow row;
        row.timeText = timeCell(e);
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
            ExtensionTypes::Type type = types.of(e.name, context);
            row.typeText = std::move(type.text);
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
