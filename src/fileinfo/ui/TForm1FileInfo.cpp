// The file information command.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "fileinfo/EntryInfo.h"
#include "fileinfo/FileInfoApply.h"
#include "fileinfo/FileInfoTexts.h"
#include "fileinfo/ui/TFileInfoForm.h"
#include "listing/FileListModel.h"
#include "listing/FileTypeName.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace quorix {

namespace texts = fileinfo_texts;

namespace {

// Writes change to the entry name of folder (on a worker) and reports what failed. False
// when the wait was given up: nothing more happens then.
bool writeChange(const QString& folder, const QString& name, const FileInfoChange& change)
{
    const auto applied = ui::waitForDisk(folder + u'\\' + name, [folder, name, change] {
        return applyFileInfo(folder, name, change.attributes, change.writeTime);
    });
    if (!applied)
        return false;
    const FileInfoApplyResult& result = *applied;
    if (!result.found) {
        DialogService::instance().messageBox(texts::kEntryGone.arg(platform::displayName(name)),
                                             texts::kConfirmCaption, MB_OK | MB_ICONEXCLAMATION);
    } else if (!result.attributes.ok) {
        DialogService::instance().messageBox(
            texts::kAttributesFailed.arg(platform::displayName(name), result.attributes.errorText),
            texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
    }
    return true;
}

} // namespace

void TForm1::Menu_infoClick()
{
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    if (selected.size() != 1) {
        DialogService::instance().messageBox(texts::kMoreThanOneSelected, texts::kConfirmCaption,
                                             MB_OK | MB_ICONSTOP);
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
        DialogService::instance().messageBox(texts::kEntryGone.arg(platform::displayName(name)),
                                             texts::kConfirmCaption, MB_OK | MB_ICONEXCLAMATION);
        RefreshFileList(false, true, false);
        return;
    }
    RememberWindowRect();
    if (!FileInfoForm)
        return;
    FileInfoForm->run({folder, name, *shown, ImageList1.value(kNoIconImage)},
                      [this, folder, name](const FileInfoChange& change) {
                          if (!writeChange(folder, name, change))
                              return false; // given up: no message, the list as it was
                          RefreshFileList(false, true, false);
                          return true;
                      });
}

} // namespace quorix
