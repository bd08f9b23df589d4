// Folder watcher benchmark: how long stopping the watcher thread takes, and what it adds to
// closing the main window. Each figure is a ratio to a reference run in the same process
// (best of several runs each), so a busy machine moves both sides alike:
//   stop while waiting / thread join ratio R      the thread waits on the folder's changes
//   stop while asking / thread join ratio R       the thread waits for the main thread
//   close with watcher / close stopped ratio R    destroying the window while its watcher
//                                                 waits, against one whose watcher was
//                                                 stopped before
// The reference "thread join" is a bare thread woken through a condition variable and
// joined: the least any stop can cost.

#include "app/ui/TForm1.h"
#include "navigation/TFolderCheck.h"
#include "platform/DriveTable.h"
#include "platform/ProgramPath.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

using namespace quorix;

namespace {

constexpr int kRuns = 15;

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Runs the main thread's events until ready() or ten seconds have passed.
template <typename F> bool waitFor(F ready)
{
    QElapsedTimer t;
    t.start();
    while (!ready()) {
        if (t.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A bare thread waiting on a condition variable, woken and joined.
double threadJoin()
{
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool waiting = false;
    std::thread thread([&] {
        std::unique_lock lock(mutex);
        waiting = true;
        wake.notify_all();
        wake.wait(lock, [&] { return stop; });
    });
    {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return waiting; });
    }
    QElapsedTimer t;
    t.start();
    {
        const std::lock_guard lock(mutex);
        stop = true;
    }
    wake.notify_all();
    thread.join();
    return seconds(t);
}

// stop() of a watcher armed on folder; with a change made first and no events handled,
// its thread is blocked asking the main thread to start the refresh timer.
double watcherStop(const QString& folder, bool asking)
{
    TFolderCheck check([](const QString& logical) { return QFile::encodeName(logical); });
    check.setRefresh([] {});
    check.followFolder(folder);
    check.start();
    if (!waitFor([&] { return check.watchedFolder() == folder; }))
        return -1;
    if (asking) {
        QFile f(folder + QStringLiteral("/new.txt"));
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        f.close();
        QElapsedTimer limit;
        limit.start();
        while (check.timerRequests() == 0 && limit.elapsed() < 10000)
            std::this_thread::yield();
        QFile::remove(f.fileName());
    }
    QElapsedTimer t;
    t.start();
    check.stop();
    return seconds(t);
}

// Destroying the main window shown on C:\X with its watcher armed; stoppedFirst stops the
// watcher before the clock starts.
double closeWindow(bool stoppedFirst)
{
    auto form = std::make_unique<TForm1>();
    form->CurrentDir = QStringLiteral("C:\\X");
    form->FileMask = QStringLiteral("*.*");
    form->show();
    if (!waitFor([&] {
            return form->firstListingMade() && form->FolderCheck &&
                   form->FolderCheck->watchedFolder() == form->CurrentDir;
        }))
        return -1;
    if (stoppedFirst)
        form->FolderCheck->stop();
    QElapsedTimer t;
    t.start();
    form.reset();
    return seconds(t);
}

template <typename F> double best(F run)
{
    double out = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const double s = run();
        if (s < 0)
            return -1;
        out = std::min(out, s);
    }
    return out;
}

void report(const char* what, double measured, double reference)
{
    std::printf("%s %.6f s, reference %.6f s\n", what, measured, reference);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid() || !QDir(root.path()).mkpath(QStringLiteral("c/X")) ||
        !QDir(root.path()).mkpath(QStringLiteral("program")))
        return 1;
    // The settings the window reads and writes live in a throwaway program folder.
    platform::setProgramFilePathForTests(root.filePath(QStringLiteral("program/quorix")));
    qputenv("QUORIX_DRIVES",
            QFile::encodeName(QStringLiteral("C=") + root.filePath(QStringLiteral("c"))));
    platform::DriveTable::reload();
    const QString folder = root.filePath(QStringLiteral("c/X"));

    const double join = best(threadJoin);
    const double waiting = best([&] { return watcherStop(folder, false); });
    const double asking = best([&] { return watcherStop(folder, true); });
    closeWindow(false); // the first window of the run loads fonts, icons and settings
    const double closeStopped = best([] { return closeWindow(true); });
    const double closeRunning = best([] { return closeWindow(false); });
    if (join < 0 || waiting < 0 || asking < 0 || closeStopped < 0 || closeRunning < 0) {
        std::printf("a watcher did not arm within 10 s\n");
        return 1;
    }
    report("stop while waiting", waiting, join);
    report("stop while asking", asking, join);
    report("close with watcher", closeRunning, closeStopped);
    std::printf("stop while waiting / thread join ratio %.1f\n", waiting / join);
    std::printf("stop while asking / thread join ratio %.1f\n", asking / join);
    std::printf("close with watcher / close stopped ratio %.2f\n", closeRunning / closeStopped);
    return 0;
}
