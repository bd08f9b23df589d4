#include "navigation/TFolderCheck.h"

#include <QTimer>

#include <chrono>

namespace quorix {

TFolderCheck::TFolderCheck(NativePathFn toNative, QObject* parent)
    : QThread(parent), RefreshTimer(new QTimer(this)), m_toNative(std::move(toNative))
{
    setObjectName(QStringLiteral("TFolderCheck"));
    RefreshTimer->setInterval(1000);
    RefreshTimer->setSingleShot(true);
    connect(RefreshTimer, &QTimer::timeout, this, &TFolderCheck::RefreshTimerFired);
}

TFolderCheck::~TFolderCheck()
{
    stop();
}

void TFolderCheck::followFolder(const QString& currentDir)
{
    m_covered = m_notifier.ownChangeCursor();
    {
        const std::lock_guard locker(m_lock);
        if (currentDir == m_currentDir && !m_watched.isEmpty())
            return;
        m_currentDir = currentDir;
        m_nativeDir = m_toNative ? m_toNative(currentDir) : QByteArray();
        ++m_generation;
    }
    m_notifier.wake();
}

QString TFolderCheck::currentDir() const
{
    const std::lock_guard locker(m_lock);
    return m_currentDir;
}

QString TFolderCheck::watchedFolder() const
{
    const std::lock_guard locker(m_lock);
    return m_watched;
}

void TFolderCheck::stop()
{
    {
        const std::lock_guard locker(m_lock);
        m_stopping = true;
        m_syncCondition.notify_all();
    }
    m_notifier.wake();
    wait();
    // The thread's last step takes the lock; taking it here orders that step before the
    // caller destroys the notifier, visibly to the thread sanitizer too.
    const std::lock_guard joined(m_lock);
}

void TFolderCheck::StartRefreshTimer()
{
    if (!RefreshTimer->isActive())
        RefreshTimer->start();
}

void TFolderCheck::RefreshTimerFired()
{
    RefreshTimer->stop();
    ++m_expiries;
    // Changes the thread sees from now on may come after this re-read: they ask again.
    m_timerPending = false;
    if (m_suspended && m_suspended())
        return;
    if (m_held && m_held()) {
        // Not now; the change is not dropped. The re-read after the operation usually
        // covers it, and then the next expiry skips.
        ++m_heldExpiries;
        RefreshTimer->start();
        return;
    }
    // Every report the thread has read came before the program's own last change, and the
    // list was read after that change: it shows the folder as it is.
    if (m_covered && m_notifier.readCursor() <= *m_covered) {
        ++m_skippedRefreshes;
        return;
    }
    if (m_refresh)
        m_refresh();
}

void TFolderCheck::publishWatched(const QString& folder)
{
    const std::lock_guard locker(m_lock);
    m_watched = folder;
}

void TFolderCheck::run()
{
    quint64 armedGeneration = 0;
    while (!m_stopping) {
        QString logical;
        QByteArray native;
        bool rearm = false;
        {
            const std::lock_guard locker(m_lock);
            if (m_generation != armedGeneration) {
                armedGeneration = m_generation;
                logical = m_currentDir;
                native = m_nativeDir;
                rearm = true;
            }
        }
        if (rearm) {
            // A folder that cannot be watched (missing, no medium) leaves nothing armed;
            // the next followFolder() tries again. One the kernel cannot watch for us is
            // polled.
            const bool armed = m_notifier.watch(native);
            publishWatched(armed ? logical : QString());
            publishPolling(m_notifier.isPolling());
            ++m_armAttempts;
        }

        const unsigned events = m_notifier.wait();
        if (m_stopping)
            break;
        if (events & platform::FolderNotifier::Failed) {
            // Waiting itself failed (out of memory): after a pause, arm again; the
            // notifier polls when it cannot watch.
            pauseAfterFailure();
            const std::lock_guard locker(m_lock);
            armedGeneration = m_generation - 1;
            continue;
        }
        if (events & platform::FolderNotifier::Vanished) {
            publishWatched(QString());
            publishPolling(false);
        }
        if (events & platform::FolderNotifier::Changed)
            synchronizeStartRefreshTimer();
    }
    publishWatched(QString());
}

void TFolderCheck::publishPolling(bool polling)
{
    if (polling == m_pollingPublished)
        return;
    m_pollingPublished = polling;
    QMetaObject::invokeMethod(
        this,
        [this, polling] {
            if (m_pollingShown == polling)
                return;
            m_pollingShown = polling;
            emit pollingChanged(polling);
        },
        Qt::QueuedConnection);
}

void TFolderCheck::pauseAfterFailure()
{
    std::unique_lock locker(m_lock);
    m_syncCondition.wait_for(locker, std::chrono::seconds(1), [this] { return m_stopping.load(); });
}

void TFolderCheck::synchronizeStartRefreshTimer()
{
    // While a refresh is due already, later changes of the burst are covered by it.
    if (m_timerPending.exchange(true))
        return;
    ++m_timerRequests;
    std::unique_lock locker(m_lock);
    m_syncDone = false;
    // Queued to this object, which lives on the main thread; if the watcher is destroyed
    // before the main thread gets to it, the call is dropped with the object.
    QMetaObject::invokeMethod(
        this,
        [this] {
            StartRefreshTimer();
            const std::lock_guard done(m_lock);
            m_syncDone = true;
            m_syncCondition.notify_all();
        },
        Qt::QueuedConnection);
    while (!m_syncDone && !m_stopping)
        m_syncCondition.wait(locker);
}

} // namespace quorix
