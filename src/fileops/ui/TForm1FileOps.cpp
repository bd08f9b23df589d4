// Selection, delete, copy and move, and files dropped on the window: the TForm1 handlers.
// New folder and the renames are handlers of their own.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "fileops/DroppedFiles.h"
#include "fileops/EntryPaths.h"
#include "fileops/FileOpsTexts.h"
#include "fileops/ui/InputBlock.h"
#include "fileops/ui/TPlusCopyForm.h"
#include "listing/FileListModel.h"
#include "navigation/NavigationTexts.h"
#include "platform/PathMapping.h"
#include "platform/fileops/FileOperation.h"

#include <QItemSelectionModel>
#include <QListWidget>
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

void reportNoSelection(TForm1& form)
{
    form.LastDialogResult = DialogService::instance().messageBox(
        texts::kSelectSomething, texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
}

// Opens the copy / move dialog on the selected entries.
void openCopyDialog(TForm1& form, bool copy)
{
    if (!anyRowSelected(form)) {
        reportNoSelection(form);
        return;
    }
    form.CopyMode = copy;
    form.PlusCopyForm->setNames(form.CollectSelectedNames());
    if (form.PlusCopyForm->ListBox1->count() == 0)
        return; // only ".." was selected
    form.RememberWindowRect();
    DialogService::instance().execModal(form.PlusCopyForm, QStringLiteral("TPlusCopyForm"));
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
        reportNoSelection(*this);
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
    DoneCount = 0;
    bool folderOk = false;
    const QByteArray folder = platform::toNative(CurrentDir, &folderOk);
    if (folderOk && !files.isEmpty()) {
        const InputBlock block(this);
        // One request per file, each with its own questions and progress.
        for (const QByteArray& file : files) {
            const QString logical = platform::toLogical(file);
            TargetPath = logical.isEmpty() ? platform::nameFromNative(file) : logical;
            platform::NativeFileOperationRequest request;
            request.kind = platform::FileOperationKind::Copy;
            request.sources = {file};
            request.destination = folder;
            const platform::FileOperationResult result = platform::runNativeFileOperation(request);
            if (!result.items.empty() &&
                result.items.front().outcome == platform::ItemOutcome::Done)
                ++DoneCount;
        }
    }
    if (DoneCount == 0)
        return;
    RefreshFileList(false, false, false);
    LastDialogResult =
        DialogService::instance().messageBox(QString::number(DoneCount) + texts::kDroppedTail,
                                             texts::kConfirmCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace quorix
