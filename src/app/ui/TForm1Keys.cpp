// Keys and clicks on the main list: the single-key commands of the key map.

#include "app/ui/TForm1.h"

#include "navigation/DriveMenu.h"
#include "navigation/KeyMap.h"
#include "navigation/ui/ListSelection.h"

#include <QMenu>
#include <QTreeView>

namespace quorix {

namespace {

// Packs the list event and a snapshot of the form's state (whether a name is being edited, the
// kind of selected row, the current folder's length) into a KeyInput. dispatchKey decides from
// that snapshot alone, and the caller applies the outcome.
KeyOutcome dispatchFor(const TForm1& form, ListEvent event, int code)
{
    KeyInput in;
    in.event = event;
    in.code = code;
    in.editingName = form.EditingName;
    in.row = selectedRowKind(form);
    in.currentDirLength = int(form.CurrentDir.size());
    return dispatchKey(in);
}

// Runs the command the key map chose.
void runKeyCommand(TForm1& form, KeyCommand command)
{
    // Most commands call the same handler as the matching toolbar button or menu item.
    // KeyCommand::None, chosen for keys the map leaves alone, does nothing.
    switch (command) {
    case KeyCommand::None:
        break;
    case KeyCommand::UpOneLevel:
        form.tlbtnUpOneLevelClick();
        break;
    case KeyCommand::OpenSelectedRow:
        form.OpenSelectedRow();
        break;
    case KeyCommand::EnterSelectedFolder:
        form.EnterSelectedFolder();
        break;
    case KeyCommand::CloseMainWindow:
        form.close();
        break;
    case KeyCommand::RefreshKeepSelection:
        form.RefreshFileList(false, true, false);
        break;
    case KeyCommand::Copy:
        form.tlbtnCopyClick();
        break;
    case KeyCommand::Delete:
        form.tlbtnDelClick();
        break;
    case KeyCommand::Editor:
        form.Menu_outeeClick();
        break;
    case KeyCommand::FindFile:
        form.tlbtnFindFileClick();
        break;
    case KeyCommand::FileInfo:
        form.Menu_infoClick();
        break;
    case KeyCommand::DriveMenu:
        // The drive menu is rebuilt before each popup. It opens at a point derived from the
        // window's frame and the list's current height.
        form.BuildDriveMenu();
        form.PopupMenu1->popup(driveMenuPosition(form.frameGeometry(), form.ListView1->height()));
        break;
    case KeyCommand::Move:
        form.tlbtnMoveClick();
        break;
    case KeyCommand::Rename:
        form.Menu_rnameClick();
        break;
    case KeyCommand::Sort:
        form.ShowSortForm();
        break;
    case KeyCommand::View:
        form.View1Click();
        break;
    }
}

} // namespace

// Character keys are handled in this order: store the editing state, hide the panel, empty a
// consumed key through the reference, and run the command last.
void TForm1::ListView1KeyPress(QChar& Key)
{
    const KeyOutcome out = dispatchFor(*this, ListEvent::Character, Key.unicode());
    EditingName = out.editingName;
    if (out.hidePanel)
        HidePanel();
    if (out.consume)
        Key = QChar();
    runKeyCommand(*this, out.command);
}

void TForm1::ListView1KeyUp(int& Key, Qt::KeyboardModifiers)
{
    // virtualKeyCode converts the Qt key into the code the key map compares. Unlike KeyPress, the
    // command runs before the panel is hidden and PanelShown is cleared.
    const KeyOutcome out = dispatchFor(*this, ListEvent::KeyRelease, virtualKeyCode(Key));
    EditingName = out.editingName;
    runKeyCommand(*this, out.command);
    if (out.hidePanel)
        HidePanel();
    if (out.clearPanelShown)
        PanelShown = false;
}

void TForm1::ListView1Click()
{
    // A single click only updates the editing state; any command in the outcome is ignored.
    EditingName = dispatchFor(*this, ListEvent::Click, 0).editingName;
}

void TForm1::ListView1DblClick()
{
    // A double click uses only the command; EditingName keeps its value.
    runKeyCommand(*this, dispatchFor(*this, ListEvent::DoubleClick, 0).command);
}

} // namespace quorix
