#pragma once

#include "platform/Fd.h"

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

namespace quorix::platform {

// Change notification on one folder: a file created, deleted or renamed directly in it
// (moved in or out included). Subfolders created, deleted or renamed, changes inside
// subfolders and changes of contents, size, times or attributes are not reported.
//
// Where the kernel's notification cannot be had (no inotify instance left, the per-user
// watch limit reached, a file system without it) an existing folder is polled instead:
// its change time is compared once a second, which also reports subfolders and changes
// of the folder's own attributes.
//
// One thread arms the watch and waits; any thread may wake the waiter with wake(). While
// nothing happens the waiter is blocked in the kernel and uses no CPU time (when polling:
// one stat a second).
class FolderNotifier
{
public:
    // Bits of the value wait() returns.
    enum Event : unsigned {
        Changed = 0x1,  // a file name changed in the folder, or the kernel's queue overflowed
        Vanished = 0x2, // the folder was deleted, renamed or unmounted; nothing is watched now
        Woken = 0x4,    // wake() was called (or, without a wake-up descriptor, a second passed)
        Failed = 0x8,   // waiting itself failed; wait again only after a pause
    };

    FolderNotifier();
    ~FolderNotifier();
    FolderNotifier(const FolderNotifier&) = delete;
    FolderNotifier& operator=(const FolderNotifier&) = delete;

    // False when the kernel refused the notification or wake-up descriptor (so far: watch()
    // asks again).
    bool isValid() const;

    // Watches nativeFolder from now on instead of the folder watched before; changes still
    // queued for the previous folder are dropped. Returns false (and watches nothing) when
    // the folder does not exist or is no folder; error() tells why. When the kernel's
    // notification fails for an existing folder, the folder is polled (isPolling()) and
    // error() keeps the reason.
    bool watch(const QByteArray& nativeFolder);
    void unwatch();
    bool isWatching() const { return m_wd >= 0 || m_polling; }
    bool isPolling() const { return m_polling; }
    QByteArray folder() const { return m_folder; }
    int error() const { return m_error; }

    // Blocks until the watched folder changed or vanished, or until wake(); returns a
    // combination of Event bits, never 0. Without a watch it returns only for wake().
    unsigned wait();

    // Makes the current or next wait() return with Woken. Safe from any thread.
    void wake();

    // Every change the program makes to folders itself (renames, file operations) ends
    // with this call, on any thread: each notifier notes how far the kernel's reports have
    // come (ownChangeCursor). A listing made after that covers every change up to there.
    static void noteOwnChanges();
    // The position in the stream of reports at the last noteOwnChanges(); nullopt before
    // the first, or while the folder is polled. Any thread.
    std::optional<quint64> ownChangeCursor() const;
    // How far the waiting thread has read the reports: no report was read after an
    // ownChangeCursor() that this does not exceed. Any thread.
    quint64 readCursor() const { return m_readBytes.load(); }

    // Test-only: inotify_init1 (initError) and inotify_add_watch (watchError) fail with the
    // given errno; 0 lets them work again. Production code never calls this.
    static void setFailuresForTests(int initError, int watchError);

private:
    unsigned readEvents();
    void openInotify();
    void dropInotify();
    unsigned pollFolder();
    void notePollStamp(const struct stat& st);
    void recordOwnChange();

    Fd m_inotify;
    Fd m_wakeFd;
    int m_wd = -1;
    int m_error = 0;
    QByteArray m_folder;

    // Polling: the folder's identity and change times when last looked at.
    bool m_polling = false;
    dev_t m_pollDev = 0;
    ino_t m_pollIno = 0;
    timespec m_pollMtime{};
    timespec m_pollCtime{};
    bool m_pollUnsettled = false; // the times were too fresh to rule out a change after them

    // Guards replacing m_inotify against the FIONREAD of recordOwnChange() on other threads.
    mutable std::mutex m_fdLock;
    std::atomic<quint64> m_readBytes{0};  // bytes of reports read so far, in total
    std::atomic<bool> m_notifying{false}; // a kernel watch is set (not polling)
    std::atomic<bool> m_ownKnown{false};
    std::atomic<quint64> m_ownCursor{0};
};

} // namespace quorix::platform
