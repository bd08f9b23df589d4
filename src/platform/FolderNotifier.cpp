#include "platform/FolderNotifier.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorix::platform {

namespace {

// Names appearing, vanishing or changing in the folder itself, and the folder going away.
// IN_UNMOUNT, IN_IGNORED and IN_Q_OVERFLOW are always reported by the kernel.
constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

// A polled folder is looked at once a second.
constexpr int kPollMs = 1000;
// A change time at least this old when looked at cannot share its clock tick with a later
// change.
constexpr qint64 kSettledMs = 50;

std::atomic<int> g_initFailure{0};
std::atomic<int> g_watchFailure{0};

// The notifiers alive, for noteOwnChanges().
std::mutex g_registryLock;
std::vector<FolderNotifier*>& registry()
{
    static std::vector<FolderNotifier*> notifiers;
    return notifiers;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FolderNotifier::FolderNotifier()
{
    openInotify();
    m_wakeFd.reset(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!m_wakeFd.valid())
        m_error = errno;
    const std::lock_guard locker(g_registryLock);
    registry().push_back(this);
}

FolderNotifier::~FolderNotifier()
{
    const std::lock_guard locker(g_registryLock);
    auto& notifiers = registry();
    notifiers.erase(std::remove(notifiers.begin(), notifiers.end(), this), notifiers.end());
}

void FolderNotifier::setFailuresForTests(int initError, int watchError)
{
    g_initFailure = initError;
    g_watchFailure = watchError;
}

void FolderNotifier::openInotify()
{
    const int injected = g_initFailure.load();
    const int fd = injected ? (errno = injected, -1) : inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return;
    }
    const std::lock_guard locker(m_fdLock);
    m_inotify.reset(fd);
}

void FolderNotifier::dropInotify()
{
    m_wd = -1;
    m_notifying = false;
    const std::lock_guard locker(m_fdLock);
    m_inotify.reset();
}

bool FolderNotifier::isValid() const
{
    return m_inotify.valid() && m_wakeFd.valid();
}

bool FolderNotifier::watch(const QByteArray& nativeFolder)
{
    if (isWatching() && nativeFolder == m_folder && !m_polling)
        return true;
    // Descriptors refused before (too many open files) may be free now.
    if (!m_inotify.valid())
        openInotify();
    if (!m_wakeFd.valid())
        m_wakeFd.reset(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (nativeFolder.isEmpty()) {
        unwatch();
        m_error = ENOENT;
        return false;
    }
    int error = m_error;
    if (m_inotify.valid()) {
        // The new watch is added before the old one is removed: when both names lead to
        // the same folder the kernel hands back the same descriptor, which must stay armed.
        const int injected = g_watchFailure.load();
        const int wd =
            injected ? (errno = injected, -1)
                     : inotify_add_watch(m_inotify.get(), nativeFolder.constData(), kWatchMask);
        if (wd >= 0) {
            if (m_wd >= 0 && m_wd != wd)
                inotify_rm_watch(m_inotify.get(), m_wd);
            m_wd = wd;
            m_polling = false;
            m_notifying = true;
            m_folder = nativeFolder;
            m_error = 0;
            return true;
        }
        error = errno;
    }
    unwatch();
    struct stat st;
    if (::stat(nativeFolder.constData(), &st) != 0) {
        m_error = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        m_error = ENOTDIR;
        return false;
    }
    // The folder is there but cannot be watched by the kernel: look at it once a second.
    m_polling = true;
    m_pollDev = st.st_dev;
    m_pollIno = st.st_ino;
    notePollStamp(st);
    m_folder = nativeFolder;
    m_error = error;
    return true;
}

void FolderNotifier::unwatch()
{
    if (m_wd >= 0 && m_inotify.valid())
        inotify_rm_watch(m_inotify.get(), m_wd);
    m_wd = -1;
    m_notifying = false;
    m_polling = false;
    m_folder.clear();
}

unsigned FolderNotifier::pollFolder()
{
    struct stat st;
    if (::stat(m_folder.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return 0; // cannot be looked at just now: look again later
        unwatch();
        return Vanished;
    }
    if (st.st_dev != m_pollDev || st.st_ino != m_pollIno || !S_ISDIR(st.st_mode)) {
        unwatch(); // another folder (or file) under the name: not the one asked for
        return Vanished;
    }
    if (sameTime(st.st_mtim, m_pollMtime) && sameTime(st.st_ctim, m_pollCtime) && !m_pollUnsettled)
        return 0;
    notePollStamp(st);
    return Changed;
}

// File times come from a clock that advances in ticks: a change right after the folder was
// looked at may leave its time as it was. A time that close to the look counts as changed
// at the next look once more.
void FolderNotifier::notePollStamp(const struct stat& st)
{
    m_pollMtime = st.st_mtim;
    m_pollCtime = st.st_ctim;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 ageMs = (qint64(now.tv_sec) - st.st_mtim.tv_sec) * 1000 +
                         (now.tv_nsec - st.st_mtim.tv_nsec) / 1000000;
    m_pollUnsettled = ageMs < kSettledMs;
}

unsigned FolderNotifier::wait()
{
    for (;;) {
        pollfd fds[2];
        nfds_t count = 0;
        if (m_wakeFd.valid())
            fds[count++] = {m_wakeFd.get(), POLLIN, 0};
        const nfds_t inotifyAt = count;
        if (m_inotify.valid())
            fds[count++] = {m_inotify.get(), POLLIN, 0};
        // Without a wake-up descriptor the caller is given a look at its state each second.
        const int timeout = m_polling || !m_wakeFd.valid() ? kPollMs : -1;
        const int n = poll(fds, count, timeout);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return Failed;
        }
        unsigned result = 0;
        if (m_wakeFd.valid() && (fds[0].revents & POLLIN)) {
            uint64_t value = 0;
            if (read(m_wakeFd.get(), &value, sizeof value) == sizeof value)
                result |= Woken;
        }
        if (inotifyAt < count) {
            const short revents = fds[inotifyAt].revents;
            if (revents & POLLIN)
                result |= readEvents();
            if (revents & (POLLERR | POLLNVAL)) {
                // The instance is broken: drop it, so that the next watch() makes a new one
                // or polls.
                const bool wasWatching = m_wd >= 0;
                dropInotify();
                if (wasWatching) {
                    m_folder.clear();
                    result |= Vanished;
                }
            }
        }
        if (n == 0 && m_polling)
            result |= pollFolder();
        if (n == 0 && !m_wakeFd.valid())
            result |= Woken;
        // Events of subfolders or of a folder watched before are read and dropped here,
        // so the caller only ever sees what concerns it.
        if (result != 0)
            return result;
    }
}

unsigned FolderNotifier::readEvents()
{
    unsigned result = 0;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t got = 0;
        int error = 0;
        {
            // Reports taken off the queue are counted as read before recordOwnChange() can
            // look at the queue again: its snapshot never misses them.
            const std::lock_guard locker(m_fdLock);
            got = read(m_inotify.get(), buffer, sizeof buffer);
            error = errno;
            if (got > 0)
                m_readBytes += quint64(got);
        }
        if (got < 0 && error == EINTR)
            continue;
        if (got <= 0)
            break; // EAGAIN: the queue is empty
        for (ssize_t pos = 0; pos + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + pos);
            pos += ssize_t(sizeof(inotify_event)) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Changes were lost; one re-read of the folder covers all of them.
                result |= Changed;
                continue;
            }
            if (event->wd != m_wd || m_wd < 0)
                continue;
            if (event->mask & kGoneEvents) {
                // After IN_IGNORED the kernel has dropped the watch already; after a rename
                // of the folder it still watches it under its new name, which is not the
                // folder asked for.
                if (!(event->mask & IN_IGNORED))
                    inotify_rm_watch(m_inotify.get(), m_wd);
                m_wd = -1;
                m_notifying = false;
                m_folder.clear();
                result |= Vanished;
                continue;
            }
            if ((event->mask & kNameEvents) && !(event->mask & IN_ISDIR))
                result |= Changed;
        }
    }
    return result;
}

void FolderNotifier::wake()
{
    const uint64_t one = 1;
    // The counter only saturates after 2^64 - 2 calls; a failed write needs no handling,
    // the waiter is then woken already.
    [[maybe_unused]] const ssize_t written = write(m_wakeFd.get(), &one, sizeof one);
}

// The reports the kernel holds for us at a moment: those read so far plus those queued.
// The waiting thread takes reports off the queue and counts them under the same lock, so
// the two figures agree; reports queued in between came before the listing that follows
// this call.
void FolderNotifier::recordOwnChange()
{
    if (!m_notifying) {
        m_ownKnown = false;
        return;
    }
    const std::lock_guard locker(m_fdLock);
    int queued = 0;
    if (!m_inotify.valid() || ioctl(m_inotify.get(), FIONREAD, &queued) != 0) {
        m_ownKnown = false;
        return;
    }
    m_ownCursor = m_readBytes.load() + quint64(queued);
    m_ownKnown = true;
}

void FolderNotifier::noteOwnChanges()
{
    const std::lock_guard locker(g_registryLock);
    for (FolderNotifier* notifier : registry())
        notifier->recordOwnChange();
}

std::optional<quint64> FolderNotifier::ownChangeCursor() const
{
    if (!m_ownKnown)
        return std::nullopt;
    return m_ownCursor.load();
}

} // namespace quorix::platform
