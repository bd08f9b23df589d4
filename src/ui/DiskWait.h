#pragma once

// How the window waits for the disk. A file-system call made for the window (a folder read,
// a check that a folder exists, a file read, ...) never runs on the window's thread: it
// goes through waitForDisk(), which runs it on a worker thread (platform/DiskTask.h) and
// turns a local event loop until the result is there. Meanwhile the windows repaint and
// answer the window manager and the accessibility bus, timers fire, and every input is
// eaten except:
//  - Esc, which gives the call up: waitForDisk() returns Cancelled at once, the worker's
//    late result is dropped, and the caller shows again what it showed before;
//  - a window's close box (or close()), which gives the call up as well (Closed) and
//    closes that window as soon as the waiting code has returned.
// A busy cursor shows once the call has taken kBusyAfterMs; from then on the progress
// callback, when given, is called at least four times a second with the worker's count.
//
// The code before and after the call stays in the order it is written: waitForDisk()
// returns only when the call has ended or was given up. The work runs on the worker: it
// takes its inputs by value and touches no window, no field of one, and no other object of
// the main thread (type caches, image lists): it returns what it found and the caller
// merges it.
//
//     const auto found = ui::waitForDisk(folder, [pattern](platform::DiskTask& task) {
//         return platform::enumerate(pattern);
//     });
//     if (!found)
//         return; // given up (Esc, close box) or refused: leave everything as it was
//     use(*found);
//
// Waits may nest (a timer's handler may wait while another wait runs); Esc gives up the
// innermost.

#include "platform/DiskTask.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace quorix::ui {

// After this time a waiting window shows the busy cursor and its progress.
inline constexpr int kBusyAfterMs = 300;
// Interval of the progress calls after that (at least four a second).
inline constexpr int kProgressEveryMs = 200;

enum class DiskWaitEnd {
    Done,      // the call returned; its result is there
    Cancelled, // Esc gave it up
    Closed,    // a window's close box gave it up; that window closes once the caller returns
    Refused,   // too many calls hang; the user was told (platform::tooManyDiskTasksText)
    TimedOut,  // DiskCall::wait() with a time limit only: still running, wait again later
};

// Called with the worker's progress count while a long wait lasts.
using DiskWaitProgress = std::function<void(qint64 count)>;

template <class T> struct DiskResult
{
    DiskWaitEnd end = DiskWaitEnd::Cancelled;
    std::optional<T> value; // set when end is Done

    explicit operator bool() const { return end == DiskWaitEnd::Done; }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

// Waits in a local event loop for a started task (see the top of this file), at most
// timeoutMs when that is not negative. Rethrows, on this thread, what the work threw.
DiskWaitEnd waitForTask(const std::shared_ptr<platform::DiskTask>& task,
                        const DiskWaitProgress& progress = {}, int timeoutMs = -1);

// Tells the user that a call for the drive of logicalPath was refused (too many calls hang).
void showDiskRefusal(const QString& logicalPath);

// True while a wait is running: a timer's handler that would start a second long read
// (the watcher's refresh) comes back later instead.
bool diskWaitActive();

// What work returns: void becomes std::monostate.
template <class Work>
using DiskValue = std::conditional_t<
    std::is_void_v<typename std::conditional_t<std::is_invocable_v<Work&, platform::DiskTask&>,
                                               std::invoke_result<Work&, platform::DiskTask&>,
                                               std::invoke_result<Work&>>::type>,
    std::monostate,
    typename std::conditional_t<std::is_invocable_v<Work&, platform::DiskTask&>,
                                std::invoke_result<Work&, platform::DiskTask&>,
                                std::invoke_result<Work&>>::type>;

// One call started on a worker, to be waited for, possibly in steps (a wait with a time
// limit, then another). Most callers want waitForDisk() below. Copies share the call.
template <class Value> class DiskCall
{
public:
    // Starts work(platform::DiskTask&) or work() on a worker thread. When too many calls
    // hang it starts nothing and tells the user; wait() then returns Refused.
    template <class Work>
    DiskCall(const QString& logicalPath, Work work)
        : m_slot(std::make_shared<std::optional<Value>>())
    {
        m_task = platform::startDiskTask(
            [slot = m_slot, work = std::move(work)](platform::DiskTask& running) mutable {
                constexpr bool takesTask = std::is_invocable_v<Work&, platform::DiskTask&>;
                auto call = [&] {
                    if constexpr (takesTask)
                        return work(running);
                    else
                        return work();
                };
                if constexpr (std::is_same_v<decltype(call()), void>) {
                    call();
                    slot->emplace();
                } else {
                    slot->emplace(call());
                }
            });
        if (!m_task)
            showDiskRefusal(logicalPath);
    }

    DiskWaitEnd wait(const DiskWaitProgress& progress = {}, int timeoutMs = -1)
    {
        return m_task ? waitForTask(m_task, progress, timeoutMs) : DiskWaitEnd::Refused;
    }
    // The result, once wait() has returned Done.
    Value& value() { return **m_slot; }

private:
    std::shared_ptr<std::optional<Value>> m_slot;
    std::shared_ptr<platform::DiskTask> m_task;
};

template <class Work> DiskCall(const QString&, Work) -> DiskCall<DiskValue<Work>>;

// Runs work(platform::DiskTask&) (or work()) on a worker thread and waits for its result.
// logicalPath is the path the call is about; its drive names the share in the refusal
// message. void work gives a DiskResult<std::monostate>.
template <class Work>
DiskResult<DiskValue<Work>> waitForDisk(const QString& logicalPath, Work work,
                                        const DiskWaitProgress& progress = {})
{
    DiskCall<DiskValue<Work>> call(logicalPath, std::move(work));
    DiskResult<DiskValue<Work>> result;
    result.end = call.wait(progress);
    if (result.end == DiskWaitEnd::Done)
        result.value = std::move(call.value());
    return result;
}

} // namespace quorix::ui
