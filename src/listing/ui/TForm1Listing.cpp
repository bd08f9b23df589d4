// Folder listing of the main window: RefreshFileList and the pictures it shows.

#include "app/ui/TForm1.h"

#include "app/StartFolder.h"
#include "base/ApplicationTitle.h"
#include "base/DialogService.h"
#include "listing/AsciiCollation.h"
#include "listing/FileListModel.h"
#include "listing/FolderListing.h"
#include "listing/FolderRead.h"
#include "listing/RowTexts.h"
#include "listing/SortCompare.h"
#include "listing/ui/PathLabel.h"
#include "listing/ui/RowColourDelegate.h"
#include "listing/ui/TypeImages.h"
#include "navigation/PathRules.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSet>
#include <QTreeView>

#include <thread>

namespace quorix {

namespace {

// Folders with fewer entries make their name keys while sorting.
constexpr size_t kBackgroundKeysFrom = 5000;

// Frees the rows of the list replaced by a full refresh on a thread of its own: releasing
// 100 000 rows is work the window need not wait for. One such thread at a time: the next
// refresh waits for the previous one (freeing memory never hangs). The program's exit never
// waits for it: the last one is let go.
class RowDisposer
{
public:
    ~RowDisposer()
    {
        if (m_thread.joinable())
            m_thread.detach();
    }

    void dispose(std::vector<ListRow> rows)
    {
        if (m_thread.joinable())
            m_thread.join();
        if (rows.size() < kBackgroundKeysFrom)
            return; // freed right here when rows goes out of scope
        m_thread = std::thread([old = std::move(rows)]() mutable { old.clear(); });
    }

private:
    std::thread m_thread;
};

RowDisposer& rowDisposer()
{
    static RowDisposer disposer;
    return disposer;
}

// Caption of the first selected row (the lowest index), empty when none is selected.
QString firstSelectedCaption(const QTreeView* view, const FileListModel* model)
{
    if (model->rowCount() == 0 || !view->selectionModel())
        return {};
    int first = -1;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first < 0 ? QString() : model->row(first).caption;
}

// Captions of every selected row.
QSet<QString> selectedCaptions(const QTreeView* view, const FileListModel* model)
{
    QSet<QString> captions;
    if (!view->selectionModel())
        return captions;
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row >= 0 && row < model->rowCount())
                captions.insert(model->row(row).caption);
        }
    }
    return captions;
}

// Selects the rows whose captions are in captions, as few ranges as the order allows.
void selectCaptions(QTreeView* view, const FileListModel* model, const QSet<QString>& captions)
{
    if (captions.isEmpty())
        return;
    QItemSelection selection;
    const std::vector<ListRow>& rows = model->rows();
    const int lastColumn = model->columnCount() - 1;
    int from = -1;
    for (int row = 0; row <= int(rows.size()); ++row) {
        const bool wanted = row < int(rows.size()) && captions.contains(rows[size_t(row)].caption);
        if (wanted && from < 0)
            from = row;
        if (!wanted && from >= 0) {
            selection.select(model->index(from, 0), model->index(row - 1, lastColumn));
            from = -1;
        }
    }
    view->selectionModel()->select(selection, QItemSelectionModel::Select);
}

} // namespace

void TForm1::RefreshFileList(bool PatternPreset, bool KeepSelection, bool ResortOnly)
{
    std::vector<ListRow> files;
    std::vector<ListRow> replaced;
    QSet<QString> keptSelection;
    QString freeSpace; // the free-space part of the counts label, read with the folder
    if (!ResortOnly) {
        const QString countsBefore = Label2->text();
        // There is one folder watcher and it follows the folder shown (FolderShownChanged
        // below), so leaving drive A: for another drive starts no watcher of its own and
        // causes no second refresh.
        if (CurrentDir.endsWith(u'\\'))
            CurrentDir.chop(1);
        if (!PatternPreset)
            SearchPattern = CurrentDir + u"\\*.*";
        ReselectName = KeepSelection ? firstSelectedCaption(ListView1, ListModel) : QString();

        // The folder, the icons of its new program types and its free space are read off
        // the window's thread; the counts label shows how far the read has come.
        FolderReadRequest request{SearchPattern, CurrentDir, FileMask, TypeCache};
        auto read = ui::waitForDisk(
            CurrentDir,
            [request = std::move(request)](platform::DiskTask& task) {
                return readFolder(request, &task);
            },
            [this](qint64 count) { Label2->setText(readingText(count)); });
        Label2->setText(countsBefore);
        if (!read) {
            GiveUpListing(read.end == ui::DiskWaitEnd::Closed);
            return;
        }
        platform::EnumResult& found = read->found;
        freeSpace = read->freeSpace;
        if (found.code == platform::EnumNoMatch) {
            ListModel->clear();
            ListView2.clear();
            FileCount = 0;
            FolderCount = 0;
            ui::showPathLabel(Label1, SearchPattern);
            Label2->setText(QString::number(FileCount) + u" files " + freeSpace);
            FolderShownChanged();
            RememberShownListing(freeSpace);
            return;
        }
        if (found.code != platform::EnumOk) {
            DialogService::instance().messageBox(found.errorText, applicationTitle(), MB_OK);
            // Back to the folder listed before: the path label holds it and its mask.
            const QString previous = ui::pathOfPathLabel(Label1);
            const qsizetype cut = previous.lastIndexOf(u'\\');
            CurrentDir = cut < 0 ? QString() : previous.left(cut);
            if (!CurrentDir.isEmpty()) {
                ComboBox1->setEditText(platform::displayPath(CurrentDir));
                PushPathHistory();
                // The free space of the folder listed before, asked again.
                auto space = ui::waitForDisk(
                    CurrentDir, [folder = CurrentDir] { return FreeSpaceText(folder); });
                if (space)
                    freeSpace = *space;
            }
            found.entries.clear();
        }
        FolderShownChanged();
        // The old rows stay in the model until the new ones replace them in one reset.
        ListView2.clear();
        if (CurrentDir.isEmpty()) {
            ListModel->clear();
            return;
        }

        FileCount = 0;
        FolderCount = 0;
        const FileMaskMatcher mask(FileMask);

        ui::ImageListSink images(ImageList1);
        RowBuildContext context;
        context.currentDir = CurrentDir;
        context.mask = &mask;
        context.typeCache = &TypeCache;
        context.images = &images;
        // The icons were read with the folder; nothing is read here.
        context.readIcon = iconsReadBefore(read->programIcons, CurrentDir);
        context.folderImage = FolderImage;
        // A large folder sorted by name: its name keys are made on a second thread while
        // the rows are built here.
        // Only the names the sort cannot order without a key are handed over.
        std::unique_ptr<BackgroundNameKeys> nameKeys;
        std::vector<int> keyOfEntry;
        std::vector<size_t> entryOfFile;
        if (sortKindForLetter(FileSort, SortKind) == SortByName &&
            found.entries.size() >= kBackgroundKeysFrom) {
            const bool tabled = asciiCollation() != nullptr;
            std::vector<QString> names;
            keyOfEntry.assign(found.entries.size(), -1);
            for (size_t i = 0; i < found.entries.size(); ++i) {
                const QString& name = found.entries[i].name;
                if (tabled && AsciiCollation::isPlain(name))
                    continue;
                keyOfEntry[i] = int(names.size());
                names.push_back(name);
            }
            nameKeys = std::make_unique<BackgroundNameKeys>(std::move(names));
        }
        FolderCount = buildListRows(found.entries, context, files, ListView2,
                                    nameKeys ? &entryOfFile : nullptr);
        if (nameKeys) {
            std::vector<std::optional<QCollatorSortKey>> keys = nameKeys->take();
            for (size_t i = 0; i < files.size(); ++i) {
                const int k = keyOfEntry[entryOfFile[i]];
                if (k < 0 || !keys[size_t(k)])
                    continue;
                files[i].nameKey = ListRow::NameKey{files[i].caption, std::move(*keys[size_t(k)])};
            }
        }
        FileCount = int(files.size());
    } else {
        // A re-sort reads nothing but the free space; given up, the figure of the last
        // listing stays.
        auto space =
            ui::waitForDisk(CurrentDir, [folder = CurrentDir] { return FreeSpaceText(folder); });
        freeSpace = space ? *space : LastShown.freeSpace;
        ReselectName = KeepSelection ? firstSelectedCaption(ListView1, ListModel) : QString();
        // A new order changes no selection: every selected row stays selected, so that a
        // command after the re-sort acts on the same entries.
        keptSelection = selectedCaptions(ListView1, ListModel);
        // The ".." row and the folder rows are always the first FolderCount rows.
        files = ListModel->beginRebuild();
        files.erase(files.begin(), files.begin() + qBound(0, FolderCount, int(files.size())));
    }

    // Common tail: sort the files, folders on top in name order, then ".." above them.
    SortKind = sortKindForLetter(FileSort, SortKind);
    sortFileRows(files, SortKind, SortMuki == SortDirection::Descending);
    const bool isRoot = CurrentDir.size() <= 2;
    const std::vector<ListRow>& folders = ListView2.rows();
    std::vector<ListRow> head;
    head.reserve(folders.size() + 1);
    if (!isRoot)
        head.push_back(parentRow());
    for (ListRow folder : folders) {
        folder.imageIndex = FolderImage;
        head.push_back(std::move(folder));
    }
    // The file rows stay where they are: a folder of a million files is not copied again
    // (the rows were built with room for the folder rows).
    files.insert(files.begin(), std::make_move_iterator(head.begin()),
                 std::make_move_iterator(head.end()));
    head = {};
    if (!isRoot && !ResortOnly)
        ++FolderCount;
    if (!ResortOnly)
        replaced = ListModel->beginRebuild();
    ListModel->endRebuild(std::move(files));
    rowDisposer().dispose(std::move(replaced));

    ui::showPathLabel(Label1, CurrentDir + u'\\' + FileMask);
    const int shownFolders = CurrentDir.size() < 4 ? FolderCount : FolderCount - 1;
    Label2->setText(QString::number(FileCount) + u" Files ( +" + QString::number(shownFolders) +
                    u" Folder) " + freeSpace);
    Label3->setText(sortLabelText(SortKind, SortMuki));

    selectCaptions(ListView1, ListModel, keptSelection);
    int chosen = -1;
    if (KeepSelection && !ReselectName.isEmpty()) {
        const std::vector<ListRow>& listed = ListModel->rows();
        for (size_t i = 0; i < listed.size(); ++i) {
            if (listed[i].caption == ReselectName) {
                chosen = int(i);
                break;
            }
        }
    }
    if (chosen < 0) {
        if (FileCount != 0)
            chosen = FolderCount;
        else if (FolderCount > 0)
            chosen = 0;
    }
    if (chosen >= 0 && chosen < ListModel->rowCount()) {
        const QModelIndex index = ListModel->index(chosen, 0);
        ListView1->setFocus(Qt::OtherFocusReason);
        ListView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select |
                                                                QItemSelectionModel::Rows);
        ListView1->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
    RememberShownListing(freeSpace);
}

void TForm1::RememberShownListing(const QString& freeSpace)
{
    LastShown.valid = true;
    LastShown.currentDir = CurrentDir;
    LastShown.searchPattern = SearchPattern;
    LastShown.fileMask = FileMask;
    LastShown.reselectName = ReselectName;
    LastShown.pathText = ComboBox1->currentText();
    LastShown.maskText = ComboBox2->currentText();
    LastShown.freeSpace = freeSpace;
}

void TForm1::GiveUpListing(bool closing)
{
    if (!LastShown.valid) {
        // Nothing was listed yet (the first listing at start-up): the folder a missing start
        // folder falls back to, unless that was the one given up or the window closes.
        if (closing || CurrentDir.compare(startFallbackFolder(), Qt::CaseInsensitive) == 0)
            return;
        CurrentDir = startFallbackFolder();
        ComboBox1->setEditText(platform::displayPath(CurrentDir));
        PushPathHistory();
        RefreshFileList(false, false, false);
        return;
    }
    // The rows, the selection and the labels were not touched: the fields and the boxes go
    // back to what they were when the rows were listed. The watcher follows the folder
    // shown and never left it.
    CurrentDir = LastShown.currentDir;
    SearchPattern = LastShown.searchPattern;
    FileMask = LastShown.fileMask;
    ReselectName = LastShown.reselectName;
    ComboBox1->setEditText(LastShown.pathText);
    ComboBox2->setEditText(LastShown.maskText);
}

void TForm1::LoadShellIcons()
{
    ui::loadShellIcons(ImageList1, ImageList2);
    // The rows draw their colours and pictures through this delegate; it is installed here,
    // before the first listing, because this runs once when the window is first shown.
    if (!qobject_cast<ui::RowColourDelegate*>(ListView1->itemDelegate()))
        ListView1->setItemDelegate(new ui::RowColourDelegate(&ImageList1, ListView1));
}

} // namespace quorix
