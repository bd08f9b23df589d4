#pragma once

#include "settings/StoredFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorix::settings {

// Where the settings file and the history files live. Beside the program while the
// program's folder can be written; otherwise in the user's own folder
// (platform::userConfigFolder(), "~/.config/quorix"), under the same file names. In that
// case a file that the user's folder does not hold yet is read from beside the program, so
// the settings of a copy that used to be writable carry over; the saves go to the user's
// folder only.

// The folder the saves go to, given the program's folder and whether it can be written.
QString settingsFolderFor(const QString& programFolder, bool programFolderWritable,
                          const QString& userFolder);

// The file to read fileName from: the one in writeFolder when it exists, else the one in
// programFolder when the two folders differ and it exists there, else the one in
// writeFolder (missing: the defaults).
QString fileForReadingFor(const QString& fileName, const QString& writeFolder,
                          const QString& programFolder,
                          const std::function<bool(const QString&)>& exists);

// For this run of the program (the program's folder from platform::programFolder()):
QString settingsFolder();
QString storedFileForReading(const QString& fileName);
QString storedFileForWriting(const QString& fileName);

// Makes the user's folder when the saves go there and it is missing; the result of a save
// that cannot happen otherwise.
FileWriteResult prepareSettingsFolder();

// Test seam: decides whether the program's folder counts as writable (nullopt: ask the
// system), so that a read-only program folder can be tried where the tests run as root.
void setProgramFolderWritableForTests(std::optional<bool> writable);

} // namespace quorix::settings
