#include "app/ui/TForm1.h"

#include "app/DialogPlacement.h"
#include "app/StartFolder.h"
#include "base/DialogService.h"
#include "listing/RowTexts.h"
#include "navigation/PathRules.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"
#include "ui/Fonts.h"
#include "ui/MainImages.h"
#include "ui/MainWindowTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

namespace quorix {

namespace texts = mainwindow;

namespace {

// Smallest outer size of the window, and the size it is designed for.
constexpr int kMinimumWidth = 560;
constexpr int kMinimumHeight = 400;
constexpr int kDesignedWidth = 580;
constexpr int kDesignedHeight = 400;

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    installFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    ImageList1 = mainImages();
    buildControls();
    buildMenus();
    resize(kDesignedWidth, kDesignedHeight);
    updateMinimumSize();
    installEventRouting();
    FormCreate();
}

TForm1::~TForm1() = default;

// The minimum is one of the outer frame; Qt's minimum size is one of the client area.
void TForm1::updateMinimumSize()
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const int extraW = qMax(0, frame.width() - inner.width());
    const int extraH = qMax(0, frame.height() - inner.height());
    setMinimumSize(kMinimumWidth - extraW, kMinimumHeight - extraH);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
    QTimer::singleShot(0, this, [this] { updateMinimumSize(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

// ---- Application shell ----------------------------------------------------------------

void TForm1::FormCreate()
{
    LoadSettings();
    // The combo box hooks are the filter object installed by installEventRouting: a left
    // press arms ComboClickArmed and the press goes on to the box unchanged.
}

namespace {

// How long the show sequence waits for the start folder's check before the window goes on
// screen; a check that takes longer goes on with the window shown.
constexpr int kStartCheckBeforeShowMs = 500;

// What the show sequence does after the start folder's check has ended.
StartFolder startFolderAnswer(TForm1& form, ui::DiskWaitEnd end, ui::DiskCall<bool>& present)
{
    switch (end) {
    case ui::DiskWaitEnd::Done:
        return present.value() ? StartFolder::Keep
                               : askForMissingStartFolder(QPoint(form.x() + 50, form.y() + 50));
    case ui::DiskWaitEnd::Closed:
        // The window closes: the start folder stays as it was saved.
        return StartFolder::Keep;
    default:
        // Given up (Esc) or refused: as for a missing folder the user did not make.
        return StartFolder::UseDriveC;
    }
}

} // namespace

void TForm1::FormShow()
{
    // 1. Dropped files.
    setAcceptDrops(true);
    // 2. Path and mask histories; the boxes show CurrentDir and FileMask.
    LoadHistories();
    ComboBox1->setEditText(platform::displayPath(CurrentDir));
    ComboBox2->setEditText(FileMask);
    // 3. The start folder, checked off the window's thread. A share that does not answer
    // must not keep the window off the screen: when the check has not answered by the time
    // the window would be shown, the sequence goes on once it is on screen (ContinueShow),
    // in the same order.
    RequestedPath = CurrentDir;
    if (!startFolderNeedsCheck(RequestedPath)) {
        ContinueShow(StartFolder::Keep);
        return;
    }
    ui::DiskCall present(RequestedPath,
                         [folder = RequestedPath] { return platform::isDirectory(folder); });
    const ui::DiskWaitEnd end = present.wait({}, kStartCheckBeforeShowMs);
    if (end != ui::DiskWaitEnd::TimedOut) {
        ContinueShow(startFolderAnswer(*this, end, present));
        return;
    }
    // The window goes on screen while the check waits: with its caption, so that the
    // window manager, a screen reader and the user can name it meanwhile.
    setWindowTitle(texts::kCaptionPrefix + texts::kVersion + texts::kCaptionSuffix);
    const QString counts = Label2->text();
    Label2->setText(readingText(0));
    QTimer::singleShot(0, this, [this, present, counts]() mutable {
        const ui::DiskWaitEnd later =
            present.wait([this](qint64 count) { Label2->setText(readingText(count)); });
        Label2->setText(counts);
        ContinueShow(startFolderAnswer(*this, later, present));
    });
}

void TForm1::ContinueShow(StartFolder startFolder)
{
    switch (startFolder) {
    case StartFolder::Create:
        ui::waitForDisk(RequestedPath,
                        [folder = RequestedPath] { return makeStartFolder(folder); });
        break;
    case StartFolder::UseDriveC:
        CurrentDir = startFallbackFolder();
        ComboBox1->setEditText(platform::displayPath(CurrentDir));
        PushPathHistory();
        break;
    case StartFolder::Keep:
        break;
    }
    // 4. Text limit of the viewer panes.
    TextLimit = 30000000;
    // 5. Pictures.
    LoadShellIcons();
    FolderImage = 16;
    NoIconImage = 15;
    // 6. The first listing waits until the window is on screen and the loop is idle.
    if (!m_firstIdleDone)
        QTimer::singleShot(0, this, [this] { runFirstIdle(); });
    // 7. Watcher and flags.
    SuspendAutoRefresh = false;
    StartFolderWatcher();
    EditingName = false;
    ComboClickArmed = true;
    // 8. Caption.
    AppVersion = texts::kVersion;
    setWindowTitle(texts::kCaptionPrefix + AppVersion + texts::kCaptionSuffix);
    // 9. Assignment panel.
    GroupBox1->hide();
    PanelShown = false;
    // 10. Keyboard focus: the list, so that the single keys (L, S, ...) work at once, also
    // in an empty folder where the first listing selects no row (and so moves no focus).
    ListView1->setFocus(Qt::OtherFocusReason);
}

void TForm1::runFirstIdle()
{
    if (m_firstIdleDone)
        return;
    // On screen first: wait for the window system to expose the window (a few tries).
    QWindow* handle = windowHandle();
    if (handle && !handle->isExposed() && m_exposeWaits < 50) {
        ++m_exposeWaits;
        QTimer::singleShot(10, this, [this] { runFirstIdle(); });
        return;
    }
    m_firstIdleDone = true;
    RefreshFileList(false, false, false);
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    if (!SaveSettings()) {
        // The settings file could not be written: the window stays open so that nothing
        // the user set is lost silently.
        CanClose = false;
        return;
    }
    if (!SaveHistories()) {
        // Likewise for a history file: the settings are written, the close stops here.
        CanClose = false;
        return;
    }
    CanClose = true;
}

void TForm1::Menu_closeClick()
{
    close();
}

void TForm1::RememberWindowRect()
{
    if (QApplication::activeWindow() != this)
        return;
    const QRect outer = frameGeometry();
    MainRect.Left = outer.left();
    MainRect.Top = outer.top();
}

void TForm1::CentreOnMain(QWidget* dialog)
{
    if (!dialog)
        return;
    // The main window's outer size, taken live. The dialog's own size is that of its
    // client area: the window system reports a frame only after the first show, and a
    // dialog must land on the same spot every time it is shown.
    const QRect main = frameGeometry();
    dialog->move(centredOrigin(MainRect.Left, main.width(), dialog->width()),
                 centredOrigin(MainRect.Top, main.height(), dialog->height()));
}

void TForm1::ComboBox1KeyDown(int&, Qt::KeyboardModifiers)
{
    ComboClickArmed = false;
}

void TForm1::ComboBoxMouseDown()
{
    ComboClickArmed = true;
}

} // namespace quorix
