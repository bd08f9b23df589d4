#include "platform/DirStream.h"
#include "platform/DiskTask.h"
#include "platform/DosAttributes.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "platform/PathMapping.h"
#include "platform/SystemError.h"
#include "platform/VolumeCheck.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quorix::platform {

namespace {

char16_t fold(char16_t c)
{
    return c < 0x80 ? (c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c) : QChar::toCaseFolded(c);
}

bool matchFrom(const char16_t* p, const char16_t* pEnd, const char16_t* n, const char16_t* nEnd)
{
    // Greedy matching with one backtrack point per star: linear in practice.
    const char16_t* starP = nullptr;
    const char16_t* starN = nullptr;
    while (n < nEnd) {
        if (p < pEnd && *p == u'*') {
            starP = ++p;
            starN = n;
        } else if (p < pEnd && (*p == u'?' || fold(*p) == fold(*n))) {
            ++p;
            ++n;
        } else if (starP) {
            p = starP;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pEnd && *p == u'*')
        ++p;
    return p == pEnd;
}

bool hasWildcard(const QString& pattern)
{
    return pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'));
}

EnumResult failure(int code)
{
    EnumResult result;
    result.code = code;
    result.errorText = systemErrorText(code);
    return result;
}

int openErrorCode(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return winerror::PathNotFound;
    default:
        return windowsErrorFromErrno(error);
    }
}

// Builds entries from one directory descriptor; the full path is needed for the
// extended attribute only.
class EntryReader
{
public:
    EntryReader(int dirFd, const QByteArray& folder, EntryTimes times)
        : m_dirFd(dirFd), m_folder(folder), m_minutes(times == EntryTimes::Minutes)
    {
        if (!m_folder.endsWith('/'))
            m_folder.append('/');
    }

    // False when the entry vanished before it could be looked at.
    bool read(const char* nativeName, unsigned char type, QString name, DirEntry* entry)
    {
        struct stat st
        {
        };
        bool known = fstatat(m_dirFd, nativeName, &st, 0) == 0;
        if (!known && errno == ENOENT) {
            if (type != DT_LNK && type != DT_UNKNOWN)
                return false; // removed meanwhile
            // A link whose target is missing is still an entry of its own.
            known = fstatat(m_dirFd, nativeName, &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (!known)
                return false;
        }
        *entry = DirEntry{};
        entry->name = std::move(name);
        quint32 attributes = 0;
        if (known) {
            if (S_ISDIR(st.st_mode))
                attributes |= FA_DIRECTORY;
            if (!(st.st_mode & S_IWUSR))
                attributes |= FA_READONLY;
            entry->size = S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size);
            if (m_minutes) {
                entry->lastWriteMinute =
                    m_clock.minuteOf(st.st_mtim.tv_sec, st.st_mtim.tv_nsec).value_or(kNoMinute);
            } else {
                entry->lastWrite = m_clock.fromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
            }
        } else if (type == DT_DIR) {
            attributes |= FA_DIRECTORY;
        }
        const bool dotName = nativeName[0] == '.';
        const bool dotEntry =
            dotName && (nativeName[1] == 0 || (nativeName[1] == '.' && nativeName[2] == 0));
        if (dotName && !dotEntry)
            attributes |= FA_HIDDEN;
        if (m_xattrs && !dotEntry) {
            quint32 dos = 0;
            m_xattrs = readDosAttribAt(m_dirFd, nativeName, m_folder, &dos);
            attributes |= dos & (FA_HIDDEN | FA_SYSTEM | FA_ARCHIVE);
        }
        entry->attributes = attributes;
        return true;
    }

private:
    int m_dirFd;
    QByteArray m_folder;
    bool m_xattrs = true;
    bool m_minutes = false;
    LocalClock m_clock;
};

// A name read from the folder, held in the buffer of its block until its entry is made.
struct PendingName
{
    qsizetype offset;
    qsizetype length;
    unsigned char type;
};

// Names read from the folder in a row. A block keeps its names while the next blocks are
// read, so that its entries can be made meanwhile.
struct NameBlock
{
    size_t first = 0; // the place of its first name among all the names read
    std::vector<PendingName> names;
    QByteArray bytes;              // the names, each with its terminating zero
    std::vector<DirEntry> entries; // made before the last name was read
};

// Names per block. A folder with fewer names is read on one thread. The name lists of a
// block are large enough to be mapped memory of their own: they are kept until the read
// ends and then given back to the system whole, not left as holes between the entries'
// names, where the rows could not use them.
constexpr size_t kBlockNames = 8192;
constexpr qsizetype kBlockBytes = 8192 * 32;

// Entries made between two reports to the task (and two looks at whether it was given up).
constexpr size_t kReportEvery = 256;

// Hands the blocks read so far to the threads that make their entries, each block to one
// thread. Until the last name is read a block's entries go into the block; after that,
// straight into their places in the result, so the entries are not held twice.
class BlockQueue
{
public:
    void push(std::unique_ptr<NameBlock> block)
    {
        const std::lock_guard lock(m_mutex);
        block->first = m_names;
        m_names += block->names.size();
        m_blocks.push_back(std::move(block));
        m_changed.notify_one();
    }

    // No more blocks will come: out gets a place for the entry of every name read.
    void finish(std::vector<DirEntry>& out)
    {
        const std::lock_guard lock(m_mutex);
        m_base = out.size();
        out.resize(m_base + m_names);
        m_out = out.data() + m_base;
        m_finished = true;
        m_changed.notify_all();
    }

    struct Work
    {
        NameBlock* block = nullptr; // null when every block was taken
        DirEntry* into = nullptr;   // where the entry of its first name goes
    };

    // The next block no thread has taken, waiting until one is read.
    Work take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_taken < m_blocks.size() || m_finished; });
        if (m_taken == m_blocks.size())
            return {};
        NameBlock* block = m_blocks[m_taken++].get();
        if (m_out)
            return {block, m_out + block->first};
        block->entries.resize(block->names.size());
        return {block, block->entries.data()};
    }

    // Puts the entries made into the blocks in their places and drops the places of the
    // entries that vanished (or were not made: the read was given up). Only once the
    // threads that make them have ended.
    void collect(std::vector<DirEntry>& out)
    {
        for (auto& block : m_blocks) {
            std::move(block->entries.begin(), block->entries.end(),
                      out.begin() + qsizetype(m_base + block->first));
            block.reset();
        }
        out.erase(std::remove_if(out.begin() + qsizetype(m_base), out.end(),
                                 [](const DirEntry& e) { return e.name.isNull(); }),
                  out.end());
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<NameBlock>> m_blocks;
    size_t m_names = 0;
    size_t m_taken = 0;
    bool m_finished = false;
    size_t m_base = 0;
    DirEntry* m_out = nullptr;
};

// Makes the entries of one block in order into into[0..] (an entry that vanished leaves
// its place as it was, with no name), counting them on task, when given; stops when the
// task is given up.
void makeEntries(EntryReader& reader, NameBlock& block, DirEntry* into, DiskTask* task)
{
    for (size_t i = 0; i < block.names.size(); ++i) {
        if (task && i % kReportEvery == kReportEvery - 1) {
            task->addProgress(qint64(kReportEvery));
            if (task->abandoned())
                return;
        }
        const PendingName& pending = block.names[i];
        const char* raw = block.bytes.constData() + pending.offset;
        reader.read(raw, pending.type, nameFromNative(QByteArray::fromRawData(raw, pending.length)),
                    into + i);
    }
    if (task)
        task->addProgress(qint64(block.names.size() % kReportEvery));
}

// Makes the entries of the blocks taken from queue until none is left.
void makeQueuedEntries(EntryReader& reader, BlockQueue& queue, DiskTask* task)
{
    for (BlockQueue::Work work = queue.take(); work.block; work = queue.take()) {
        if (!task || !task->abandoned())
            makeEntries(reader, *work.block, work.into, task);
    }
}

} // namespace

bool wildcardMatch(const QString& pattern, const QString& name)
{
    const auto* p = reinterpret_cast<const char16_t*>(pattern.utf16());
    const auto* n = reinterpret_cast<const char16_t*>(name.utf16());
    if (matchFrom(p, p + pattern.size(), n, n + name.size()))
        return true;
    // "NAME.*" also finds "NAME": the extension part may be missing altogether.
    if (pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')))
        return matchFrom(p, p + pattern.size() - 2, n, n + name.size());
    return false;
}

EnumResult enumerate(const QString& logicalPattern, DiskTask* task, EntryTimes times)
{
    qsizetype cut = std::max(logicalPattern.lastIndexOf(QLatin1Char('\\')),
                             logicalPattern.lastIndexOf(QLatin1Char('/')));
    if (cut < 0 && logicalPattern.size() >= 2 && logicalPattern.at(1) == QLatin1Char(':'))
        cut = 1; // "C:*.*"
    if (cut < 0)
        return failure(winerror::PathNotFound);
    const QString folder = logicalPattern.left(std::max<qsizetype>(cut, 2));
    const QString pattern = logicalPattern.mid(cut + 1);

    const NativeTarget target = resolveLogical(folder);
    if (target.status == NativeTarget::NoMedium)
        return failure(winerror::NotReady);
    if (target.status != NativeTarget::Ok)
        return failure(winerror::PathNotFound);

    Fd folderFd(open(target.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) {
        const int error = errno;
        if (target.isRoot && !volumeMounted(target.letter, target.path))
            return failure(winerror::NotReady);
        return failure(openErrorCode(error));
    }
    if (target.isRoot && !volumeMounted(target.letter, target.path))
        return failure(winerror::NotReady);
    const int fd = folderFd.get();
    const DirStream dir = openDirStream(std::move(folderFd));
    if (!dir)
        return failure(windowsErrorFromErrno(errno));

    EnumResult result;
    EntryReader reader(fd, target.path, times);
    DirEntry entry;
    // A drive root has no "." and ".." entries, every other folder lists them first.
    if (!target.isRoot) {
        for (const char* dot : {".", ".."}) {
            const QString name = QString::fromLatin1(dot);
            if (wildcardMatch(pattern, name) && reader.read(dot, DT_DIR, name, &entry))
                result.entries.push_back(std::move(entry));
        }
    }
    const bool all = pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
    const bool exact = !hasWildcard(pattern);
    const QByteArray exactNative = exact ? nameToNative(pattern) : QByteArray();
    bool exactDone = false;
    if (exact && !exactNative.isEmpty() && exactNative != "." && exactNative != ".." &&
        exactNative.indexOf('/') < 0) {
        // The entry of exactly that name needs no scan of the folder.
        if (reader.read(exactNative.constData(), DT_UNKNOWN, pattern, &entry)) {
            result.entries.push_back(std::move(entry));
            exactDone = true;
        }
    }
    // The status calls are most of the cost of a large folder. Once a first block of names
    // is read, a second thread makes the entries of the blocks read while this thread reads
    // the rest of the names; then both make those of the blocks left, each with a reader of
    // its own.
    BlockQueue queue;
    std::thread helper;
    Fd secondFd;
    std::optional<EntryReader> second;
    const auto newBlock = [] {
        auto block = std::make_unique<NameBlock>();
        block->names.reserve(kBlockNames);
        block->bytes.reserve(kBlockBytes);
        return block;
    };
    auto block = newBlock();
    size_t looked = 0;
    errno = 0;
    while (!exactDone && !pattern.isEmpty()) {
        if (task && ++looked % 4096 == 0 && task->abandoned())
            break;
        const dirent* d = readdir(dir.get());
        if (!d)
            break;
        const char* raw = d->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        const qsizetype length = qsizetype(strlen(raw));
        if (!all && !wildcardMatch(pattern, nameFromNative(QByteArray::fromRawData(raw, length))))
            continue;
        block->names.push_back({block->bytes.size(), length, d->d_type});
        block->bytes.append(raw, length + 1); // with its terminating zero
        if (block->names.size() == kBlockNames) {
            queue.push(std::move(block));
            block = newBlock();
            if (!helper.joinable()) {
                // The second thread looks names up through a descriptor of its own: two
                // threads using one open folder share its reference count, which every
                // status call of each would bounce between the processors.
                secondFd.reset(openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                second.emplace(secondFd.valid() ? secondFd.get() : fd, target.path, times);
                helper = std::thread([&] { makeQueuedEntries(*second, queue, task); });
            }
        }
    }
    if (!block->names.empty())
        queue.push(std::move(block));
    queue.finish(result.entries);
    makeQueuedEntries(reader, queue, task);
    if (helper.joinable())
        helper.join();
    queue.collect(result.entries);
    if (result.entries.empty())
        return failure(winerror::FileNotFound);
    return result;
}

} // namespace quorix::platform
