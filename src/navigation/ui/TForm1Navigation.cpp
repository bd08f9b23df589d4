// Moving between folders and changing the mask: up one level, into the selected row, the
// path box, the mask box and the folder chooser.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "listing/FileListModel.h"
#include "navigation/FolderSpelling.h"
#include "navigation/NavigationTexts.h"
#include "navigation/PathRules.h"
#include "navigation/PickHistory.h"
#include "navigation/ShownPath.h"
#include "navigation/ui/ListSelection.h"
#include "navigation/ui/WaitedCalls.h"
#include "platform/FileSystem.h"
#include "platform/Launcher.h"
#include "platform/PathMapping.h"
#include "settings/ui/HistoryCombo.h"
#include "ui/DiskWait.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLocale>
#include <QScrollBar>
#include <QTreeView>

namespace quorix {

namespace texts = navigation_texts;

namespace {

constexpr QChar kEnter = QChar(13);
constexpr QChar kBackspace = QChar(8);

// A pick from a box's list: the entry goes in front without cutting the list, and the box
// shows it as its first entry.
void putPickedEntryFirst(QComboBox* box, const QString& entry)
{
    QStringList entries = settings::historyEntries(box);
    putPickInFront(entries, entry);
    settings::setHistoryEntries(box, entries);
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(0);
}

// Whether path is a folder, asked on a worker; nullopt when the user gave the wait up.
std::optional<bool> folderWaited(const QString& path)
{
    const auto folder = ui::waitForDisk(path, [path] { return platform::isDirectory(path); });
    return folder ? std::optional<bool>(*folder) : std::nullopt;
}

} // namespace

void TForm1::tlbtnUpOneLevelClick()
{
    if (CurrentDir.size() <= 3)
        return;
    RequestedPath = CurrentDir;
    CurrentDir = parentFolder(CurrentDir);
    ComboBox1->setEditText(platform::displayPath(CurrentDir));
    PushPathHistory();
    RefreshFileList(false, false, false);

    // Select the folder just left.
    const QString left = RequestedPath;
    if (left.size() <= 2)
        return;
    const QLocale locale;
    const QString name = locale.toUpper(lastNamePart(left));
    const int folders = std::min<int>(FolderCount, ListModel->rowCount());
    for (int row = 0; row < folders; ++row) {
        if (locale.toUpper(ListModel->row(row).caption) == name) {
            SelectItemAt(row);
            return;
        }
    }
}

void TForm1::OpenSelectedRow()
{
    const int row = firstSelectedRow(*this);
    if (row < 0)
        return;
    const QString caption = ListModel->row(row).caption;
    if (caption == texts::kParentCaption) {
        tlbtnUpOneLevelClick();
        return;
    }
    const QString entry = CurrentDir + u'\\' + caption;
    const std::optional<bool> folder = folderWaited(entry);
    if (!folder)
        return; // given up: nothing changes
    if (*folder) {
        CurrentDir = entry;
        ComboBox1->setEditText(platform::displayPath(CurrentDir));
        PushPathHistory();
        RefreshFileList(false, false, false);
        return;
    }
    shellOpenWaited(entry, QString());
}

void TForm1::EnterSelectedFolder()
{
    const int row = firstSelectedRow(*this);
    if (row < 0)
        return;
    const QString caption = ListModel->row(row).caption;
    if (caption == texts::kParentCaption)
        return;
    const QString entry = CurrentDir + u'\\' + caption;
    const std::optional<bool> folder = folderWaited(entry);
    if (!folder || !*folder)
        return; // given up, or a file: nothing changes
    CurrentDir = entry;
    ComboBox1->setEditText(platform::displayPath(CurrentDir));
    PushPathHistory();
    RefreshFileList(false, false, false);
}

bool TForm1::requestFromShownText(const QString& shown)
{
    // Names shown in their display form are looked up in their folders to find the real
    // ones: on the disk, so off the window's thread.
    const auto requested = ui::waitForDisk(
        shown, [shown, current = CurrentDir] { return pathFromShownText(shown, current); });
    if (!requested)
        return false;
    RequestedPath = *requested;
    return true;
}

bool TForm1::AcceptRequestedPath()
{
    const QString requested = RequestedPath;
    if (requested.size() == 2) {
        const std::optional<bool> present = folderWaited(requested + u'\\');
        if (!present)
            return false;
        if (*present)
            CurrentDir = requested;
        return true;
    }
    const auto existing =
        ui::waitForDisk(requested, [requested] { return existingFolderSpelling(requested); });
    if (!existing)
        return false;
    if (!existing->isEmpty()) {
        CurrentDir = *existing;
        return true;
    }
    const QPoint at = frameGeometry().topLeft() + QPoint(50, 50);
    const int answer = DialogService::instance().warning(texts::kMissingFolderQuestionHead +
                                                             platform::displayPath(requested) +
                                                             texts::kMissingFolderQuestionTail,
                                                         at, WarningButtons::YesNo);
    if (answer == IDYES) {
        if (!ui::waitForDisk(requested, [requested] { MakeFolderChain(requested); }))
            return false;
        CurrentDir = requested;
    } else {
        ComboBox1->setEditText(platform::displayPath(CurrentDir));
    }
    return true;
}

void TForm1::SelectItemAt(int row)
{
    if (row < 0 || row >= ListModel->rowCount())
        return;
    QItemSelectionModel* selection = ListView1->selectionModel();
    selection->clearSelection();
    ListView1->setFocus(Qt::OtherFocusReason);
    const QModelIndex index = ListModel->index(row, 0);
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A row that is partly in view is left where it is.
    if (!ListView1->visualRect(index).intersects(ListView1->viewport()->rect()))
        ListView1->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void TForm1::ComboBox1KeyPress(QChar& Key)
{
    // Enter in the open drop-down list picks the entry; the box acts on the next Enter.
    if (Key == kEnter && ComboBox1->view()->isVisible())
        return;
    if (Key == kEnter && !ComboBox1->currentText().isEmpty()) {
        Key = QChar();
        // The box shows CurrentDir in its display form; what it holds means a logical path.
        const QString typed = ComboBox1->currentText();
        const QString requestedBefore = RequestedPath;
        if (!requestFromShownText(withoutTrailingBackslash(typed))) {
            ComboBox1->setEditText(typed);
            return;
        }
        if (typed.endsWith(u'\\'))
            ComboBox1->setEditText(withoutTrailingBackslash(typed));
        if (!AcceptRequestedPath()) {
            // Given up while the disk was asked: the box shows what was typed, as before.
            RequestedPath = requestedBefore;
            ComboBox1->setEditText(typed);
            return;
        }
        PushPathHistory();
        RefreshFileList(false, false, false);
        return;
    }
    if (Key == kEnter) {
        Key = QChar(); // nothing for the box itself to do with it
    } else if (Key != kBackspace && !IsCharAllowed(Key, texts::kPathRefusedChars)) {
        Key = QChar();
        DialogService::instance().messageBox(texts::kPathRefusedMessage, texts::kConfirmCaption,
                                             MB_OK | MB_ICONSTOP);
    }
    ComboClickArmed = false;
}

void TForm1::ComboBox1Click()
{
    if (!ComboClickArmed)
        return;
    ComboClickArmed = false;
    const QString requestedBefore = RequestedPath;
    if (!requestFromShownText(withoutTrailingBackslash(ComboBox1->currentText())) ||
        !AcceptRequestedPath()) {
        // Given up while the disk was asked: the box shows the folder shown, as before the
        // pick.
        RequestedPath = requestedBefore;
        ComboBox1->setEditText(platform::displayPath(CurrentDir));
        return;
    }
    putPickedEntryFirst(ComboBox1, platform::displayPath(CurrentDir));
    RefreshFileList(false, false, false);
}

void TForm1::ComboBox2KeyPress(QChar& Key)
{
    if (Key == kEnter && ComboBox2->view()->isVisible())
        return;
    if (Key == kEnter && !ComboBox2->currentText().isEmpty()) {
        Key = QChar();
        ComboBox2->setEditText(NormaliseMask(ComboBox2->currentText()));
        FileMask = ComboBox2->currentText();
        PushMaskHistory();
        RefreshFileList(false, false, false);
        return;
    }
    if (Key == kEnter) {
        Key = QChar();
    } else if (!IsCharAllowed(Key, texts::kMaskRefusedChars)) {
        Key = QChar();
        DialogService::instance().messageBox(texts::kMaskRefusedMessage, texts::kConfirmCaption,
                                             MB_OK | MB_ICONSTOP);
    }
    ComboClickArmed = false;
}

void TForm1::ComboBox2Click()
{
    if (!ComboClickArmed)
        return;
    ComboClickArmed = false;
    FileMask = NormaliseMask(ComboBox2->currentText());
    putPickedEntryFirst(ComboBox2, FileMask);
    RefreshFileList(false, false, false);
}

void TForm1::tlbtnBrowseClick()
{
    const std::optional<QString> chosen = browseForFolderWaited(
        texts::kBrowseTitlePrefix + platform::displayPath(CurrentDir), CurrentDir);
    if (!chosen || chosen->isEmpty())
        return;
    ComboBox1->setEditText(platform::displayPath(*chosen));
    CurrentDir = *chosen;
    PushPathHistory();
    RefreshFileList(false, false, false);
}

} // namespace quorix
