#include "platform/fileops/FileOperation.h"

#include "base/DialogService.h"
#include "platform/FolderNotifier.h"
#include "platform/fileops/FileOperationTexts.h"
#include "platform/fileops/Session.h"
#include "platform/fileops/Transfer.h"
#include "platform/fileops/Trash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

namespace quorix::platform {

namespace {

using fileops::Session;

std::atomic<int> g_unfinished{0};

void perform(Session& session, const NativeFileOperationRequest& request,
             FileOperationResult* result)
{
    if (request.kind == FileOperationKind::DeleteToTrash)
        fileops::runTrash(session, request.sources, result);
    else
        fileops::runTransfer(session, request.sources, request.destination, result);
    result->aborted = session.cancelled();
    result->code = 0;
    for (const FileOperationItem& item : result->items) {
        if (item.outcome != ItemOutcome::Done) {
            result->code = item.error ? item.error : ECANCELED;
            break;
        }
    }
    if (result->aborted)
        result->code = ECANCELED;
}

// One request as its threads share it. The worker (and the totals scanner) keep it alive
// for as long as they run, so the window can give them up: a worker held by a share that
// does not answer goes on alone and finds the request cancelled when the share answers.
struct Running
{
    explicit Running(const NativeFileOperationRequest& r) : request(r), session(r.kind) {}

    const NativeFileOperationRequest request;
    Session session;
    FileOperationResult result; // the worker's until finished
    std::atomic<bool> finished{false};
    std::atomic<bool> stopScan{false};
    bool givenUp = false;       // main thread only: the caller no longer waits
    QEventLoop* loop = nullptr; // main thread only: the loop waiting for the worker
};

// After a cancel, the time the worker has to wind down before the window stops waiting for
// it (a read held by a share that does not answer may never return).
constexpr int kGiveUpAfterCancelMs = 1000;

// The progress window on the main thread: opened once the work has taken longer than the
// delay (never while a question is up), fed from the worker's figures, and its cancel
// button turned into the request's cancel flag.
class ProgressDriver
{
public:
    ProgressDriver(const std::shared_ptr<Running>& run, int delayMs)
        : m_run(run), m_session(run->session), m_delayMs(delayMs)
    {
        m_clock.start();
    }
    ~ProgressDriver()
    {
        m_run->stopScan = true;
        if (!m_scan.joinable())
            return;
        // A scan held by the share is let go with the request.
        if (m_run->givenUp)
            m_scan.detach();
        else
            m_scan.join();
    }

    void tick()
    {
        if (!m_window) {
            if (m_clock.elapsed() < m_delayMs || m_session.questionPending())
                return;
            m_window = DialogService::instance().openProgress(
                fileops::texts::progressCaption(m_session.kind()));
            m_bytesAtOpen = m_session.snapshot().doneBytes;
            m_speedClock.start();
            if (const auto& scanner = m_session.totalsScanner()) {
                m_scan =
                    std::thread([run = m_run, scanner] { scanner(run->session, run->stopScan); });
            }
        }
        const Session::Snapshot s = m_session.snapshot();
        const qint64 ms = m_speedClock.elapsed();
        const qint64 speed = ms > 200 ? (s.doneBytes - m_bytesAtOpen) * 1000 / ms : 0;
        m_window->setText(fileops::texts::progressText(s.name, s.doneBytes, s.totalBytes,
                                                       s.doneItems, s.totalItems, speed));
        if (s.totalBytes > 0)
            m_window->setProgress(s.doneBytes, s.totalBytes);
        else
            m_window->setProgress(s.doneItems, s.totalItems); // 0 of 0 while counting
        if (m_window->cancelRequested())
            m_session.cancel();
    }

private:
    std::shared_ptr<Running> m_run;
    Session& m_session;
    const int m_delayMs;
    QElapsedTimer m_clock;
    QElapsedTimer m_speedClock;
    qint64 m_bytesAtOpen = 0;
    std::unique_ptr<ProgressWindow> m_window;
    std::thread m_scan;
};

std::atomic<int> g_running{0};

// Marks a request as running for its whole length; when it ends, the folder watchers learn
// that the changes so far were the program's own (a re-read of the list comes next).
class RunningRequest
{
public:
    RunningRequest() { ++g_running; }
    ~RunningRequest()
    {
        FolderNotifier::noteOwnChanges();
        --g_running;
    }
    RunningRequest(const RunningRequest&) = delete;
    RunningRequest& operator=(const RunningRequest&) = delete;
};

} // namespace

bool fileOperationRunning()
{
    return g_running.load() > 0;
}

FileOperationResult runNativeFileOperation(const NativeFileOperationRequest& request)
{
    const RunningRequest running;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        // No event loop to keep alive: work and ask on this thread.
        Session session(request.kind);
        FileOperationResult result;
        perform(session, request, &result);
        return result;
    }

    const auto run = std::make_shared<Running>(request);
    // Lives on the main thread: the worker's calls run in its context. Shared with the
    // worker, so that a worker given up can still post to it; deleted by the main thread's
    // loop (its last owner may be a call running in its context).
    const std::shared_ptr<QObject> bridge(new QObject, [](QObject* o) { o->deleteLater(); });
    QEventLoop loop;
    run->loop = &loop;
    Running* const shared = run.get(); // the worker that asks holds it
    run->session.setMainRunner([shared, bridge](const std::function<void()>& fn) {
        // A question of a request given up is not asked; the worker gets the answer of a
        // dismissed question (cancel).
        QMetaObject::invokeMethod(
            bridge.get(),
            [shared, &fn] {
                if (!shared->givenUp)
                    fn();
            },
            Qt::BlockingQueuedConnection);
    });
    const fileops::TestHooks* hooks = fileops::testHooks();
    ProgressDriver progress(run, hooks ? hooks->progressDelayMs : 500);
    QElapsedTimer sinceCancel;
    QTimer timer;
    timer.setInterval(hooks && hooks->progressDelayMs < 100 ? 10 : 100);
    QObject::connect(&timer, &QTimer::timeout, bridge.get(), [&] {
        progress.tick();
        // A cancel the worker does not see (it waits on a share that does not answer) ends
        // the wait all the same.
        if (!run->session.cancelled() || run->finished)
            return;
        if (!sinceCancel.isValid()) {
            sinceCancel.start();
        } else if (sinceCancel.elapsed() >= kGiveUpAfterCancelMs) {
            run->givenUp = true;
            loop.quit();
        }
    });

    timer.start();
    // A plain thread: its join is what orders the worker's result before the reads below,
    // in a way the thread sanitizer sees (QThread::wait synchronises inside Qt).
    ++g_unfinished;
    std::thread worker([run, bridge] {
        perform(run->session, run->request, &run->result);
        run->finished = true;
        --g_unfinished;
        QMetaObject::invokeMethod(
            bridge.get(),
            [run] {
                if (run->loop)
                    run->loop->quit();
            },
            Qt::QueuedConnection);
    });
    // The quit is queued, so it is seen even when the work ends before exec() runs.
    loop.exec();
    timer.stop();
    run->loop = nullptr;
    if (run->givenUp) {
        // The worker ends when the share answers; what it did then is not reported.
        worker.detach();
        FileOperationResult cancelled;
        cancelled.aborted = true;
        cancelled.code = ECANCELED;
        return cancelled;
    }
    worker.join();
    return run->result;
}

int unfinishedFileOperations()
{
    return g_unfinished.load();
}

} // namespace quorix::platform
