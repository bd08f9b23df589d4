#pragma once

#include <functional>

namespace quorix {

// The program: single-instance check, application object, windows, message loop.
// Always returns 0.
int runQuorix(int argc, char** argv);

// The main window's life, inside runQuorix: made with its dialogs, shown, the message loop.
// When calls to the file system still hang after the window has closed (its settings are
// saved by then), the process ends at once instead: releaseLock runs (the instance lock
// must not stay held by a process that lingers while the kernel waits for the share), then
// nothing else, neither the window's destruction nor the static destructors. Needs the
// application object and the dialog service.
void runMainWindow(const std::function<void()>& releaseLock = {});

} // namespace quorix
