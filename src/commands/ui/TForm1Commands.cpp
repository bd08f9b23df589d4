// External commands, the editor, the assignment panel and the shell utilities: handlers
// of TForm1.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "commands/AssignmentPanel.h"
#include "commands/CommandTexts.h"
#include "commands/DesktopShortcut.h"
#include "commands/ExternalCommand.h"
#include "commands/MakerInfo.h"
#include "commands/ProgramSpelling.h"
#include "commands/ui/AboutBox.h"
#include "commands/ui/PanelLines.h"
#include "commands/ui/TAppopenForm.h"
#include "commands/ui/TOutAppForm.h"
#include "commands/ui/TSettingForm.h"
#include "listing/FileListModel.h"
#include "navigation/ui/WaitedCalls.h"
#include "platform/DesktopPrograms.h"
#include "platform/Launcher.h"
#include "platform/PathMapping.h"
#include "platform/ProgramPath.h"
#include "ui/DiskWait.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeView>

#include <functional>

namespace quorix {

namespace texts = command_texts;

namespace {

// The caption of the one selected row; false when none or several rows are selected.
bool singleSelectedName(const TForm1& form, QString* name)
{
    const QModelIndexList rows = form.ListView1->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return false;
    *name = form.ListModel->row(rows.first().row()).caption;
    return true;
}

void refuseSelection()
{
    DialogService::instance().messageBox(texts::kSelectOneFile, texts::kConfirmCaption,
                                         MB_OK | MB_ICONSTOP);
}

// Alt pressed and released alone puts the menu bar into keyboard mode, and the menu bar
// takes that release for itself: the list never sees it. The focus moving from the list to
// the menu bar is then the release in the list: released runs (hiding the panel).
void watchAltReleaseAtTheMenuBar(TForm1& form, const std::function<void()>& released)
{
    static const QString name = QStringLiteral("AltReleaseWatch");
    if (form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new QObject(&form);
    watch->setObjectName(name);
    // The controls are taken now: the window itself is not touched when the focus moves
    // while it is being destroyed (its children go last).
    QObject::connect(
        qApp, &QApplication::focusChanged, watch,
        [list = QPointer<QWidget>(form.ListView1), menu1 = QPointer<QWidget>(form.MainMenu1),
         menu2 = QPointer<QWidget>(form.MainMenu2), released](QWidget* old, QWidget* now) {
            if (list && old == list && now && (now == menu1 || now == menu2))
                released();
        });
}

// The viewer replaces the main menu bar while it is shown, and the command keys go with it.
bool viewerShown(const TForm1& form)
{
    return form.ViewerMode();
}

} // namespace

void TForm1::Menu_setClick()
{
    RememberWindowRect();
    HidePanel();
    PanelShown = false;
    // The dialog edits a copy of the slots; every row it stored counts, however it closed.
    AppopenForm->setSlots(ExternalCommand);
    DialogService::instance().execModal(AppopenForm, QStringLiteral("TAppopenForm"));
    ExternalCommand = AppopenForm->commandSlots();
}

void TForm1::Menu_outaClick(QAction* Sender)
{
    if (!Sender || viewerShown(*this))
        return;
    bool ok = false;
    const int tag = Sender->data().toInt(&ok);
    if (!ok || tag < 2 || tag > 27)
        return;
    LaunchExternalCommand(QChar(char16_t(u'A' + tag - 2)));
}

void TForm1::LaunchExternalCommand(QChar letter)
{
    const int index = letter.unicode() - u'A';
    if (index < 0 || index >= int(ExternalCommand.size()))
        return;
    // 1. The panel goes; PanelShown stays as it is.
    HidePanel();
    // 2. Exactly one row.
    QString name;
    if (!singleSelectedName(*this, &name)) {
        refuseSelection();
        return;
    }
    // 3., 4. The slot and the selected path.
    const ExternalCommandSlot slot = ExternalCommand[size_t(index)];
    const QString p = selectedEntryPath(CurrentDir, name);
    // 5. The program must be an existing file; otherwise nothing happens.
    const QString stored = programPart(slot.CommandLine);
    const auto found = ui::waitForDisk(stored, [stored] { return existingFileSpelling(stored); });
    if (!found || found->isEmpty())
        return; // given up, or no such file
    const QString program = *found;
    // 6. The prompt.
    if (slot.ArgFlag) {
        RememberWindowRect();
        OutAppForm->setCommand(slot.DisplayName, slot.CommandLine,
                               proposedArgument(slot.CommandLine, p));
        PanelShown = false;
        // The prompt starts the program itself on OK.
        DialogService::instance().execModal(OutAppForm, QStringLiteral("TOutAppForm"));
        return;
    }
    // 7. The program alone.
    shellOpenWaited(program, QString());
}

void TForm1::Menu_outeeClick()
{
    QString name;
    if (!singleSelectedName(*this, &name)) {
        refuseSelection();
        return;
    }
    const QString p = selectedEntryPath(CurrentDir, name);
    // Finding the editor's file and starting it read the disk: on a worker. A start given up
    // before it was made is not made later.
    const QString editApp = EditApp;
    ui::waitForDisk(p, [editApp, p](platform::DiskTask& task) {
        // The configured editor gets the path as one argument, whatever it holds.
        const QString editor = existingFileSpelling(editApp);
        if (task.abandoned())
            return;
        if (!editor.isEmpty()) {
            platform::startProgram(editor, {p});
            return;
        }
        bool ok = false;
        const QByteArray native = platform::toNative(p, &ok);
        if (ok)
            platform::startArguments(platform::textEditorArguments(native));
    });
}

void TForm1::Menu_seteClick()
{
    RememberWindowRect();
    HidePanel();
    SettingForm->setEditor(EditApp);
    DialogService::instance().execModal(SettingForm, QStringLiteral("TSettingForm"));
    if (const std::optional<QString>& saved = SettingForm->savedEditor())
        EditApp = *saved;
}

void TForm1::Menu_esplorerClick()
{
    bool ok = false;
    const QByteArray native = platform::toNative(CurrentDir, &ok);
    if (ok)
        platform::startArguments(platform::fileBrowserArguments(native));
}

void TForm1::Menu_controlClick()
{
    platform::startArguments(platform::settingsArguments());
}

void TForm1::DeskTop_setClick()
{
    createDesktopShortcut(platform::nativePathBytes(platform::programFilePath()));
}

void TForm1::Menu_hpClick()
{
    const QString address = homePageAddress(platform::programFolder());
    if (!address.isEmpty())
        platform::startArguments({QByteArrayLiteral("xdg-open"), address.toUtf8()});
}

void TForm1::Menu_addClick()
{
    platform::startArguments({QByteArrayLiteral("xdg-open"), mailAddress().toUtf8()});
}

void TForm1::Menu_verClick()
{
    AboutBox box(this, AppVersion);
    DialogService::instance().execModal(&box, QStringLiteral("AboutBox"));
}

void TForm1::tlbcalculatClick()
{
    platform::startArguments(platform::calculatorArguments());
}

void TForm1::HidePanel()
{
    GroupBox1->hide();
}

void TForm1::CMDialogKey(QKeyEvent* event)
{
    AltKeyPressed(event->key());
}

void TForm1::AltKeyPressed(int key)
{
    switch (key) {
    case Qt::Key_Alt:
        // Held down, Alt repeats: the panel is built once per press.
        if (!PanelShown) {
            QStringList names;
            for (const ExternalCommandSlot& slot : ExternalCommand)
                names << slot.DisplayName;
            const AssignmentPanelTexts panel = assignmentPanelTexts(EditApp, names);
            Label4->setText(panel.left);
            Label5->setText(panel.right);
            drawLinesAtFixedPitch(Label4);
            drawLinesAtFixedPitch(Label5);
            GroupBox1->show();
            GroupBox1->raise();
            watchAltReleaseAtTheMenuBar(*this, [this] {
                HidePanel();
                PanelShown = false;
            });
        }
        PanelShown = true;
        break;
    case Qt::Key_Home:
        // The key goes on to the focused control, and the list takes Home as "first row
        // only": the selection of all rows comes once the control is done with it.
        QMetaObject::invokeMethod(
            this, [this] { Menu_all->trigger(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

} // namespace quorix
