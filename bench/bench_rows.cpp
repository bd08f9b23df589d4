// Row benchmark: where the time and the memory of listing a large folder go, stage by stage,
// through the listing code the window uses. A generated folder of N files (mixed ASCII and
// Japanese names, mixed extensions, 300 folders) is listed in stages:
//   enumerate + stat   platform::enumerate as a listing asks (names, then one status call
//                      per entry, times as minutes)
//   rows               buildListRows without type lookups
//   types              the same with the type cache (warm: every type already known)
//   name keys          collation keys of every name
//   sort               sortFileRows by name, keys made
//   model reset        FileListModel::setRows
// Times are given as ratios to the same run's reference: `ls -f` (names) plus `ls -fl`
// (names and one status call per entry, unsorted) on the same folder, all in CPU seconds. Memory is
// the growth of the resident set while the rows are held, divided by the rows, and the share of
// each part of a row, counted from its own allocations.
//
// Usage: bench_rows [entries ...]   (default: 100000 1000000)
// The folders are made under QUORIX_BENCH_DIR, /dev/shm or the temporary folder; kept
// between runs when QUORIX_BENCH_DIR is set.

#include "listing/FileListModel.h"
#include "listing/FolderListing.h"
#include "listing/SortCompare.h"
#include "listing/TypeCache.h"
#include "platform/DriveTable.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>

#include <malloc.h>

#include <cstdio>
#include <set>
#include <sys/resource.h>

using namespace quorix;

namespace {

constexpr int kFolders = 300;

const char* const kExtensions[] = {"txt", "cpp", "h",    "jpg", "png",  "pdf", "doc", "xls",
                                   "zip", "mp3", "html", "md",  "json", "xyz", "log", "csv"};

// CPU seconds of this process, every thread; the machine that runs the benchmark may be
// busy with other work, which wall-clock times would count.
double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU seconds of the finished child processes.
double childCpu()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class CpuTimer
{
public:
    void start() { m_start = cpuNow(); }
    void restart() { start(); }
    double elapsed() const { return cpuNow() - m_start; }

private:
    double m_start = 0;
};

double seconds(const CpuTimer& t)
{
    return t.elapsed();
}

// Resident set size in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

QString fileName(int i)
{
    if (i % 11 == 0)
        return QStringLiteral("報告書_%1.txt").arg(i, 7, 10, QLatin1Char('0'));
    return QStringLiteral("%1 File_%2.%3")
        .arg(i % 3 == 0 ? QStringLiteral("report") : QStringLiteral("Data"))
        .arg((qint64(i) * 7919) % 10000000, 7, 10, QLatin1Char('0'))
        .arg(QLatin1String(kExtensions[i % std::size(kExtensions)]));
}

bool makeFolder(const QString& path, int files)
{
    QDir dir(path);
    for (int i = 0; i < kFolders; ++i) {
        if (!dir.mkdir(QStringLiteral("folder %1").arg(i, 3, 10, QLatin1Char('0'))))
            return false;
    }
    for (int i = 0; i < files; ++i) {
        QFile f(dir.filePath(fileName(i)));
        if (!f.open(QIODevice::WriteOnly) || !f.resize((qint64(i) * 131) % 40000))
            return false;
    }
    return true;
}

double timeCommand(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const double before = childCpu();
    process.start(program, arguments);
    process.waitForFinished(-1);
    return childCpu() - before;
}

// Heap bytes of one QString's data block (header, characters and terminating zero, rounded
// as malloc rounds), counted once per block however many rows share it.
struct HeapCounter
{
    std::set<const void*> seen;
    qint64 add(const QString& s)
    {
        if (s.isEmpty() || s.capacity() == 0) // empty or static text: no heap block
            return 0;
        if (!seen.insert(s.constData()).second)
            return 0;
        const qint64 bytes = 16 + (s.capacity() + 1) * 2;
        return std::max<qint64>(32, (bytes + 8 + 15) / 16 * 16);
    }
    // A cell holding a text: its shared block and the text's own block, once; a number or
    // nothing costs nothing beyond the row.
    qint64 add(const PackedText& cell)
    {
        if (cell.bits() == 0 || cell.holdsValue())
            return 0;
        if (!seen.insert(reinterpret_cast<const void*>(quintptr(cell.bits()))).second)
            return 0;
        return 48 + add(cell.heldText());
    }
};

void run(const QString& root, int files)
{
    const QString name = QStringLiteral("N%1").arg(files);
    const QString big = QDir(root).filePath(name);
    if (!QDir(big).exists()) {
        QDir().mkpath(big);
        std::printf("generating %d files and %d folders ...\n", files, kFolders);
        std::fflush(stdout);
        if (!makeFolder(big, files)) {
            std::printf("could not generate %s\n", qPrintable(big));
            return;
        }
    }
    const QString logical = QStringLiteral("Q:\\") + name;

    // Reference of the same run.
    double lsNames = 1e9, lsStat = 1e9;
    for (int i = 0; i < 2; ++i) {
        lsNames = std::min(lsNames, timeCommand(QStringLiteral("ls"), {QStringLiteral("-f"), big}));
        lsStat = std::min(lsStat, timeCommand(QStringLiteral("ls"), {QStringLiteral("-fl"), big}));
    }
    const double reference = lsNames + lsStat;

    const qint64 before = residentBytes();
    CpuTimer t;
    t.start();
    platform::EnumResult found =
        platform::enumerate(logical + u"\\*.*", nullptr, platform::EntryTimes::Minutes);
    const double enumerate = seconds(t);
    const qint64 afterEntries = residentBytes();

    FileMaskMatcher mask(QStringLiteral("*.*"));
    TypeCache cache;
    RowBuildContext context;
    context.currentDir = logical;
    context.mask = &mask;
    {
        // Rows without type lookups, then with a cold type cache (fills it).
        std::vector<ListRow> plain;
        FolderStaging folders;
        t.restart();
        buildListRows(found.entries, context, plain, folders);
    }
    context.typeCache = &cache;
    {
        std::vector<ListRow> cold;
        FolderStaging folders;
        buildListRows(found.entries, context, cold, folders);
    }
    context.typeCache = nullptr;
    std::vector<ListRow> plainRows;
    FolderStaging plainFolders;
    t.restart();
    buildListRows(found.entries, context, plainRows, plainFolders);
    const double rows = seconds(t);
    plainRows.clear();
    plainRows.shrink_to_fit();

    context.typeCache = &cache;
    const qint64 beforeRows = residentBytes();
    std::vector<ListRow> fileRows;
    FolderStaging folders;
    t.restart();
    buildListRows(found.entries, context, fileRows, folders);
    const double withTypes = seconds(t);

    t.restart();
    std::vector<std::optional<QCollatorSortKey>> keys;
    {
        std::vector<QString> names;
        names.reserve(fileRows.size());
        for (const ListRow& row : fileRows)
            names.push_back(row.caption);
        BackgroundNameKeys maker(std::move(names));
        keys = maker.take();
    }
    for (size_t i = 0; i < fileRows.size(); ++i) {
        if (keys[i])
            fileRows[i].nameKey = ListRow::NameKey{fileRows[i].caption, std::move(*keys[i])};
    }
    const double nameKeys = seconds(t);
    keys.clear();
    keys.shrink_to_fit();

    t.restart();
    sortFileRows(fileRows, SortByName, false);
    const double sort = seconds(t);

    std::vector<ListRow> all;
    all.reserve(fileRows.size() + size_t(kFolders) + 1);
    all.push_back(parentRow());
    for (const ListRow& folder : folders.rows())
        all.push_back(folder);
    std::move(fileRows.begin(), fileRows.end(), std::back_inserter(all));
    fileRows = {};
    FileListModel model;
    t.restart();
    model.setRows(std::move(all));
    const double reset = seconds(t);
    const qint64 heldRows = residentBytes();
    // What the rows hold, without the freed blocks the allocator keeps for later.
    malloc_trim(0);
    const qint64 afterRows = residentBytes();

    // The parts of a row, from the rows' own allocations.
    HeapCounter heap;
    qint64 strings[6] = {};
    qint64 keyBytes = 0;
    for (const ListRow& row : model.rows()) {
        strings[0] += heap.add(row.caption);
        strings[1] += heap.add(row.sizeText);
        strings[2] += heap.add(row.typeText);
        strings[3] += heap.add(row.timeText);
        strings[4] += heap.add(row.attributeText);
        strings[5] += heap.add(row.displayName);
        if (const QCollatorSortKey* key = row.cachedNameKey()) {
            Q_UNUSED(key);
            // ICU keys of these names: about one byte per character plus the case level and
            // the key's own block.
            keyBytes += 48 + (row.caption.size() * 3 / 2 + 15) / 16 * 16;
        }
    }
    const double n = double(model.rowCount());
    const double perRow = double(afterRows - beforeRows) / n;

    std::printf("\n== %d files + %d folders (%d rows)\n", files, kFolders, model.rowCount());
    std::printf("reference: ls -f %.3f s, ls -fl %.3f s (sum %.3f s)\n", lsNames, lsStat,
                reference);
    std::printf("%-18s %9s %9s\n", "stage", "CPU s", "ratio");
    const auto line = [&](const char* stage, double s) {
        std::printf("%-18s %9.3f %9.2f\n", stage, s, s / reference);
    };
    line("enumerate + stat", enumerate);
    line("rows", rows);
    line("type lookup", std::max(0.0, withTypes - rows));
    line("name keys", nameKeys);
    line("sort", sort);
    line("model reset", reset);
    const double total = enumerate + withTypes + nameKeys + sort + reset;
    line("total", total);
    std::printf("entries: %.0f bytes per entry while held\n",
                double(afterEntries - before) / double(found.entries.size()));
    std::printf("rows: %.0f bytes per row (resident growth; %.0f before the allocator gives "
                "freed memory back)\n",
                perRow, double(heldRows - beforeRows) / n);
    const char* parts[6] = {"caption",   "size text",  "type text",
                            "time text", "attributes", "display name"};
    std::printf("  %-16s %6zu bytes\n", "row struct", sizeof(ListRow));
    for (int i = 0; i < 6; ++i)
        std::printf("  %-16s %6.0f bytes\n", parts[i], double(strings[i]) / n);
    std::printf("  %-16s %6.0f bytes (estimate)\n", "name key", double(keyBytes) / n);
    std::printf("rows total/ls ratio %.2f\n", total / reference);
    std::printf("rows bytes per row %.0f\n", perRow);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {100000, 1000000};

    const QString kept = qEnvironmentVariable("QUORIX_BENCH_DIR");
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir temporary(base + QStringLiteral("/quorix-bench-XXXXXX"));
    if (kept.isEmpty() && !temporary.isValid())
        return 1;
    const QString root = kept.isEmpty() ? temporary.path() : kept;
    qputenv("QUORIX_DRIVES", (QStringLiteral("C=/;Q=") + root).toUtf8());
    platform::DriveTable::reload();
    for (int files : sizes)
        run(root, files);
    return 0;
}
