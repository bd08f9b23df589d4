#include "ui/DiskWait.h"

#include "base/ApplicationTitle.h"
#include "base/DialogService.h"
#include "navigation/PathRules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace quorix::ui {

namespace {

int g_waitDepth = 0; // main thread only

// Wakes the local loop when the worker has finished: the worker posts it an event.
class Waker final : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == platform::DiskTask::finishedEventType())
            return true; // processEvents() returns, the loop looks at the task again
        return QObject::event(event);
    }
};

// Eats the input of every window for the life of a wait; Esc and a close box give the wait
// up. Installed on the application, so it sees each event before its receiver does.
class WaitInputFilter final : public QObject
{
public:
    WaitInputFilter() { qApp->installEventFilter(this); }
    ~WaitInputFilter() override { qApp->removeEventFilter(this); }

    bool cancelled = false;
    std::vector<QPointer<QWidget>> closing; // windows whose close box was pressed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Accepted, the key is no shortcut and comes as a key press, eaten below.
            event->accept();
            return true;
        case QEvent::KeyPress:
            // Seen first by the window (QWindow), where it is eaten: its control never
            // sees it.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                cancelled = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::Gesture:
        case QEvent::NativeGesture:
            return true;
        case QEvent::Close:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
                // Closed once the waiting code has returned, so that it finds its window
                // and fields as they were.
                closing.emplace_back(static_cast<QWidget*>(watched));
                cancelled = true;
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

} // namespace

DiskWaitEnd waitForTask(const std::shared_ptr<platform::DiskTask>& task,
                        const DiskWaitProgress& progress, int timeoutMs)
{
    if (!task->finished()) {
        Waker waker;
        WaitInputFilter input;
        task->setWaker(&waker);
        ++g_waitDepth;

        bool busy = false;
        QTimer tick;
        tick.setSingleShot(false);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            if (!busy) {
                busy = true;
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                tick.setInterval(kProgressEveryMs);
            }
            if (progress)
                progress(task->progress());
        });
        tick.start(kBusyAfterMs);
        bool timedOut = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &limit, [&] { timedOut = true; });
        if (timeoutMs >= 0)
            limit.start(timeoutMs);

        while (!task->finished() && !input.cancelled && !timedOut)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        tick.stop();
        task->setWaker(nullptr);
        --g_waitDepth;
        if (busy)
            QGuiApplication::restoreOverrideCursor();
        for (const QPointer<QWidget>& window : input.closing) {
            if (window)
                QTimer::singleShot(0, window.data(), [window] {
                    if (window)
                        window->close();
                });
        }
        if (!task->finished() && timedOut && !input.cancelled)
            return DiskWaitEnd::TimedOut;
        if (!task->finished()) {
            task->abandon();
            return input.closing.empty() ? DiskWaitEnd::Cancelled : DiskWaitEnd::Closed;
        }
    }
    if (std::exception_ptr error = task->error())
        std::rethrow_exception(error);
    return DiskWaitEnd::Done;
}

void showDiskRefusal(const QString& logicalPath)
{
    DialogService::instance().messageBox(platform::tooManyDiskTasksText(driveOf(logicalPath)),
                                         applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
}

bool diskWaitActive()
{
    return g_waitDepth > 0;
}

} // namespace quorix::ui
