#pragma once

#include <QString>

namespace quorix::platform {

// Native absolute path of the running program file, held as text with the reversible
// mapping of PathMapping.h (nativePathText): a folder whose name is not UTF-8 converts
// back to its own bytes (nativePathBytes). The settings file, the history files and the
// single-instance lock name are all derived from it. Draw it with displayPath.
QString programFilePath();

// Folder that holds the program file (same form, no trailing separator).
QString programFolder();

// Makes programFilePath() return path from now on (tests point it into a temporary
// folder so that nothing is written beside the build output); empty restores the real one.
void setProgramFilePathForTests(const QString& path);

} // namespace quorix::platform
