#pragma once

// The desktop's own programs that the file manager hands work to: the text editor, the
// calculator, the settings program and the file browser; the user's desktop folder; and
// starting a program with an argument vector of its own.
//
// Where the desktop names a program for a kind of file (mimeapps.list, freedesktop.org
// MIME applications rules) that program is taken; otherwise the first of a short list of
// common programs found in PATH. Nothing is started through a shell.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorix::platform {

// Starts program (a logical path of a known drive, a native path, or a bare name looked up
// in PATH) with each of arguments as one argument (nativeWord): nothing is split, nothing
// is quoted. Returns whether the program started.
bool startProgram(const QString& program, const QStringList& arguments);

// Starts an argument vector as it is.
bool startArguments(const QList<QByteArray>& argv);

// Full native path of the first of names found as an executable file in PATH; empty when
// none is.
QByteArray findProgramInPath(const QStringList& names);

// The argument vector that opens nativeFile in the desktop's text editor: the program the
// desktop registers for text/plain, else the first found of kTextEditors. Empty when there
// is none.
QList<QByteArray> textEditorArguments(const QByteArray& nativeFile);
// The calculator, the settings program: the first found of their lists; empty when none.
QList<QByteArray> calculatorArguments();
QList<QByteArray> settingsArguments();
// A file browser window on nativeFolder: the program the desktop registers for folders
// (inode/directory), else the first found of kFileBrowsers. Empty when there is none.
QList<QByteArray> fileBrowserArguments(const QByteArray& nativeFolder);

// The lists, in the order they are tried.
extern const QStringList kTextEditors;
extern const QStringList kCalculators;
extern const QStringList kSettingsPrograms;
extern const QStringList kFileBrowsers;

// The user's desktop folder (native): XDG_DESKTOP_DIR of the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs), else $HOME/Desktop.
QByteArray desktopFolder();

// Makes the folder and its missing parents (mode 0755 before the umask).
bool makeNativeFolders(const QByteArray& nativeFolder);

// Whether nativePath is a plain file (links followed).
bool isNativeFile(const QByteArray& nativePath);

// Adds execute permission where there is read permission (a launcher file on the desktop
// is started only when it is executable).
bool markExecutable(const QByteArray& nativePath);

} // namespace quorix::platform
