// Selection, delete, copy and move, and files dropped on the window: the TForm1 handlers.
// New folder and the renames are handlers of their own.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "fileops/DroppedFiles.h"
#include "fileops/EntryPaths.h"
#include "fileops/FileOpsTexts.h"
#include "fileops/OperationCounts.h"
#include "fileops/ui/InputBlock.h"
#include "fileops/ui/TPlusCopyForm.h"
#include "listing/FileListModel.h"
#include "navigation/NavigationTexts.h"
#include "platform/PathMapping.h"
#include "platform/fileops/FileOperation.h"

#include <QItemSelectionModel>
#include <QThread>
#include <QTreeView>

#include <algorithm>

namespace quorix {

namespace texts = fileops_texts;

namespace {

bool anyRowSelected(const TForm1& form)
{
    const QItemSelectionModel* selection = form.ListView1->selectionModel();
    return selection && selection->hasSelection();
}

void reportNoSelection()
{
    DialogService::instance().messageBox(texts::kSelectSomething, texts::kConfirmCaption,
                                         MB_OK | MB_ICONSTOP);
}

// Copies or moves the entries names of folder into destination, in one request, and says
// how it went. Runs from the copy / move dialog's OK, which stays up (and takes no input)
// until the message has been answered.
void copyOrMove(TForm1& form, bool copy, const QString& folder, const QStringList& names,
                const QString& destination)
{
    platform::FileOperationRequest request;
    request.kind = copy ? platform::FileOperationKind::Copy : platform::FileOperationKind::Move;
    request.sources = fileops::entryPaths(folder, names);
    request.destination = fileops::operationTarget(destination);
    // Lets the question just answered leave the screen before the work starts.
    QThread::msleep(100);
    platform::FileOperationResult result;
    {
        const InputBlock block(form.PlusCopyForm);
        result = platform::runFileOperation(request);
    }
    // Aborted: nothing more.
    if (result.aborted)
        return;
    if (!copy)
        form.RefreshFileList(false, true, false);
    // "Done" only when something was done; otherwise how many entries were not.
    DialogService& dialogs = DialogService::instance();
    if (fileops::entriesDone(result) > 0) {
        dialogs.messageBox(copy ? texts::kCopied : texts::kMoved, texts::kDoneCaption,
                           MB_OK | MB_ICONINFORMATION);
    } else {
        const int notDone = fileops::entriesNotDone(result);
        dialogs.messageBox(copy ? texts::notCopied(notDone) : texts::notMoved(notDone),
                           texts::kConfirmCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

// Opens the copy / move dialog on the selected entries; its OK runs the operation.
void openCopyDialog(TForm1& form, bool copy)
{
    if (!anyRowSelected(form)) {
        reportNoSelection();
        return;
    }
    const QStringList names = form.CollectSelectedNames();
    if (names.isEmpty())
        return; // only ".." was selected
    const QString folder = form.CurrentDir;
    form.RememberWindowRect();
    form.PlusCopyForm->run({copy, folder, names}, [&form, copy, folder, names](const QString& to) {
        copyOrMove(form, copy, folder, names, to);
    });
}

} // namespace

QStringList TForm1::CollectSelectedNames() const
{
    QStringList names;
    const QItemSelectionModel* selection = ListView1->selectionModel();
    if (!selection)
        return names;
    QList<int> rows;
    for (const QModelIndex& index : selection->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        const QString& caption = ListModel->row(row).caption;
        if (caption != navigation_texts::kParentCaption)
            names.append(caption);
    }
    return names;
}

void TForm1::Menu_allClick()
{
    ListView1->selectAll();
}

void TForm1::tlbtnDelClick()
{
    if (!anyRowSelected(*this)) {
        reportNoSelection();
        return;
    }
    const QStringList names = CollectSelectedNames();
    if (names.isEmpty())
        return; // only ".." was selected
    // The paths are built from the folder whose rows are selected, never from the path
    // box: text typed there but not confirmed names another folder, whose entries of the
    // same names the user never saw.
    platform::FileOperationRequest request;
    request.kind = platform::FileOperationKind::DeleteToTrash;
    request.sources = fileops::entryPaths(CurrentDir, names);
    platform::FileOperationResult result;
    {
        const InputBlock block(this);
        result = platform::runFileOperation(request);
    }
    if (result.aborted)
        return;
    RefreshFileList(false, true, false);
}

void TForm1::tlbtnCopyClick()
{
    openCopyDialog(*this, true);
}

void TForm1::tlbtnMoveClick()
{
    openCopyDialog(*this, false);
}

void TForm1::FilesDropped(const QList<QUrl>& urls)
{
    const QList<QByteArray> files = fileops::droppedNativePaths(urls);
    int doneCount = 0;
    bool folderOk = false;
    const QByteArray folder = platform::toNative(CurrentDir, &folderOk);
    if (folderOk && !files.isEmpty()) {
        const InputBlock block(this);
        // One request per file, each with its own questions and progress.
        for (const QByteArray& file : files) {
            platform::NativeFileOperationRequest request;
            request.kind = platform::FileOperationKind::Copy;
            request.sources = {file};
            request.destination = folder;
            const platform::FileOperationResult result = platform::runNativeFileOperation(request);
            if (!result.items.empty() &&
                result.items.front().outcome == platform::ItemOutcome::Done)
                ++doneCount;
        }
    }
    if (doneCount == 0)
        return;
    RefreshFileList(false, false, false);
    DialogService::instance().messageBox(QString::number(doneCount) + texts::kDroppedTail,
                                         texts::kConfirmCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace quorix
