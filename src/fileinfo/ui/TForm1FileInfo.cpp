// The file information command.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "fileinfo/EntryInfo.h"
#include "fileinfo/FileInfoTexts.h"
#include "fileinfo/ui/TFileInfoForm.h"
#include "listing/FileListModel.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace quorix {

namespace texts = fileinfo_texts;

void TForm1::Menu_infoClick()
{
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    if (selected.size() != 1) {
        LastDialogResult = DialogService::instance().messageBox(
            texts::kMoreThanOneSelected, texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    const QString name = ListModel->row(selected.front().row()).caption;
    if (name == u"..")
        return;
    // An entry removed or renamed since the list was read: say so and show the folder as it
    // is now, instead of a dialog with nothing to change.
    // The dialog shows what is read here, once, on a worker.
    const QString folder = CurrentDir;
    const auto shown = ui::waitForDisk(folder + u'\\' + name,
                                       [folder, name] { return readShownEntry(folder, name); });
    if (!shown)
        return; // given up: nothing shown, nothing changed
    if (!shown->entry.found) {
        LastDialogResult = DialogService::instance().messageBox(
            texts::kEntryGone.arg(platform::displayName(name)), texts::kConfirmCaption,
            MB_OK | MB_ICONEXCLAMATION);
        RefreshFileList(false, true, false);
        return;
    }
    TargetPath = name;
    RememberWindowRect();
    if (FileInfoForm) {
        FileInfoForm->setShownEntry(*shown);
        DialogService::instance().execModal(FileInfoForm, QStringLiteral("TFileInfoForm"));
    }
}

} // namespace quorix
