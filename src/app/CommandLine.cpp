/*
 * Turns the program's arguments into an action and at most one folder argument, then makes that
 * argument into a folder to show. A drive path is checked through the drive table and spelled as
 * it exists on disk; a Linux path is made absolute and cleaned. Both kinds are then checked on
 * disk and mapped back to a logical path through the drive table. The folder chosen for this run
 * is kept in a file-level optional, written by setGivenStartFolder and read by givenStartFolder.
 */
#include "app/CommandLine.h"

#include "navigation/FolderSpelling.h"
#include "platform/FileSystem.h"
#include "platform/NativeQueries.h"
#include "platform/PathMapping.h"

#include <QByteArrayList>

namespace quorix {

namespace {

// Empty until setGivenStartFolder stores a folder; passing std::nullopt empties it again.
std::optional<QString> g_givenStartFolder;

// Qt's options that take a value, and those that stand alone (QGuiApplication and
// QApplication read them from the same arguments).
const QByteArrayList QtOptionsWithValue{"-platform",      "-platformpluginpath",
                                        "-platformtheme", "-plugin",
                                        "-qmljsdebugger", "-display",
                                        "-geometry",      "-qwindowgeometry",
                                        "-title",         "-qwindowtitle",
                                        "-qwindowicon",   "-icon",
                                        "-session",       "-name",
                                        "-style",         "-stylesheet"};
const QByteArrayList QtFlags{"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// "--style=x" and "--style" are Qt's "-style=x" and "-style".
QByteArray qtOptionName(const QByteArray& argument)
{
    // Dropping one dash and anything from '=' on gives the name the lists hold: "--style=x"
    // becomes "-style=x", then "-style".
    QByteArray name = argument.startsWith("--") ? argument.mid(1) : argument;
    const qsizetype equals = name.indexOf('=');
    return equals < 0 ? name : name.left(equals);
}

// Only the first two bytes are looked at: "C:", "c:/data" and "z:x" all count, "1:\" does not.
bool isDrivePath(const QByteArray& argument)
{
    return argument.size() >= 2 && argument[1] == ':' &&
           ((argument[0] >= 'A' && argument[0] <= 'Z') ||
            (argument[0] >= 'a' && argument[0] <= 'z'));
}

// Logical and native stay empty, so a caller can test either one or the error.
GivenFolder failed(const char* reason)
{
    return {{}, {}, QByteArray(reason)};
}

} // namespace

CommandLine parseCommandLine(const QList<QByteArray>& arguments)
{
    CommandLine command;
    // After "--" every argument, even "-h", is taken as the folder.
    bool options = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        // A lone "-" is not an option: it becomes the folder.
        if (options && argument.size() > 1 && argument.startsWith('-')) {
            // Help and version end parsing at once, so arguments after them, wrong ones included,
            // are never looked at.
            if (argument == "-h" || argument == "--help")
                return {CommandLine::Action::Help, {}, {}};
            if (argument == "-v" || argument == "--version")
                return {CommandLine::Action::Version, {}, {}};
            const QByteArray name = qtOptionName(argument);
            if (QtOptionsWithValue.contains(name)) {
                // "-style x" also consumes the next argument; when it is the last, i passes the
                // end and the loop stops.
                if (!argument.contains('='))
                    ++i;
                continue;
            }
            if (QtFlags.contains(name))
                continue;
            return {CommandLine::Action::Wrong, {}, "unknown option " + argument};
        }
        // A second folder makes the whole line wrong, whatever came before.
        if (command.folder)
            return {CommandLine::Action::Wrong, {}, "only one folder can be given"};
        command.folder = argument;
    }
    return command;
}

QByteArray cleanNativePath(const QByteArray& absolute)
{
    QByteArrayList parts;
    // Empty parts (from "//" or a leading "/") and "." are dropped, and ".." removes the last kept
    // part, or nothing at the root: "/a//b/../c/." gives "/a/c", "/.." gives "/".
    for (const QByteArray& part : absolute.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    // With no parts left this gives "/".
    return '/' + parts.join('/');
}

GivenFolder resolveGivenFolder(const QByteArray& argument, const QByteArray& currentFolder)
{
    QByteArray native;
    if (isDrivePath(argument)) {
        // "c:/data" becomes "c:\data", so both slash kinds are accepted.
        QString logical = QString::fromUtf8(argument).replace(u'/', u'\\');
        // "C:" alone passes; "C:data" is refused.
        if (logical.size() > 2 && logical[2] != u'\\')
            return failed("a drive path needs a backslash after the drive letter (C:\\...)");
        // Only the drive part "C:" is resolved here, to tell a drive that is not in the table from
        // one without a medium.
        const platform::NativeTarget drive = platform::resolveLogical(logical.left(2));
        if (drive.status == platform::NativeTarget::NoDrive)
            return failed("no such drive");
        if (drive.status == platform::NativeTarget::NoMedium)
            return failed("the drive has no medium");
        // An empty spelling means no existing folder was found; exists then tells a file or other
        // entry from nothing at all.
        const QString spelled = existingFolderSpelling(logical);
        if (spelled.isEmpty())
            return failed(platform::exists(logical) ? "not a folder" : "no such folder");
        native = platform::toNative(spelled);
    } else {
        if (argument.isEmpty())
            return failed("no such folder");
        // A relative path needs a current folder to be read against.
        if (!argument.startsWith('/') && currentFolder.isEmpty())
            return failed("the current folder cannot be told");
        // For example currentFolder "/home/u" and argument "../tmp" give "/home/tmp".
        native =
            cleanNativePath(argument.startsWith('/') ? argument : currentFolder + '/' + argument);
    }
    // Drive paths are checked here too, on the native path that was spelled.
    switch (platform::nativeKind(native)) {
    case platform::NativeKind::Missing:
        return failed("no such folder");
    case platform::NativeKind::Other:
        return failed("not a folder");
    case platform::NativeKind::Inaccessible:
        return failed("the folder cannot be reached (permission denied)");
    case platform::NativeKind::Folder:
        break;
    }
    // A path on disk may lie under no drive root, and then it cannot be shown.
    const QString logical = platform::toLogical(native);
    if (logical.isEmpty())
        return failed("the folder lies on no drive of the drive table (QUORIX_DRIVES)");
    return {logical, native, {}};
}

void setGivenStartFolder(const std::optional<QString>& logical)
{
    g_givenStartFolder = logical;
}

std::optional<QString> givenStartFolder()
{
    return g_givenStartFolder;
}

} // namespace quorix
