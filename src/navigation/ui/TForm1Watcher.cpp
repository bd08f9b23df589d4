// The folder watcher of the main window and its refresh timer.

#include "app/ui/TForm1.h"

#include "navigation/TFolderCheck.h"
#include "navigation/ui/FileListView.h"
#include "platform/PathMapping.h"
#include "platform/fileops/FileOperation.h"
#include "ui/DiskWait.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTimer>

namespace quorix {

namespace {

// Shown in the status bar while the folder shown is polled instead of watched.
const QString kPollingNotice =
    QStringLiteral("変更通知が使えないため、1秒ごとにﾌｫﾙﾀﾞを確認しています");

} // namespace

void TForm1::StartFolderWatcher()
{
    if (FolderCheck) {
        FolderShownChanged();
        return;
    }
    FolderCheck = new TFolderCheck(
        [](const QString& logical) {
            bool ok = false;
            QByteArray native = platform::toNative(logical, &ok);
            return ok ? native : QByteArray();
        },
        this);
    RefreshTimer = FolderCheck->RefreshTimer;
    FolderCheck->setRefresh([this] {
        // While the window waits for the disk the re-read comes back later rather than
        // start a second read inside the first.
        if (ui::diskWaitActive())
            StartRefreshTimer();
        else
            RefreshFileList(false, true, false);
    });
    FolderCheck->setHeld([this] {
        // A file operation turns the event loop while it works: the list is read again
        // after it, never in the middle. A re-read would also close a row's open name
        // editor and lose what is typed there: it waits for the edit to end.
        const auto* list = qobject_cast<const FileListView*>(ListView1);
        return platform::fileOperationRunning() || (list && list->isEditingName());
    });
    FolderCheck->setSuspended([this] { return SuspendAutoRefresh; });
    // Where the folder can only be polled, the status bar says so (no message box: it is
    // no error of the user's, and the list still follows the folder).
    connect(FolderCheck, &TFolderCheck::pollingChanged, this, [this](bool polling) {
        QStatusBar* bar = statusBar();
        auto* notice = bar->findChild<QLabel*>(QStringLiteral("WatcherNotice"));
        if (!notice) {
            bar->setSizeGripEnabled(false);
            notice = new QLabel(kPollingNotice, bar);
            notice->setObjectName(QStringLiteral("WatcherNotice"));
            bar->addWidget(notice);
        }
        bar->setVisible(polling);
        // The list and the key bar make room for the status bar (or take it back) now.
        if (layout())
            layout()->activate();
        layoutControls();
    });
    // The thread ends with the message loop; the window's destruction joins it as well.
    connect(qApp, &QCoreApplication::aboutToQuit, FolderCheck, &TFolderCheck::stop);
    FolderCheck->followFolder(CurrentDir);
    FolderCheck->start();
}

void TForm1::FolderShownChanged()
{
    if (FolderCheck)
        FolderCheck->followFolder(CurrentDir);
}

void TForm1::StartRefreshTimer()
{
    if (FolderCheck)
        FolderCheck->StartRefreshTimer();
}

void TForm1::RefreshTimerFired()
{
    if (FolderCheck)
        FolderCheck->RefreshTimerFired();
}

} // namespace quorix
