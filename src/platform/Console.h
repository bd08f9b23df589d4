#pragma once

// The program's own lines on the terminal it was started from, and its quick end.

#include <QByteArray>

namespace quorix::platform {

// Writes the bytes as they are to standard output / standard error.
void writeToOutput(const QByteArray& text);
void writeToErrors(const QByteArray& text);

// Ends the process at once with that status once standard output and error are flushed:
// no static destructor and no join runs, so a thread held in the file system by a share
// that does not answer cannot keep the process alive.
[[noreturn]] void quickExit(int status);

} // namespace quorix::platform
