#pragma once

// File-system calls made for the window run on worker threads, one thread per call, so
// that a share that does not answer never holds the window. This is the worker side; the
// window's side (the local wait, Esc, the busy cursor) is ui/DiskWait.h.
//
// A call the window gives up keeps running on its thread until the file system answers; its
// result is dropped then. The task is shared (shared_ptr) by the worker and the waiter, so
// whichever lets go last frees it. Workers are detached: the program's exit never waits for
// one (see unfinishedDiskTasks()). The work runs on the worker thread and must touch no
// window and no object of the main thread: it gets its inputs by value and returns its
// result.

#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace quorix::platform {

class DiskTask
{
public:
    DiskTask(const DiskTask&) = delete;
    DiskTask& operator=(const DiskTask&) = delete;

    // Count of entries (or bytes, or whatever the work counts) done so far: the worker
    // raises it as it goes, the window shows it while it waits.
    void addProgress(qint64 amount) { m_progress.fetch_add(amount, std::memory_order_relaxed); }
    qint64 progress() const { return m_progress.load(std::memory_order_relaxed); }

    // The window gave the call up: a long work may stop early, its result is dropped.
    bool abandoned() const { return m_abandoned.load(std::memory_order_relaxed); }
    void abandon() { m_abandoned.store(true, std::memory_order_relaxed); }

    // The work has returned (or thrown); what it wrote before is visible from here on.
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // What the work threw, null when it returned; read only once finished() is true.
    std::exception_ptr error() const { return m_error; }

    // A main-thread object that receives a finishedEventType() event when the work ends
    // (at once when it has ended already); null stops that. Posting an event is the only
    // thing a worker does with it.
    void setWaker(QObject* receiver);
    static int finishedEventType();

private:
    DiskTask() = default;
    void finish(std::exception_ptr error);
    friend std::shared_ptr<DiskTask> startDiskTask(std::function<void(DiskTask&)> work);

    std::atomic<qint64> m_progress{0};
    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_finished{false};
    std::exception_ptr m_error;
    std::mutex m_wakerMutex;
    QObject* m_waker = nullptr;
};

// The most calls left unfinished (hung on a share that does not answer) at one time.
inline constexpr int kMaxUnfinishedDiskTasks = 8;

// Starts work on a new detached thread of its own (a second call to the same share never
// queues behind a hung one). Null, with nothing started, while kMaxUnfinishedDiskTasks calls
// are unfinished.
std::shared_ptr<DiskTask> startDiskTask(std::function<void(DiskTask&)> work);

// Calls started and not yet finished. The program ends with a quick exit when some are
// left, as they may never end.
int unfinishedDiskTasks();

// The message of a call refused because too many calls to the file system hang; names the
// drive ("D:") the refused call was for.
QString tooManyDiskTasksText(const QString& drive);

} // namespace quorix::platform
