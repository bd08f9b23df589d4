#pragma once

// freedesktop.org desktop entries: reading the keys of a launcher file, splitting and
// writing its Exec line by the quoting rules, and the text of the program's own launcher.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quorix::platform {

// Keys of one group ("Desktop Entry") with their values unescaped (\s \n \t \r \\).
// Localised keys ("Name[ja]") are kept under their full key. Empty when the group is absent.
QHash<QString, QString>
readDesktopEntryGroup(const QByteArray& text,
                      const QString& group = QStringLiteral("Desktop Entry"));

// Splits an (unescaped) Exec value into its arguments: blanks separate, double quotes
// group, and inside quotes a backslash takes the next character (" ` $ \) literally.
// Field codes are left as they are. Empty when the quoting is broken.
QStringList splitExec(const QString& exec);

// The Exec value that splitExec and execArgumentsFor turn back into exactly these
// arguments: an argument with a reserved character is quoted, and every "%" is doubled.
// Not yet escaped as a value (escapeDesktopValue).
QString joinExec(const QStringList& arguments);

// Escapes a value for a key=value line (backslash, line breaks, tabs).
QString escapeDesktopValue(const QString& value);

// Replaces the field codes of a split Exec for one file: %f %u %F %U become file (an
// argument that is only a field code), %% becomes %, %i %c %k and the deprecated codes
// vanish. file is appended when no file code occurs and appendFile is true.
QList<QByteArray> execArgumentsFor(const QStringList& exec, const QByteArray& file,
                                   bool appendFile);

// A launcher of an application: Type=Application, Name, Exec running program (native path)
// without arguments, Path the working folder, Icon. UTF-8; paths that are not valid UTF-8
// cannot be written into one and give an empty result.
QByteArray applicationLauncherText(const QString& name, const QByteArray& program,
                                   const QByteArray& workingFolder, const QString& icon,
                                   const QString& comment = {});

} // namespace quorix::platform
