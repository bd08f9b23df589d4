/*
 * Copies or moves a list of source paths into one destination folder and records one
 * FileOperationItem outcome for each source. runTransfer builds a Transfer whose run opens the
 * destination (retrying through the error dialog), registers a totals scan for the progress window
 * and calls transferItem for each source. An item first settles a name clash by asking, then is
 * either renamed (a move on one volume, merging folders entry by entry) or copied through
 * copyEntry and copyFolder. A move across volumes syncs its copy, then removes only sources noted
 * in m_copied as copied unchanged, and on cancel rolls back the entries listed in m_created. Every
 * step returns a Step, and Cancelled is passed straight up.
 */
#include "platform/fileops/Transfer.h"

#include "base/DialogService.h"
#include "platform/fileops/FileCopy.h"
#include "platform/fileops/NativeFs.h"

#include <QDateTime>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorix::platform::fileops {

namespace {

struct IdentityHash
{
    size_t operator()(const Identity& i) const
    {
        // dev is multiplied by a fixed constant before the XOR so a device number affects more
        // than the low bits; the unsigned product wraps modulo 2^64.
        return std::hash<quint64>()(quint64(i.dev) * 0x9E3779B97F4A7C15ull ^ quint64(i.ino));
    }
};

// Skipped means an error or question ended in a skip; OtherVolume means a rename gave EXDEV and
// the caller falls back to copying.
enum class Step { Ok, Skipped, Cancelled, OtherVolume };
// What resolve decided about an entry already at the target name.
enum class Existing { Absent, Replace, Merge };
enum class Decision { Go, Skip, Cancel };

QDateTime modifiedTime(const struct stat& st)
{
    // Millisecond precision for the replace question: 10 s and 250000000 ns give 10250 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    // Exact to the nanosecond, so any change of a file's modification time since it was copied is
    // seen.
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Gives a filled copy of a folder the source's permission bits and times. 0 or errno.
int copyFolderAttributes(const struct stat& source, int folderFd)
{
    struct stat copy;
    if (::fstat(folderFd, &copy) != 0)
        return errno;
    // Volumes that keep one fixed mode (FAT) refuse a change but not the mode they have.
    const mode_t wanted = modeForCopy(source, copy);
    if ((copy.st_mode & 07777) != wanted && ::fchmod(folderFd, wanted) != 0)
        return errno;
    // Times are set last because filling the folder changed its modification time.
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return ::futimens(folderFd, times) == 0 ? 0 : errno;
}

// Bytes and entries below one entry, for the progress window.
void scanTree(int dirFd, const QByteArray& name, const struct stat& st, qint64* bytes,
              qint64* items, const std::atomic<bool>& stop, int depth = 0)
{
    *items += 1;
    // Only regular files add bytes; folders, links and anything else count just as one item each.
    if (S_ISREG(st.st_mode))
        *bytes += st.st_size;
    // Past depth 1024, or once stop is set, an entry counts but its contents are not scanned.
    if (!S_ISDIR(st.st_mode) || depth > 1024 || stop)
        return;
    Fd sub;
    QList<QByteArray> names;
    // A folder that cannot be opened or listed counts only itself.
    if (openDirAt(dirFd, name, &sub) || listDir(sub.get(), &names))
        return;
    for (const QByteArray& child : names) {
        struct stat cst;
        // Entries gone between the listing and lstat are left out.
        if (!stop && lstatAt(sub.get(), child, &cst) == 0)
            scanTree(sub.get(), child, cst, bytes, items, stop, depth + 1);
    }
}

// Totals of a request: data where it is copied, one entry where it is renamed.
void scanTotals(Session& session, const QList<QByteArray>& sources, const QByteArray& destination,
                bool move, const std::atomic<bool>& stop)
{
    struct stat destSt;
    // The destination is followed, so a link to a folder is that folder; when it cannot be
    // examined, every move is counted as a copy.
    const bool destKnown = statPath(destination, &destSt, true) == 0;
    qint64 bytes = 0, items = 0;
    for (const QByteArray& source : sources) {
        struct stat st;
        if (stop)
            return;
        if (statPath(source, &st, false) != 0)
            continue;
        // A move on one device will be a rename: one item and no bytes, however large a folder is.
        if (move && destKnown && st.st_dev == destSt.st_dev) {
            items += 1;
            continue;
        }
        Fd parent;
        // As in transferItem, the parent is opened following links, and the entry is scanned under
        // its own name.
        if (openDirAt(AT_FDCWD, parentPath(source), &parent, true) == 0)
            scanTree(parent.get(), baseName(source), st, &bytes, &items, stop);
    }
    // After a stop the totals are not set, so partial counts are never shown.
    if (!stop)
        session.setTotals(bytes, items);
}

class Transfer
{
public:
    explicit Transfer(Session& session) : m_s(session), m_move(session.isMove()) {}

    void run(const QList<QByteArray>& sources, const QByteArray& destination,
             FileOperationResult* result);

private:
    // A copied source's size and modification time as they were when copied; removeCopied compares
    // them before deleting.
    struct CopiedSource
    {
        off_t size;
        struct timespec mtime;
    };

    texts::Action action() const { return m_move ? texts::Action::Move : texts::Action::Copy; }
    // m_skipped counts the item's skips, and only the first error is kept for its outcome.
    void noteSkip(int error)
    {
        ++m_skipped;
        if (!m_firstError)
            m_firstError = error;
    }
    // The error dialog for a step that failed with code; Ok means retry.
    Step onError(const QByteArray& name, const QString& reason, int error);
    // Runs step (0 or an errno) until it succeeds, or its error is skipped or cancelled.
    template <typename StepFn> Step untilDone(const QByteArray& name, StepFn step)
    {
        // onError's Ok stands for a retry, so step simply runs again.
        for (;;) {
            const int e = step();
            if (e == 0)
                return Step::Ok;
            // A fault hook's CancelFault ends the step without any dialog.
            if (e == CancelFault)
                return Step::Cancelled;
            const Step s = onError(name, texts::errnoText(e), e);
            if (s != Step::Ok)
                return s;
        }
    }
    // fsync of a folder a move has filled: 0 or errno.
    int syncFolder(const QByteArray& name, int fd)
    {
        // The fault hook stands in for the fsync when it returns nonzero.
        if (const int f = m_s.fault(FaultPoint::FolderSync, name))
            return f;
        return ::fsync(fd) == 0 ? 0 : errno;
    }
    // A source copied as it was: a move may remove it (when it is still unchanged).
    void noteCopied(const struct stat& st)
    {
        // A later note of the same identity overwrites the stored size and time.
        m_copied[identityOf(st)] = {st.st_size, st.st_mtim};
        m_copiedOrder.push_back(identityOf(st));
    }
    // The sources noted since the first `count` stay where they are.
    void forgetCopiedSince(size_t count)
    {
        // copyFolder records the count before its children and, when its sync is skipped, forgets
        // every note made below it, so none of those sources are removed.
        for (size_t i = count; i < m_copiedOrder.size(); ++i)
            m_copied.erase(m_copiedOrder[i]);
        m_copiedOrder.resize(count);
    }

    void transferItem(const QByteArray& source, int destFd, const QByteArray& destPath,
                      const struct stat& destSt, FileOperationItem* item);
    Decision askReplace(const QByteArray& name, const struct stat& old, const struct stat& src);
    Decision askWithAll(const QString& text, bool* all);
    Step resolve(int dstDirFd, const QByteArray& name, const struct stat& st, bool top,
                 Existing* existing);
    // direct: dstDirFd is a folder of this request not yet in place (below).
    Step copyEntry(int srcDirFd, const QByteArray& name, struct stat st, int dstDirFd,
                   const QByteArray& dstDirPath, Existing existing, bool direct = false);
    Step copyFolder(int srcDirFd, const QByteArray& name, const struct stat& st, int dstDirFd,
                    const QByteArray& dstDirPath, Existing existing, bool direct);
    Step renameInto(int srcDirFd, const QByteArray& name, const struct stat& st, int dstDirFd,
                    Existing existing);
    Step mergeByRename(int srcDirFd, const QByteArray& name, int dstDirFd);
    Step removeSources(int srcDirFd, const QByteArray& name);
    Step removeCopied(int srcDirFd, const QByteArray& name, int depth);
    void rollBack();

    Session& m_s;
    const bool m_move;
    // The "all" answers last for the whole request; transferItem does not reset them between
    // sources.
    bool m_overwriteAll = false;
    bool m_mergeAll = false;
    // Entries this request put at the top of the destination: a later source of the same
    // name must not replace one of them without its own question.
    std::unordered_set<Identity, IdentityHash> m_published;

    // State of the item under way.
    bool m_sameVolume = false;
    // Set for a move across volumes: copied data and folders are synced before any source is
    // removed.
    bool m_durable = false;
    // Turns a skipped item into Failed: set when the request itself was refused (same file, a
    // folder into itself, an unusable name).
    bool m_refused = false;
    int m_skipped = 0;
    int m_firstError = 0;
    std::vector<QByteArray> m_created; // target paths made by this item, in order
    // Sources copied unchanged, by identity: the only entries removeCopied deletes.
    std::unordered_map<Identity, CopiedSource, IdentityHash> m_copied;
    std::vector<Identity> m_copiedOrder; // the keys of m_copied, in the order noted
};

// Maps the dialog's answer: Retry becomes Ok so the caller repeats its step, Skip is recorded, and
// Cancel was already applied to the session by reportError.
Step Transfer::onError(const QByteArray& name, const QString& reason, int error)
{
    switch (m_s.reportError(action(), name, reason)) {
    case Session::ErrorAnswer::Retry:
        return Step::Ok;
    case Session::ErrorAnswer::Skip:
        noteSkip(error);
        return Step::Skipped;
    case Session::ErrorAnswer::Cancel:
        break;
    }
    return Step::Cancelled;
}

// A question with yes / yes to all / no / cancel; *all remembers "yes to all".
Decision Transfer::askWithAll(const QString& text, bool* all)
{
    // Once "yes to all" was chosen, no dialog is shown.
    if (*all)
        return Decision::Go;
    switch (m_s.choose(text, texts::yesAllNoCancel(), MB_ICONQUESTION)) {
    case texts::AnswerYesToAll:
        *all = true;
        [[fallthrough]];
    case texts::AnswerYes:
        return Decision::Go;
    case texts::AnswerNo:
        return Decision::Skip;
    // Any other answer, a closed dialog included, cancels the session.
    default:
        m_s.cancel();
        return Decision::Cancel;
    }
}

Decision Transfer::askReplace(const QByteArray& name, const struct stat& old,
                              const struct stat& src)
{
    // Both entries' sizes and modification times go into the question.
    return askWithAll(texts::replaceFile(shownName(name), old.st_size, modifiedTime(old),
                                         src.st_size, modifiedTime(src)),
                      &m_overwriteAll);
}

// Decides what happens to an entry of the target's name: nothing there, replace it, merge
// into it (folders), or skip. Questions: once for a folder at the top of the request
// (merging a tree asks once), for every file that would be replaced.
Step Transfer::resolve(int dstDirFd, const QByteArray& name, const struct stat& st, bool top,
                       Existing* existing)
{
    // The loop lets a retry after a failed lstat or a folder/file clash examine the target again.
    for (;;) {
        struct stat dst;
        const int e = lstatAt(dstDirFd, name, &dst);
        if (e == ENOENT) {
            *existing = Existing::Absent;
            return Step::Ok;
        }
        if (e) {
            const Step s = onError(name, texts::errnoText(e), e);
            if (s == Step::Ok)
                continue;
            return s;
        }
        struct stat followed;
        // Source and target are the same when the entry itself matches or, for a source that is
        // not a link, what the target name points to matches, as when copying a file onto a link
        // back to it. Only at the top does this mark the item as refused.
        if (identityOf(dst) == identityOf(st) ||
            (!S_ISLNK(st.st_mode) && ::fstatat(dstDirFd, name.constData(), &followed, 0) == 0 &&
             identityOf(followed) == identityOf(st))) {
            m_s.message(texts::sameFile(shownName(name), m_move), MB_OK | MB_ICONSTOP);
            noteSkip(EINVAL);
            m_refused = top;
            return Step::Skipped;
        }
        const bool srcDir = S_ISDIR(st.st_mode);
        const bool dstDir = S_ISDIR(dst.st_mode);
        // A folder never replaces a file or the other way round; a retry examines the target
        // again, for example after the user moved it away.
        if (srcDir != dstDir) {
            const Step s = onError(
                name, srcDir ? texts::reasonFolderOntoFile() : texts::reasonFileOntoFolder(),
                EEXIST);
            if (s == Step::Ok)
                continue;
            return s;
        }
        Decision d;
        // A top entry that an earlier source of this request put there (sources a/x and b/x into
        // one folder) gets its own yes/no/cancel question, and the "all" answers do not apply.
        if (top && m_published.count(identityOf(dst))) {
            const int answer = m_s.choose(texts::sameNameInRequest(shownName(name), m_move),
                                          texts::yesNoCancel(), MB_ICONEXCLAMATION);
            // Any answer other than yes or no is taken as cancel.
            d = answer == texts::OnlyYes  ? Decision::Go
                : answer == texts::OnlyNo ? Decision::Skip
                                          : Decision::Cancel;
            if (d == Decision::Cancel)
                m_s.cancel();
        } else if (srcDir) {
            // Only a folder at the top asks before merging; folders below merge silently, and
            // their files are still asked about one by one.
            d = top ? askWithAll(texts::mergeFolder(shownName(name)), &m_mergeAll) : Decision::Go;
        } else {
            d = askReplace(name, dst, st);
        }
        if (d == Decision::Cancel)
            return Step::Cancelled;
        if (d == Decision::Skip) {
            noteSkip(EEXIST);
            return Step::Skipped;
        }
        *existing = srcDir ? Existing::Merge : Existing::Replace;
        return Step::Ok;
    }
}

Step Transfer::copyEntry(int srcDirFd, const QByteArray& name, struct stat st, int dstDirFd,
                         const QByteArray& dstDirPath, Existing existing, bool direct)
{
    // The loop repeats the copy after a clash is settled or an error is retried.
    for (;;) {
        if (m_s.cancelled())
            return Step::Cancelled;
        m_s.setCurrent(name);
        if (S_ISDIR(st.st_mode))
            return copyFolder(srcDirFd, name, st, dstDirFd, dstDirPath, existing, direct);
        int e;
        struct stat copied = st;
        const CopyOptions options{m_sameVolume, m_durable, existing == Existing::Replace, direct};
        QString reason;
        if (S_ISREG(st.st_mode)) {
            // copied starts as st; whatever it holds after the call is what noteCopied records.
            e = copyRegularFile(m_s, srcDirFd, name, dstDirFd, name, options, &copied);
            reason = reasonText(e);
        } else if (S_ISLNK(st.st_mode)) {
            e = copySymlink(m_s, srcDirFd, name, dstDirFd, name, options);
            reason = reasonText(e);
        } else {
            e = EINVAL; // FIFOs, devices and sockets are never read
            reason = texts::reasonSpecialFile();
        }
        if (e == 0) {
            // Only a move needs to know what it made (to roll back) and what it copied
            // (to remove).
            if (m_move) {
                // A replaced target is not listed, so rollBack never deletes a target the user
                // agreed to replace.
                if (existing != Existing::Replace)
                    m_created.push_back(joinPath(dstDirPath, name));
                noteCopied(copied);
            }
            m_s.addItem();
            return Step::Ok;
        }
        // CodeCancelled from the copy helpers means the session was cancelled during the copy.
        if (e == CodeCancelled)
            return Step::Cancelled;
        if (e == EEXIST && existing == Existing::Absent) {
            // Something took the name since it was examined: ask as for any clash.
            if (const int le = lstatAt(srcDirFd, name, &st))
                return onError(name, texts::errnoText(le), le) == Step::Cancelled ? Step::Cancelled
                                                                                  : Step::Skipped;
            const Step s = resolve(dstDirFd, name, st, false, &existing);
            if (s != Step::Ok)
                return s;
            continue;
        }
        const Step s = onError(name, reason, errnoOf(e));
        if (s != Step::Ok)
            return s;
        // Before the retry the source is examined again so the next attempt uses its current
        // status; a source gone by then brings up the error dialog once more.
        if (const int le = lstatAt(srcDirFd, name, &st)) {
            const Step vanished = onError(name, texts::errnoText(le), le);
            if (vanished != Step::Ok)
                return vanished;
        }
    }
}

// A new folder of a copy is filled under a temporary name and renamed to its own name
// when complete, so its files can be written under their own names at once and a cancel
// or a crash never leaves a partial tree under the folder's name. A move keeps the files'
// own temporary names instead: it must know each entry it made to roll back.
Step Transfer::copyFolder(int srcDirFd, const QByteArray& name, const struct stat& st, int dstDirFd,
                          const QByteArray& dstDirPath, Existing existing, bool direct)
{
    const QByteArray path = joinPath(dstDirPath, name);
    // Only a plain copy of a new folder is built under a temporary name; inside such a folder
    // (direct) children need none, since nothing is visible under its real name yet.
    const bool underTemp = !m_move && !direct && existing != Existing::Merge;
    // Where this folder's notes begin, for forgetCopiedSince.
    const size_t copiedBefore = m_copiedOrder.size();
    QByteArray made = name;
    bool created = false;
    // No folder is made when merging into an existing one.
    while (existing != Existing::Merge) {
        if (underTemp)
            made = temporaryName();
        // 0700 until filled, so a read-only source folder can still be filled.
        if (::mkdirat(dstDirFd, made.constData(), 0700) == 0) {
            created = true;
            // A folder made under its own name is listed so rollBack can remove it.
            if (!underTemp)
                m_created.push_back(path);
            break;
        }
        const int e = errno;
        // A clash with a temporary name just draws a new one.
        if (e == EEXIST && underTemp)
            continue;
        // The name was taken since resolve: it is asked about like any clash, and a merge answer
        // ends the loop without creating anything.
        const Step s = e == EEXIST ? resolve(dstDirFd, name, st, false, &existing)
                                   : onError(name, texts::errnoText(e), e);
        if (s != Step::Ok)
            return s;
    }
    // A temporary folder is removed with everything in it; a folder under its own name is removed
    // only when empty. The latter is discarded only before any child was copied, so the last entry
    // of m_created is that folder.
    const auto discard = [&] {
        if (!created)
            return;
        if (underTemp)
            removeTree(dstDirFd, made);
        else if (::unlinkat(dstDirFd, made.constData(), AT_REMOVEDIR) == 0)
            m_created.pop_back();
    };
    Fd src, dst;
    QList<QByteArray> names;
    QList<unsigned char> types;
    // Opening both folders and listing the source are retried together after any failure.
    for (;;) {
        names.clear();
        types.clear();
        int e = openDirAt(srcDirFd, name, &src);
        if (!e)
            e = openDirAt(dstDirFd, made, &dst);
        if (!e)
            e = listDir(src.get(), &names, &types);
        if (!e)
            break;
        const Step s = onError(name, texts::errnoText(e), e);
        if (s == Step::Ok)
            continue;
        discard();
        return s;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray& child = names[i];
        // On cancel a temporary folder is discarded; a folder under its own name is left to
        // rollBack or to the temporary folder around it.
        if (m_s.cancelled()) {
            if (underTemp)
                discard();
            return Step::Cancelled;
        }
        struct stat cst = {};
        // No clash is possible in a folder just made, so lstat is skipped for entries whose d_type
        // says regular; DT_UNKNOWN entries are still examined.
        if (created && types[i] == DT_REG) {
            // Nothing to compare in a new folder: the copy reads the file's status from
            // the open file itself.
            cst.st_mode = S_IFREG;
        } else if (lstatAt(src.get(), child, &cst) != 0) {
            continue; // gone since the folder was read
        }
        Existing ex = Existing::Absent;
        // Only when merging into an existing folder is each child's name checked against the
        // target.
        if (!created) {
            const Step s = resolve(dst.get(), child, cst, false, &ex);
            if (s == Step::Cancelled)
                return s;
            if (s == Step::Skipped)
                continue;
        }
        // A skipped child lets the loop go on; only a cancel stops it. Children are written under
        // their own names when this folder or one above it is still hidden.
        if (copyEntry(src.get(), child, cst, dst.get(), path, ex, underTemp || direct) ==
            Step::Cancelled) {
            if (underTemp)
                discard();
            return Step::Cancelled;
        }
    }
    // A step skipped below leaves the copy in place but this source folder where it is.
    bool keepSource = false;
    // Only a folder made here gets the source's attributes; a merged target keeps its own.
    if (created) {
        copyUserXattrs(src.get(), dst.get());
        const Step s = untilDone(name, [&] {
            const int f = m_s.fault(FaultPoint::FolderAttributes, name);
            return f ? f : copyFolderAttributes(st, dst.get());
        });
        if (s == Step::Cancelled) {
            if (underTemp)
                discard();
            return s;
        }
        // Skipped attributes keep this source folder out of m_copied, so a move leaves it.
        keepSource = s == Step::Skipped;
    }
    // m_durable is set only for moves across volumes.
    if (m_durable) {
        // Before a move removes its sources, the folder's entries must be on the disk: on
        // failure the sources of everything in it stay.
        const Step s = untilDone(name, [&] { return syncFolder(name, dst.get()); });
        if (s == Step::Cancelled)
            return s;
        if (s == Step::Skipped) {
            // Everything below this folder is forgotten, so removeSources leaves all of those
            // sources in place.
            forgetCopiedSince(copiedBefore);
            keepSource = true;
        }
    }
    // renameNoReplace never overwrites a name that appeared meanwhile; that becomes an error
    // dialog.
    while (underTemp) {
        const int e = renameNoReplace(dstDirFd, made, dstDirFd, name);
        if (e == 0)
            break;
        const Step s = onError(name, texts::errnoText(e), e);
        if (s != Step::Ok) {
            discard();
            return s;
        }
    }
    // A noted folder is still removed by removeCopied only once it is empty.
    if (!keepSource)
        noteCopied(st);
    m_s.addItem();
    return Step::Ok;
}

Step Transfer::renameInto(int srcDirFd, const QByteArray& name, const struct stat& st, int dstDirFd,
                          Existing existing)
{
    for (;;) {
        if (m_s.cancelled())
            return Step::Cancelled;
        // Folder onto folder: the children are moved one by one instead.
        if (existing == Existing::Merge)
            return mergeByRename(srcDirFd, name, dstDirFd);
        // Replace uses renameat, which overwrites the target; Absent uses renameNoReplace so a
        // name that appeared since resolve gives EEXIST and a new question.
        const int e =
            existing == Existing::Replace
                ? (::renameat(srcDirFd, name.constData(), dstDirFd, name.constData()) == 0 ? 0
                                                                                           : errno)
                : renameNoReplace(srcDirFd, name, dstDirFd, name);
        if (e == 0) {
            m_s.addItem();
            return Step::Ok;
        }
        // The caller falls back to copying.
        if (e == EXDEV)
            return Step::OtherVolume;
        const Step s = e == EEXIST ? resolve(dstDirFd, name, st, false, &existing)
                                   : onError(name, texts::errnoText(e), e);
        if (s != Step::Ok)
            return s;
    }
}

Step Transfer::mergeByRename(int srcDirFd, const QByteArray& name, int dstDirFd)
{
    Fd src, dst;
    QList<QByteArray> names;
    for (;;) {
        names.clear();
        int e = openDirAt(srcDirFd, name, &src);
        if (!e)
            e = openDirAt(dstDirFd, name, &dst);
        if (!e)
            e = listDir(src.get(), &names);
        if (!e)
            break;
        const Step s = onError(name, texts::errnoText(e), e);
        if (s != Step::Ok)
            return s;
    }
    // Each child's clash is resolved, then renameInto moves it, recursing through mergeByRename
    // for folders met inside.
    for (const QByteArray& child : names) {
        struct stat cst;
        if (lstatAt(src.get(), child, &cst) != 0)
            continue;
        Existing ex;
        Step s = resolve(dst.get(), child, cst, false, &ex);
        if (s == Step::Cancelled)
            return s;
        if (s == Step::Skipped)
            continue;
        m_s.setCurrent(child);
        s = renameInto(src.get(), child, cst, dst.get(), ex);
        if (s == Step::OtherVolume) {
            // A volume mounted inside the source folder: its mount point stays.
            s = onError(child, texts::errnoText(EXDEV), EXDEV) == Step::Cancelled ? Step::Cancelled
                                                                                  : Step::Skipped;
        }
        if (s == Step::Cancelled)
            return s;
    }
    // Fails while skipped entries remain inside: the folder then stays where it was.
    if (::unlinkat(srcDirFd, name.constData(), AT_REMOVEDIR) == 0)
        m_s.addItem();
    // Ok even when the source folder stays; skipped children were already counted.
    return Step::Ok;
}

Step Transfer::removeCopied(int srcDirFd, const QByteArray& name, int depth)
{
    for (;;) {
        struct stat st;
        // An entry that is gone needs no removal.
        if (lstatAt(srcDirFd, name, &st) != 0)
            return Step::Ok;
        // Lookup is by identity, so a file put there under the same name since it was copied is
        // not removed.
        const auto copied = m_copied.find(identityOf(st));
        if (copied == m_copied.end())
            return Step::Ok; // skipped, or added since: it stays
        int e = 0;
        if (S_ISDIR(st.st_mode)) {
            Fd sub;
            QList<QByteArray> names;
            // Past the depth limit or when the folder cannot be read, children stay and the
            // removal below fails with ENOTEMPTY.
            if (depth < 4096 && openDirAt(srcDirFd, name, &sub) == 0 &&
                listDir(sub.get(), &names) == 0) {
                for (const QByteArray& child : names)
                    if (removeCopied(sub.get(), child, depth + 1) == Step::Cancelled)
                        return Step::Cancelled;
            }
            // ENOTEMPTY is silent: what remains was skipped or added since and is meant to stay.
            if (::unlinkat(srcDirFd, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOTEMPTY)
                e = errno;
        } else if (copied->second.size != st.st_size ||
                   !sameTime(copied->second.mtime, st.st_mtim)) {
            // A file changed since it was copied (size or modification time differs) is asked
            // about; any answer but cancel leaves it in place.
            const Step s = onError(name, texts::reasonSourceChanged(), EBUSY);
            return s == Step::Cancelled ? s : Step::Skipped;
        } else if (::unlinkat(srcDirFd, name.constData(), 0) != 0) {
            e = errno;
        }
        // ENOENT means someone else removed it already.
        if (e == 0 || e == ENOENT)
            return Step::Ok;
        const Step s = onError(name, texts::errnoText(e), e);
        if (s != Step::Ok)
            return s;
    }
}

Step Transfer::removeSources(int srcDirFd, const QByteArray& name)
{
    for (;;) {
        // The fault hook runs before anything is removed, and again after each retry.
        const int f = m_s.fault(FaultPoint::RemoveSource, name);
        if (f == 0)
            break;
        if (f == CancelFault)
            return Step::Cancelled;
        const Step s = onError(name, texts::errnoText(f), f);
        if (s != Step::Ok)
            return s;
    }
    return removeCopied(srcDirFd, name, 0);
}

void Transfer::rollBack()
{
    // Only entries this item made: replaced targets keep their new, complete content.
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
        struct stat st;
        // Reverse order removes files before their folders; rmdir fails on a folder that still
        // holds anything not listed, so such folders stay.
        if (::lstat(it->constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ::rmdir(it->constData());
        else
            ::unlink(it->constData());
    }
    m_created.clear();
}

void Transfer::transferItem(const QByteArray& source, int destFd, const QByteArray& destPath,
                            const struct stat& destSt, FileOperationItem* item)
{
    // Per-item state is reset; the "all" answers and m_published carry over to later sources.
    m_skipped = 0;
    m_firstError = 0;
    m_refused = false;
    m_created.clear();
    m_copied.clear();
    m_copiedOrder.clear();

    // For example, a skipped file inside a copied folder gives Step::Ok with m_skipped 1, so the
    // item ends Partial with that skip's error.
    const auto finish = [&](Step s) {
        if (s == Step::Cancelled) {
            item->outcome = ItemOutcome::Cancelled;
            item->error = ECANCELED;
        } else if (s == Step::Skipped) {
            item->outcome = m_refused ? ItemOutcome::Failed : ItemOutcome::Skipped;
            // EEXIST is the code when a skip recorded no error of its own.
            item->error = m_firstError ? m_firstError : EEXIST;
        } else {
            item->outcome = m_skipped ? ItemOutcome::Partial : ItemOutcome::Done;
            item->error = m_firstError;
        }
    };

    const QByteArray name = baseName(source);
    // "/" gives an empty base name and "a/.." gives "..": neither names an entry that could be
    // moved into the destination.
    if (name.isEmpty() || name == "." || name == "..") {
        m_s.message(texts::cannot(action(), shownName(source), texts::errnoText(EINVAL)),
                    MB_OK | MB_ICONSTOP);
        m_refused = true;
        noteSkip(EINVAL);
        return finish(Step::Skipped);
    }
    m_s.setCurrent(name);
    Fd parent;
    struct stat st;
    for (;;) {
        // The parent path is followed, while the source's own name is examined without following
        // (lstat).
        int e = openDirAt(AT_FDCWD, parentPath(source), &parent, true);
        if (!e)
            e = lstatAt(parent.get(), name, &st);
        if (!e)
            break;
        const Step s = onError(name, texts::errnoText(e), e);
        if (s != Step::Ok)
            return finish(s);
    }
    // The walk goes up from the destination, so copying /a into /a/b is refused whatever spelling
    // or links reach it.
    if (S_ISDIR(st.st_mode) && isSameOrBelow(destFd, identityOf(st))) {
        m_s.message(texts::intoItself(shownName(name), m_move), MB_OK | MB_ICONSTOP);
        m_refused = true;
        noteSkip(EINVAL);
        return finish(Step::Skipped);
    }
    Existing existing;
    // top is true: a folder clash here asks once, and a same-file clash refuses the item.
    Step s = resolve(destFd, name, st, true, &existing);
    if (s != Step::Ok)
        return finish(s);

    m_sameVolume = st.st_dev == destSt.st_dev;
    s = Step::OtherVolume;
    // A move on one volume tries a rename; OtherVolume from the rename, or any copy, falls through
    // to copying.
    if (m_move && m_sameVolume)
        s = renameInto(parent.get(), name, st, destFd, existing);
    if (s == Step::OtherVolume) {
        // A move across volumes is a copy that reaches the disk before any source goes.
        m_durable = m_move;
        s = copyEntry(parent.get(), name, st, destFd, destPath, existing);
        if (m_move && s == Step::Ok && S_ISDIR(st.st_mode)) {
            // The moved folder's own entry in the destination, before its sources go.
            const Step synced = untilDone(name, [&] { return syncFolder(name, destFd); });
            if (synced == Step::Skipped)
                forgetCopiedSince(0);
            else if (synced == Step::Cancelled)
                s = synced;
        }
        if (m_move) {
            if (s == Step::Cancelled)
                rollBack();
            else if (s == Step::Ok)
                s = removeSources(parent.get(), name) == Step::Cancelled ? Step::Cancelled : s;
        }
    }
    struct stat published;
    // The entry now at the target name is recorded unless the item was skipped, so a later source
    // of the same name asks first.
    if (s != Step::Skipped && lstatAt(destFd, name, &published) == 0)
        m_published.insert(identityOf(published));
    finish(s);
}

void Transfer::run(const QList<QByteArray>& sources, const QByteArray& destination,
                   FileOperationResult* result)
{
    // Items are made up front, so a source never reached still has an item in the result.
    for (const QByteArray& source : sources) {
        FileOperationItem item;
        item.nativeSource = source;
        result->items.push_back(item);
    }

    // The scanner captures copies of the sources, destination and move flag, and stops when its
    // own stop flag is set.
    m_s.setTotalsScanner(
        [sources, destination, move = m_move](Session& session, const std::atomic<bool>& stop) {
            scanTotals(session, sources, destination, move, stop);
        });

    struct stat destSt = {};
    Fd dest;
    for (FileOperationItem& item : result->items) {
        if (m_s.cancelled())
            break;
        bool skip = false;
        // The destination is opened on demand inside the loop: after a failed open is skipped, the
        // next item tries again.
        while (!dest.valid()) {
            int e = openDirAt(AT_FDCWD, destination, &dest, true);
            if (!e && ::fstat(dest.get(), &destSt) != 0)
                e = errno;
            if (!e)
                break;
            dest.reset();
            // The error dialog would count a skip into the item state, which is cleared here; the
            // item's error is set directly from e.
            m_skipped = 0;
            m_firstError = 0;
            const Step s = onError(baseName(destination), texts::errnoText(e), e);
            if (s == Step::Ok)
                continue;
            item.outcome = s == Step::Cancelled ? ItemOutcome::Cancelled : ItemOutcome::Skipped;
            item.error = s == Step::Cancelled ? ECANCELED : e;
            skip = true;
            break;
        }
        if (skip)
            continue;
        transferItem(item.nativeSource, dest.get(), destination, destSt, &item);
    }
    // Any item marked Cancelled without an error code gets ECANCELED.
    for (FileOperationItem& item : result->items)
        if (item.outcome == ItemOutcome::Cancelled && !item.error)
            item.error = ECANCELED;
}

} // namespace

void runTransfer(Session& session, const QList<QByteArray>& sources, const QByteArray& destination,
                 FileOperationResult* result)
{
    // One Transfer per request, so the "all" answers and m_published cover exactly these sources.
    Transfer(session).run(sources, destination, result);
}

} // namespace quorix::platform::fileops
