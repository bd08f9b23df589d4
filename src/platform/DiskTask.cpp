#include "platform/DiskTask.h"

#include <QCoreApplication>
#include <QEvent>

#include <csignal>
#include <pthread.h>
#include <thread>

namespace quorix::platform {

namespace {

// Trivially destructible: a worker that ends after main() has returned still counts down.
std::atomic<int> g_unfinished{0};

} // namespace

void DiskTask::setWaker(QObject* receiver)
{
    const std::lock_guard lock(m_wakerMutex);
    m_waker = receiver;
    if (m_waker && finished())
        QCoreApplication::postEvent(m_waker, new QEvent(QEvent::Type(finishedEventType())));
}

int DiskTask::finishedEventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

void DiskTask::finish(std::exception_ptr error)
{
    m_error = std::move(error);
    m_finished.store(true, std::memory_order_release);
    const std::lock_guard lock(m_wakerMutex);
    if (m_waker)
        QCoreApplication::postEvent(m_waker, new QEvent(QEvent::Type(finishedEventType())));
}

std::shared_ptr<DiskTask> startDiskTask(std::function<void(DiskTask&)> work)
{
    int running = g_unfinished.load();
    do {
        if (running >= kMaxUnfinishedDiskTasks)
            return nullptr;
    } while (!g_unfinished.compare_exchange_weak(running, running + 1));

    std::shared_ptr<DiskTask> task(new DiskTask);
    // Made on this thread so that the worker never races the first registration.
    DiskTask::finishedEventType();
    // The worker takes no signal: a signal meant for the process (a child that ended, ...)
    // would cut short the call it is held in on some file systems, as if it had failed. It
    // inherits the mask of the thread that makes it.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
        std::thread([task, work = std::move(work)]() mutable {
            std::exception_ptr error;
            try {
                work(*task);
            } catch (...) {
                error = std::current_exception();
            }
            // The work's captures go first: they may own large inputs.
            work = nullptr;
            task->finish(std::move(error));
            g_unfinished.fetch_sub(1);
        }).detach();
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        g_unfinished.fetch_sub(1);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return task;
}

int unfinishedDiskTasks()
{
    return g_unfinished.load();
}

QString tooManyDiskTasksText(const QString& drive)
{
    return QStringLiteral("ドライブ %1 が応答しません。応答を待っている読み込みが多すぎるため、"
                          "この操作を始められません。しばらく待ってからやり直してください。")
        .arg(drive);
}

} // namespace quorix::platform
