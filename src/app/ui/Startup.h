#pragma once

namespace quorix {

// The program: its arguments, the single-instance check (or the hand-over of a folder to
// the running copy), application object, windows, message loop. Returns the exit code: 0,
// or 2 for wrong arguments and a folder that cannot be shown, 1 when the running copy did
// not take the folder.
int runQuorix(int argc, char** argv);

} // namespace quorix
