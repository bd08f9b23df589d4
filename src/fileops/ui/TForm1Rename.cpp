// New folder, renaming a row's name in place, and the rename command for the selection.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "fileops/EditableName.h"
#include "fileops/NewFolder.h"
#include "fileops/RenameEntry.h"
#include "fileops/RenameRules.h"
#include "fileops/RenameTexts.h"
#include "fileops/ui/NameEditDelegate.h"
#include "fileops/ui/TRNameAForm.h"
#include "fileops/ui/TRNameForm.h"
#include "listing/FileListModel.h"
#include "listing/FileMask.h"
#include "listing/FileTypeName.h"
#include "listing/FolderListing.h"
#include "listing/RowColourRule.h"
#include "listing/RowTexts.h"
#include "listing/ui/TypeImages.h"
#include "navigation/PathRules.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"

#include <QDateTime>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>
#include <optional>

namespace quorix {

namespace texts = rename_texts;

namespace {

// The most refused entries one message lists by name; the rest are counted.
constexpr int kListedRefusals = 20;

const QString kParentCaption = QStringLiteral("..");

// Every way out of the rename command lets the folder watcher refresh again.
class AutoRefreshSuspension
{
public:
    explicit AutoRefreshSuspension(TForm1& form) : m_form(form)
    {
        m_form.SuspendAutoRefresh = true;
    }
    ~AutoRefreshSuspension() { m_form.SuspendAutoRefresh = false; }
    AutoRefreshSuspension(const AutoRefreshSuspension&) = delete;
    AutoRefreshSuspension& operator=(const AutoRefreshSuspension&) = delete;

private:
    TForm1& m_form;
};

// The drawn form of a reversible name, empty when it is the name itself (as the listing
// keeps it).
QString friendlyName(const QString& caption)
{
    const QString shown = platform::displayName(caption);
    return shown == caption ? QString() : shown;
}

void renameRow(FileListModel& model, int index, const QString& caption)
{
    ListRow row = model.row(index);
    row.caption = caption;
    row.displayName = friendlyName(caption);
    model.setRow(index, std::move(row));
}

void showRefusal(const QString& oldCaption, const QString& newShown, const QString& reason)
{
    DialogService::instance().messageBox(
        texts::kRenameRefused.arg(platform::displayName(oldCaption), newShown, reason),
        texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
}

// Selected rows from top to bottom.
QList<int> selectedRowsInOrder(const QTreeView* view)
{
    QList<int> rows;
    if (!view->selectionModel())
        return rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// renameEntry on a worker; nullopt when the user gave the wait up.
std::optional<RenameResult> renameWaited(const QString& folder, const EditedName& from,
                                         const QString& oldName)
{
    if (!from.ok)
        return RenameResult{false, invalidNameReason()};
    const QString newName = from.caption;
    auto renamed = ui::waitForDisk(folder + u'\\' + newName, [folder, oldName, newName] {
        return renameEntry(folder, oldName, newName);
    });
    return renamed ? std::optional<RenameResult>(*renamed) : std::nullopt;
}

// What an in-place rename found and did on the disk.
struct EditOnDisk
{
    bool nameTaken = false; // a folder of the new name exists: nothing was renamed
    RenameResult renamed;
    bool isFolder = false;          // the renamed entry is a folder
    std::optional<QByteArray> icon; // a program's icon, read when the type cache needs it
};

} // namespace

void TForm1::installNameEditor()
{
    ListView1->setEditTriggers(QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::SelectedClicked);
    auto* names = new ui::NameEditDelegate(
        &ImageList1,
        [this] {
            bool allow = true;
            ListView1Editing(allow);
            return allow;
        },
        [this](int row, QString& text) { ListView1Edited(row, text); }, ListView1);
    ListView1->setItemDelegateForColumn(FileListModel::NameColumn, names);
    // F2 edits the name of the focused row also after a click on another of its columns.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.column() != FileListModel::NameColumn)
                    ListView1->selectionModel()->setCurrentIndex(
                        current.siblingAtColumn(FileListModel::NameColumn),
                        QItemSelectionModel::NoUpdate);
            });
}

void TForm1::tlbtnNewFdClick()
{
    const QString folder = CurrentDir;
    const auto created = ui::waitForDisk(folder, [folder](platform::DiskTask& task) {
        return makeNewFolder(folder, [&task] { return task.abandoned(); });
    });
    if (!created)
        return; // given up: no row, no message
    const QString newPath = created->path;
    if (!created->made.ok) {
        DialogService::instance().messageBox(
            texts::kNewFolderRefused.arg(lastNamePart(newPath), created->made.errorText),
            texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
        return;
    }

    ListRow row;
    row.caption = lastNamePart(newPath);
    row.displayName = friendlyName(row.caption);
    row.typeText = folderTypeText();
    row.timeText = timeText(QDateTime::currentDateTime());
    row.imageIndex = FolderImage;
    ListModel->appendRow(std::move(row));

    const int last = ListModel->rowCount() - 1;
    SelectItemAt(last);
    ListView1->edit(ListModel->index(last, FileListModel::NameColumn));
}

void TForm1::ListView1Editing(bool&)
{
    EditingName = true;
}

void TForm1::ListView1Edited(int Item, QString& S)
{
    if (Item < 0 || Item >= ListModel->rowCount())
        return;
    const QString old = ListModel->row(Item).caption;
    if (old == kParentCaption) {
        S = kParentCaption;
        return;
    }
    const EditedName edited = captionFromEdit(old, S);
    const QString typed = S;

    // A new spelling of the row's own folder is no other folder.
    const bool caseOnly =
        edited.caption != old && edited.caption.compare(old, Qt::CaseInsensitive) == 0;
    S = old;
    // The checks, the rename and what the row shows of the result read the disk: one call
    // on a worker. A program's icon is read there when the type cache will want it.
    const QString folder = CurrentDir;
    const QString newPath = folder + u'\\' + edited.caption;
    const bool checkTaken = edited.ok && !caseOnly;
    const QString typeKey = typeCacheKey(edited.caption);
    const bool wantIcon =
        extensionKey(typeKey) == u".EXE" && !TypeCache.find(typeKey) && !TypeCache.isFull();
    const auto disk = ui::waitForDisk(newPath, [=](platform::DiskTask& task) {
        EditOnDisk d;
        if (checkTaken && IsDirectory(newPath)) {
            d.nameTaken = true;
            return d;
        }
        if (task.abandoned())
            return d; // given up before the rename: nothing is renamed
        d.renamed = edited.ok ? renameEntry(folder, old, edited.caption)
                              : RenameResult{false, invalidNameReason()};
        if (d.renamed.ok) {
            d.isFolder = IsDirectory(newPath);
            if (!d.isFolder && wantIcon)
                d.icon = readProgramIcon(newPath);
        }
        return d;
    });
    if (!disk) {
        // Given up: the row keeps its name, as when the edit is refused, without a message.
    } else if (disk->nameTaken) {
        DialogService::instance().messageBox(texts::kNameExists, texts::kConfirmCaption,
                                             MB_OK | MB_ICONSTOP);
    } else {
        // A refused rename keeps the old name on the row: showing a name that is not on
        // disk would let the next command act on another entry of that name.
        const RenameResult& renamed = disk->renamed;
        if (!renamed.ok) {
            showRefusal(old, typed, renamed.reason);
        } else {
            ListRow row = ListModel->row(Item);
            if (disk->isFolder) {
                row.imageIndex = FolderImage;
            } else {
                ui::ImageListSink images(ImageList1);
                const std::optional<QByteArray> icon = disk->icon;
                const TypeLookup type = FileTypeName(TypeCache, edited.caption, CurrentDir, &images,
                                                     [icon](const QString&) { return icon; });
                row.imageIndex = type.imageIndex;
                row.typeText = renamedTypeText(platform::displayName(edited.caption));
            }
            ListModel->setRow(Item, std::move(row));
            S = edited.caption;
        }
    }
    EditingName = false;
    renameRow(*ListModel, Item, S);
}

void TForm1::Menu_rnameClick()
{
    DialogService& dialogs = DialogService::instance();
    const QList<int> rows = selectedRowsInOrder(ListView1);
    if (rows.isEmpty()) {
        dialogs.messageBox(texts::kSelectEntry, texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    const AutoRefreshSuspension suspended(*this);

    if (rows.size() == 1) {
        const int row = rows.first();
        const QString name = ListModel->row(row).caption;
        if (name == kParentCaption)
            return;
        RememberWindowRect();
        const std::optional<QString> typed = RNameForm->run(name);
        if (!typed)
            return;
        const EditedName edited = captionFromEdit(name, *typed);
        const std::optional<RenameResult> waited = renameWaited(CurrentDir, edited, name);
        if (!waited)
            return; // given up: the row as it was, no message
        const RenameResult& renamed = *waited;
        if (renamed.ok)
            renameRow(*ListModel, row, edited.caption);
        else
            showRefusal(name, *typed, renamed.reason);
        return;
    }

    RememberWindowRect();
    const std::optional<RenameMode> mode = RNameAForm->run();
    if (!mode)
        return;
    QStringList names;
    for (int row : rows)
        names << ListModel->row(row).caption;

    QStringList refused;
    bool givenUp = false;
    int renamedCount = 0;
    for (const QString& name : names) {
        if (name == kParentCaption)
            continue;
        EditedName target;
        QString newShown;
        if (*mode == RenameMode::AsTyped || *mode == RenameMode::Each) {
            // Several entries named as typed: one name each, as in mode 5.
            RememberWindowRect();
            const std::optional<QString> typed = RNameForm->run(name);
            if (!typed)
                continue;
            target = captionFromEdit(name, *typed);
            newShown = *typed;
        } else {
            target = {true, transformedName(name, *mode)};
            newShown = platform::displayName(target.caption);
        }
        const std::optional<RenameResult> waited = renameWaited(CurrentDir, target, name);
        if (!waited) {
            givenUp = true; // the entries after it are left as they are
            break;
        }
        if (waited->ok)
            ++renamedCount;
        else
            refused << texts::kBatchRefusedLine.arg(platform::displayName(name), newShown,
                                                    waited->reason);
    }
    if (givenUp) {
        // No message; the list is read again only when names on disk have changed.
        if (renamedCount > 0)
            RefreshFileList(false, false, false);
        return;
    }
    RefreshFileList(false, false, false);

    // The re-read list shows what was renamed; one message names what was not.
    if (!refused.isEmpty()) {
        QStringList lines{texts::kBatchRefusedHead};
        lines << refused.mid(0, kListedRefusals);
        if (refused.size() > kListedRefusals)
            lines << texts::kBatchRefusedMore.arg(refused.size() - kListedRefusals);
        dialogs.messageBox(lines.join(u'\n'), texts::kConfirmCaption, MB_OK | MB_ICONSTOP);
    }
}

} // namespace quorix
