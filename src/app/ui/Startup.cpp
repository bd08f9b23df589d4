#include "app/ui/Startup.h"

#include "app/CommandLine.h"
#include "app/ui/AppWindows.h"
#include "app/ui/FolderHandOver.h"
#include "app/ui/QtDialogService.h"
#include "app/ui/QtTranslation.h"
#include "app/ui/TForm1.h"
#include "base/DialogService.h"
#include "platform/Console.h"
#include "platform/DiskTask.h"
#include "platform/InstanceLock.h"
#include "platform/NativeQueries.h"
#include "platform/ProgramPath.h"
#include "ui/ErrorDisplay.h"
#include "ui/Fonts.h"
#include "ui/MainWindowTexts.h"

#include <QApplication>

#include <memory>

namespace quorix {

namespace {

class QuorixApplication final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            showEscapedError(e);
        }
        return false;
    }
};

const char* const kHelp = R"(Usage: quorix [FOLDER]
       quorix --help | --version

Quorix, a keyboard-driven file manager with a Japanese user interface.

FOLDER is shown instead of the folder saved as the start folder: a Linux path
(relative to the current folder unless it starts with /), reached through the
drive table, or a drive path such as C:\DATA. When Quorix already runs, the
running window shows FOLDER and comes to the front.

Options:
  -h, --help      show this help and exit
  -v, --version   show the version and exit

Environment:
  QUORIX_DRIVES     the drive table: LETTER=[kind:]folder entries separated by ;
  XDG_CONFIG_HOME   the settings live in $XDG_CONFIG_HOME/quorix (~/.config/quorix)
                    when the program's own folder cannot be written

Exit status: 0 when the window has closed or the folder was handed to the running
window, 2 for a FOLDER that is missing or not a folder and for wrong arguments.
)";

void printError(const QByteArray& what, const QByteArray& error)
{
    const QByteArray line = "quorix: " + (what.isNull() ? error : what + ": " + error) + '\n';
    platform::writeToErrors(line);
}

} // namespace

void runMainWindow(const std::function<void()>& releaseLock,
                   const std::function<std::unique_ptr<QObject>(TForm1*)>& attach)
{
    // The main window first (its creation reads the settings), then the dialogs.
    auto form1 = std::make_unique<TForm1>();
    createDialogs(form1.get());
    form1->show();
    const std::unique_ptr<QObject> attached = attach ? attach(form1.get()) : nullptr;
    QApplication::exec();
    if (platform::unfinishedDiskTasks() > 0) {
        // A thread held in the file system by a share that does not answer may keep the
        // process from ending until the share answers (the kernel waits for it); the
        // window is gone and the lock is let go, so a new copy can start meanwhile.
        if (releaseLock)
            releaseLock();
        platform::quickExit(0);
    }
}

int runQuorix(int argc, char** argv)
{
    // The arguments first: help, version and wrong arguments need no lock and no display.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    const CommandLine command = parseCommandLine(arguments);
    switch (command.action) {
    case CommandLine::Action::Help:
        platform::writeToOutput(kHelp);
        return 0;
    case CommandLine::Action::Version:
        platform::writeToOutput("Quorix " + mainwindow::kVersion.toUtf8() + '\n');
        return 0;
    case CommandLine::Action::Wrong:
        printError({}, command.error + " (quorix --help shows the usage)");
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    std::optional<GivenFolder> given;
    if (command.folder) {
        given = resolveGivenFolder(*command.folder, platform::currentFolder());
        if (!given->error.isEmpty()) {
            printError(*command.folder, given->error);
            return 2;
        }
    }

    // One copy per program file name, checked before any window: a second copy ends
    // here, silently and at once, even where no window could be opened. Given a folder, it
    // hands the folder to the running copy first.
    const QString lockName = platform::InstanceLock::nameForProgram(platform::programFilePath());
    std::unique_ptr<platform::InstanceLock> lock = platform::InstanceLock::acquire(lockName);
    if (!lock) {
        if (!given)
            return 0;
        QCoreApplication core(argc, argv);
        const HandOverAnswer answer =
            handFolderOver(platform::InstanceLock::socketPath(lockName), given->native);
        if (answer.exitCode != 0)
            printError(*command.folder, answer.message);
        return answer.exitCode;
    }
    if (given)
        setGivenStartFolder(given->logical);

    QuorixApplication app(argc, argv);

    // The title "Quorix" is the default caption of message boxes (the dialog service
    // uses it). The application name stays the program file name: the desktop and the
    // accessibility bus know the program under it, and a display name would be appended
    // to every window caption.
    installFontSubstitutes();
    installQtTranslation(app);
    QtDialogService dialogs;
    DialogService::install(&dialogs);
    runShowingErrors([&] {
        runMainWindow([&lock] { lock.reset(); },
                      [&](TForm1* form1) -> std::unique_ptr<QObject> {
                          if (!lock->held())
                              return nullptr;
                          return std::make_unique<FolderHandOverServer>(
                              form1, platform::InstanceLock::socketPath(lockName));
                      });
    });
    DialogService::install(nullptr);
    // The lock is released when it goes out of scope, after the loop has ended.
    return 0;
}

} // namespace quorix
