#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace quorix {

// What the arguments ask the program to do.
struct CommandLine
{
    enum class Action { Run, Help, Version, Wrong };
    Action action = Action::Run;
    std::optional<QByteArray> folder; // Run: the FOLDER argument, bytes as given
    QByteArray error;                 // Wrong: what is wrong with the arguments
};

// Reads the arguments after the program's name: -h/--help, -v/--version, at most one
// FOLDER; "--" ends the options. Qt's own options (-platform NAME, -display NAME, -style
// NAME, -reverse ...) are passed over here and left to Qt.
CommandLine parseCommandLine(const QList<QByteArray>& arguments);

// A FOLDER argument made into the folder the program shows.
struct GivenFolder
{
    QString logical;   // as the program shows it ("C:\tmp"); empty on error
    QByteArray native; // its native path
    QByteArray error;  // why it cannot be shown ("no such folder", ...); empty when it can
};

// argument: a drive path ("C:\DATA", "c:/data", letters of names in any case as in the
// path box) or a Linux path (relative to currentFolder unless it starts with "/"), which
// is reached through the drive table: the drive with the deepest root that holds it.
GivenFolder resolveGivenFolder(const QByteArray& argument, const QByteArray& currentFolder);

// An absolute native path without "." and ".." components and repeated "/", taken apart
// by name as a shell's cd does (a link followed by ".." is not resolved).
QByteArray cleanNativePath(const QByteArray& absolute);

// The folder the command line asks to show at start instead of the saved start folder.
// For this run only: at close the settings save the folder shown then, as always.
void setGivenStartFolder(const std::optional<QString>& logical);
std::optional<QString> givenStartFolder();

} // namespace quorix
