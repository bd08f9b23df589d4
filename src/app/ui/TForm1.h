#pragma once

#include "ui/QuorixDialog.h"

#include "commands/ExternalCommand.h"
#include "listing/FolderStaging.h"
#include "listing/SortDirection.h"
#include "listing/TypeCache.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QComboBox;
class QDialog;
class QEvent;
class QFrame;
class QGroupBox;
class QHeaderView;
class QIcon;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;
class QUrl;

namespace quorix {

class FileListModel;
class TPlusCopyForm;
class TFindForm;
class TSortForm;
class TFileInfoForm;
class TOutAppForm;
class TAppopenForm;
class TRNameAForm;
class TRNameForm;
class TSettingForm;
class TFolderCheck;
enum class StartFolder;
class ViewerPane;

// Left and top edge of the main window's outer rectangle, taken by RememberWindowRect.
struct WindowOrigin
{
    int Left = 0;
    int Top = 0;
};

// The main window. It holds the state every command shares (the public fields below) and
// every control by its form name. Handlers are grouped by the area that builds them; each
// area keeps its definitions in its own TForm1<Area>.cpp (see the comment of each group),
// so the areas never edit each other's files.
//
// Events are handled where they happen (src/app/ui/TForm1Events.cpp wires them; nothing
// watches the whole application):
//  - ListView1 is a FileListView (src/navigation/ui/FileListView.h): its key presses go to
//    ListView1KeyPress (printable characters and Enter, BS, Esc, Space and Ctrl+letter as
//    control characters); the handler sets Key to QChar() to eat the key; key releases, once
//    per physical hold of the key, go to ListView1KeyUp (Key = 0 eats); mouse releases in
//    the list go to ListView1Click, double clicks to ListView1DblClick, header clicks to
//    ListView1ColumnClick. While a row's name editor is open the list leaves key presses
//    to the editor and the tree view (F2 and the editor's keys are never swallowed);
//  - both combo boxes share one filter object: a left press (box, edit field or drop-down
//    list) goes to ComboBoxMouseDown, a key press goes to ComboBox1KeyDown, typed characters to
//    ComboBox1KeyPress / ComboBox2KeyPress (same Key contract), a choice from the list to
//    ComboBox1Click / ComboBox2Click; they are history boxes (settings::makeHistoryBox:
//    what is typed is what Enter uses);
//  - the dialog-key hook: keys pressed while Alt is held (Alt itself included), whichever
//    control of this window has the focus, go to CMDialogKey before the focused control
//    sees them (src/app/ui/AltKeyHook.h, which also says what does not reach it);
//  - files dropped on the window (on any of its controls that does not take drops itself)
//    go to FilesDropped through the window's own dragEnterEvent / dropEvent.
// Keyboard focus: when the window is shown the list has it (FormShow), so the single-key
// commands work at once, even in an empty folder with no row selected.
class TForm1 : public QMainWindow, public DialogPlacer
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Shared fields ---------------------------------------------------------------
    // 1 name, 2 size, 3 type, 4 modified, 5 attributes; 0 until a valid FileSort letter
    int SortKind = 0;
    std::array<int, 5> ColumnWidths{180, 60, 140, 120, 40};
    int FileCount = 0;                                   // file rows listed
    int FolderCount = 0;                                 // folder rows listed, ".." included
    bool EditingName = false;                            // an in-place rename is under way
    SortDirection SortMuki{};                            // ascending unless the settings say "D"
    QString FileSort = QStringLiteral("N");              // N, S, T, D, A
    QString NoChgChar;                                   // stored setting, no behaviour
    QString AppVersion;                                  // "1.06" once shown
    QString CurrentDir;                                  // the folder listed, no trailing "\"
    QString SearchPattern;                               // pattern handed to the folder enumeration
    QString FileMask;                                    // the mask shown in ComboBox2
    QString EditApp;                                     // editor program
    std::array<ExternalCommandSlot, 26> ExternalCommand; // slots A .. Z
    int FolderImage = 16;                                // image of folder rows
    quorix::TypeCache TypeCache;                         // type names and pictures seen this run
    int NoIconImage = 15;                                // image of files without an icon
    WindowOrigin MainRect;                               // taken by RememberWindowRect
    bool SuspendAutoRefresh = false; // while true the folder watcher does not refresh
    int TextLimit = 0;               // characters the viewer may hold (set when shown)

    // Main image list: 0..16 are the program's own pictures (tool buttons, 15 no icon,
    // 16 folder); the type cache appends from 17 on. ImageList2: the drive menu's pictures.
    QList<QIcon> ImageList1;
    QList<QIcon> ImageList2;

    // ---- Controls ---------------------------------------------------------------------
    QFrame* Coolbar1 = nullptr; // band bar: tool bar band, path box band
    QToolBar* tlbrMyButtons = nullptr;
    QToolButton* tlbtnBrowse = nullptr;
    QToolButton* tlbtnUpOneLevel = nullptr;
    QToolButton* tlbtnNewFd = nullptr;
    QToolButton* tlbtnDel = nullptr;
    QToolButton* tlbtnCopy = nullptr;
    QToolButton* tlbtnMove = nullptr;
    QToolButton* tlbtnFindFile = nullptr;
    QToolButton* tlbtnFind = nullptr;
    QToolButton* tlbcalculat = nullptr;
    QLabel* Coolbar1BandText = nullptr; // "ディレクトリ" before the path box
    QComboBox* ComboBox1 = nullptr;     // path box
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;       // path label
    QLabel* Label2 = nullptr;       // counts and free space
    QLabel* Label3 = nullptr;       // sort label
    QComboBox* ComboBox2 = nullptr; // mask box
    QTreeView* ListView1 = nullptr; // the folder listing, over ListModel
    FileListModel* ListModel = nullptr;
    FolderStaging ListView2; // folder staging list of the listing: plain rows, no widget
    QHeaderView* HeaderControl1 = nullptr; // key bar, upper strip
    QHeaderView* HeaderControl2 = nullptr; // key bar, lower strip
    ViewerPane* TextView = nullptr;        // text viewer, hidden outside the viewer
    QGroupBox* GroupBox1 = nullptr;        // assignment panel
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QMenu* PopupMenu1 = nullptr;         // drive menu
    QDialog* FindDialog1 = nullptr;      // viewer search (ViewerFindDialog), made on first use
    QTimer* RefreshTimer = nullptr;      // watcher's refresh timer; created by the watcher area
    TFolderCheck* FolderCheck = nullptr; // the folder watcher; created by the watcher area

    // Menus. MainMenu1 is the normal menu bar, MainMenu2 the viewer's; ShowViewerMenu swaps.
    QMenuBar* MainMenu1 = nullptr;
    QMenuBar* MainMenu2 = nullptr;
    QMenu* Menu_file = nullptr;   // "ﾌｧｲﾙ"
    QMenu* Menu_edit = nullptr;   // "編集"
    QMenu* Menu_outapp = nullptr; // "外部ｺﾏﾝﾄﾞ"
    QMenu* Menu_text = nullptr;   // "編集ｱﾌﾟﾘ"
    QMenu* Menu_other = nullptr;  // "その他"
    QMenu* Menu_help = nullptr;   // "ﾍﾙﾌﾟ"
    QAction* Menu_esplorer = nullptr;
    QAction* Menu_control = nullptr;
    QAction* Menu_close = nullptr;
    QAction* Menu_del = nullptr;
    QAction* Menu_copy = nullptr;
    QAction* Menu_move = nullptr;
    QAction* Menu_find = nullptr;
    QAction* Menu_view = nullptr;
    QAction* Menu_rname = nullptr;
    QAction* Menu_info = nullptr;
    QAction* Menu_all = nullptr;
    QAction* Menu_set = nullptr;
    std::array<QAction*, 26> Menu_out{}; // Menu_outa .. Menu_outz, hidden, Alt+A .. Alt+Z
    QAction* Menu_outee = nullptr;
    QAction* Menu_sete = nullptr;
    QAction* DeskTop_set = nullptr;
    QAction* Menu_hp = nullptr;
    QAction* Menu_add = nullptr;
    QAction* Menu_ver = nullptr;
    QAction* ViewClose = nullptr; // viewer menu "閉じる", Esc
    QAction* Find_m2 = nullptr;   // viewer menu "検索"

    // The nine dialogs, created once after the main window (createDialogs) and living as
    // long as it.
    TPlusCopyForm* PlusCopyForm = nullptr;
    TFindForm* FindForm = nullptr;
    TSortForm* SortForm = nullptr;
    TFileInfoForm* FileInfoForm = nullptr;
    TOutAppForm* OutAppForm = nullptr;
    TAppopenForm* AppopenForm = nullptr;
    TRNameAForm* RNameAForm = nullptr;
    TRNameForm* RNameForm = nullptr;
    TSettingForm* SettingForm = nullptr;

    // ---- Application shell (TForm1.cpp) ----------------------------------------------
    void FormCreate();
    void FormShow();
    // The show sequence from the start folder's answer on (FormShow, or later once the
    // window is on screen when the check took long).
    void ContinueShow(StartFolder startFolder);
    void FormCloseQuery(bool& CanClose);
    void Menu_closeClick();
    void RememberWindowRect();
    void CentreOnMain(QWidget* dialog) override;
    void ComboBox1KeyDown(int& Key, Qt::KeyboardModifiers Shift); // both boxes: disarm
    void ComboBoxMouseDown(); // both boxes, left button: arms the pick from the list
    // Makes the viewer menu (true) or the normal menu (false) the menu bar.
    void ShowViewerMenu(bool viewer);
    // True once the first listing (made when the loop first became idle) has run.
    bool firstListingMade() const { return m_firstIdleDone; }

    // ---- Settings and histories (src/settings/ui/TForm1Settings.cpp) -----------------
    void LoadSettings();  // creation: read the settings file and apply it
    bool SaveSettings();  // close: false when the file could not be written
    void LoadHistories(); // show: path and mask histories into the two boxes
    bool SaveHistories(); // close: push and save both histories; false when one failed
    void PushPathHistory();
    void PushMaskHistory();

    // ---- Listing (src/listing/ui/TForm1Listing.cpp) -----------------------------------
    // Reads the folder off the window's thread (ui/DiskWait.h): the window repaints and
    // takes Esc meanwhile, and the steps after the read run after it. A read given up (Esc,
    // close box) puts back what the list showed before (GiveUpListing).
    void RefreshFileList(bool PatternPreset, bool KeepSelection, bool ResortOnly);
    // What the list showed after its last listing, put back when a read is given up.
    struct ShownListing
    {
        bool valid = false; // false until the first listing
        QString currentDir, searchPattern, fileMask, reselectName;
        QString pathText, maskText; // the path box and the mask box
        QString freeSpace;          // the free-space part of the counts label
    };
    ShownListing LastShown;
    void RememberShownListing(const QString& freeSpace);
    // A read given up: the fields and boxes as they were with the rows shown; before the
    // first listing, the fallback folder of a missing start folder is listed instead
    // (unless the window is closing).
    void GiveUpListing(bool closing);
    void LoadShellIcons(); // show: the drive menu pictures and ImageList1 extras

    // ---- Navigation (src/navigation/ui/TForm1Navigation.cpp) --------------------------
    void tlbtnBrowseClick();
    void tlbtnUpOneLevelClick();
    void OpenSelectedRow();
    void EnterSelectedFolder();
    // False when the user gave up a wait for the disk: the caller leaves everything as it
    // was.
    bool AcceptRequestedPath();
    // RequestedPath for a path as the box shows it; false when the wait was given up.
    bool requestFromShownText(const QString& shown);
    void SelectItemAt(int row);
    void ComboBox1Click();
    void ComboBox1KeyPress(QChar& Key);
    void ComboBox2Click();
    void ComboBox2KeyPress(QChar& Key);

    // ---- Keys (src/app/ui/TForm1Keys.cpp) ------------------------------------------------
    void ListView1KeyPress(QChar& Key);
    void ListView1KeyUp(int& Key, Qt::KeyboardModifiers Shift);
    void ListView1Click();
    void ListView1DblClick();

    // ---- Sorting (src/navigation/ui/TForm1Sort.cpp) --------------------------------------
    void ListView1ColumnClick(int column);
    void ShowSortForm(); // key S: the sort dialog, its choice applied

    // ---- Drives (src/navigation/ui/TForm1Drives.cpp) -------------------------------------
    void BuildDriveMenu();
    void DriveMenuClick(QAction* Sender);

    // ---- Folder watcher (src/navigation/ui/TForm1Watcher.cpp) ----------------------------
    // Show: starts the watcher on CurrentDir. There is only ever one: a later call just has
    // it follow CurrentDir, like FolderShownChanged.
    void StartFolderWatcher();
    // Every full listing calls this once CurrentDir is final, so the watcher watches the
    // folder shown (free when it already does).
    void FolderShownChanged();
    void StartRefreshTimer();
    void RefreshTimerFired();

    // ---- File operations (src/fileops/ui/TForm1FileOps.cpp) -------------------------------
    void tlbtnDelClick();
    void tlbtnCopyClick();
    void tlbtnMoveClick();
    void Menu_allClick();
    // Names (captions) of the selected rows in list order, ".." left out.
    QStringList CollectSelectedNames() const;
    // Files dropped on the window: each file URL of this machine is copied into CurrentDir.
    void FilesDropped(const QList<QUrl>& urls);

    // ---- New folder and renames (src/fileops/ui/TForm1Rename.cpp) -------------------------
    void tlbtnNewFdClick();
    void Menu_rnameClick();
    void ListView1Editing(bool& AllowEdit);
    // Item: the row whose name was edited; S: the confirmed text in, the row's name out.
    void ListView1Edited(int Item, QString& S);
    // Lets ListView1 edit a row's name in place (F2 on the focused row, a slow second
    // click); called once when the list is built.
    void installNameEditor();

    // ---- Find and filter (src/find/ui/TForm1Find.cpp) -------------------------------------
    void tlbtnFindFileClick();
    void tlbtnFindClick();

    // ---- File information (src/fileinfo/ui/TForm1FileInfo.cpp) ----------------------------
    void Menu_infoClick();

    // ---- Text viewer (src/viewer/ui/TForm1Viewer.cpp) -------------------------------------
    // True while a file is shown: the list, tool bar and path panel are hidden, the viewer
    // menu is the menu bar and TextView has the focus. Keys of the main menu and of the list
    // must do nothing then.
    bool ViewerMode() const;
    void View1Click();
    void ViewCloseClick();
    void Find_m2Click();
    void FindDialog1Find();

    // ---- External commands and utilities (src/commands/ui/TForm1Commands.cpp) -------------
    void Menu_setClick();
    void Menu_outaClick(QAction* Sender); // Sender's data() is its tag, 2 .. 27
    void LaunchExternalCommand(QChar letter);
    void Menu_outeeClick();
    void Menu_seteClick();
    void Menu_esplorerClick();
    void Menu_controlClick();
    void DeskTop_setClick();
    void Menu_hpClick();
    void Menu_addClick();
    void Menu_verClick();
    void tlbcalculatClick();
    void HidePanel();
    // The dialog-key hook: every key pressed while Alt is held (Alt itself
    // included) in this window, whichever control has the focus, once, before that control
    // sees it; Alt+A .. Alt+Z reach it only while their shortcuts are off (the text viewer is
    // shown). The event always goes on to the focused control afterwards. Routed by
    // AltKeyHook (src/app/ui/AltKeyHook.h); tests send keys to windowHandle().
    void CMDialogKey(QKeyEvent* event);
    void AltKeyPressed(int key); // Alt: the assignment panel; Home: select all
    // The assignment panel was shown since the last key went up in the list: Alt held down
    // does not build it again.
    bool panelShown() const { return PanelShown; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildToolBar();
    void buildMenus();
    void buildKeyBar();
    void layoutControls();
    void updateMinimumSize();
    void installEventRouting(); // TForm1Events.cpp: the list, the combo boxes, Alt keys
    void runFirstIdle();

    // Passed between the handlers of one command, not shown.
    QString ReselectName;         // caption to select again after a refresh
    QString RequestedPath;        // a path entered or picked, before it is CurrentDir
    bool ComboClickArmed = false; // the last mouse press went to a combo box
    bool PanelShown = false;      // the assignment panel was shown since the last key-up

    QWidget* m_client = nullptr;
    QWidget* m_menuHolder = nullptr;
    bool m_firstIdleDone = false;
    int m_exposeWaits = 0;
};

} // namespace quorix
