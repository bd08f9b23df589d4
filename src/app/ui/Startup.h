#pragma once

#include <functional>
#include <memory>

class QObject;

namespace quorix {

class TForm1;

// The program: its arguments, the single-instance check (or the hand-over of a folder to
// the running copy), application object, windows, message loop. Returns the exit code: 0,
// or 2 for wrong arguments and a folder that cannot be shown, 1 when the running copy did
// not take the folder.
int runQuorix(int argc, char** argv);

// The main window's life, inside runQuorix: made with its dialogs, shown, the message loop.
// When calls to the file system still hang after the window has closed (its settings are
// saved by then), the process ends at once instead: releaseLock runs (the instance lock
// must not stay held by a process that lingers while the kernel waits for the share), then
// nothing else, neither the window's destruction nor the static destructors. Needs the
// application object and the dialog service.
// attach, when given, makes what lives beside the window while it runs (the folder
// hand-over server).
void runMainWindow(const std::function<void()>& releaseLock = {},
                   const std::function<std::unique_ptr<QObject>(TForm1*)>& attach = {});

} // namespace quorix
