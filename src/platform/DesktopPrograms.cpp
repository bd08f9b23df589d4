/*
 * Finds and starts desktop helper programs: a text editor, a calculator, a settings tool and a
 * file browser. For a file or folder it first asks the XDG mimeapps.list files for the desktop's
 * default application of the MIME type and checks its installed .desktop entry. Otherwise it takes
 * the first known program found on PATH. It also reads the user's desktop folder from
 * user-dirs.dirs, and has small stat, mkdir and chmod helpers.
 */
#include "platform/DesktopPrograms.h"

#include "platform/DesktopEntry.h"
#include "platform/Launcher.h"
#include "platform/PathMapping.h"
#include "platform/ReadWholeFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quorix::platform {

// Tried in this order when the desktop names no default; the first executable one on PATH wins.
const QStringList kTextEditors{QStringLiteral("gnome-text-editor"),
                               QStringLiteral("gedit"),
                               QStringLiteral("kate"),
                               QStringLiteral("kwrite"),
                               QStringLiteral("mousepad"),
                               QStringLiteral("pluma"),
                               QStringLiteral("xed"),
                               QStringLiteral("featherpad"),
                               QStringLiteral("leafpad"),
                               QStringLiteral("geany")};
// Calculators and settings programs get no MIME lookup, so these lists alone decide.
const QStringList kCalculators{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                               QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                               QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
const QStringList kSettingsPrograms{
    QStringLiteral("gnome-control-center"),   QStringLiteral("systemsettings"),
    QStringLiteral("xfce4-settings-manager"), QStringLiteral("mate-control-center"),
    QStringLiteral("cinnamon-settings"),      QStringLiteral("lxqt-config")};
const QStringList kFileBrowsers{QStringLiteral("nautilus"), QStringLiteral("dolphin"),
                                QStringLiteral("thunar"),   QStringLiteral("nemo"),
                                QStringLiteral("caja"),     QStringLiteral("pcmanfm-qt"),
                                QStringLiteral("pcmanfm")};

namespace {

// stat follows links, so a link to an executable regular file counts, while a folder with an x bit
// does not.
bool isExecutableFile(const QByteArray& native)
{
    struct stat st
    {
    };
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(native.constData(), X_OK) == 0;
}

QByteArray env(const char* name)
{
    return qgetenv(name);
}

QByteArray home()
{
    return env("HOME");
}

QByteArray configHome()
{
    const QByteArray v = env("XDG_CONFIG_HOME");
    // A relative or empty value falls back under $HOME; HOME itself is taken as it is here.
    return v.startsWith('/') ? v : home() + "/.config";
}

QByteArray dataHome()
{
    const QByteArray v = env("XDG_DATA_HOME");
    return v.startsWith('/') ? v : home() + "/.local/share";
}

QList<QByteArray> pathList(const char* name, const QByteArray& fallback)
{
    QByteArray v = env(name);
    // Only an unset or empty variable uses the fallback; relative entries are then dropped, so a
    // value of only relative entries yields an empty list.
    if (v.isEmpty())
        v = fallback;
    QList<QByteArray> out;
    for (const QByteArray& p : v.split(':')) {
        if (p.startsWith('/'))
            out << p;
    }
    return out;
}

// A configuration file of the desktop; empty when it is missing, unreadable or larger
// than any such file is.
QByteArray readSmallFile(const QByteArray& native)
{
    return readWholeFile(native, 1 << 20).bytes;
}

// The mimeapps.list files in the order the desktop consults them, the current desktop's
// own list before the common one in each folder.
QList<QByteArray> mimeappsFiles()
{
    // User config first, then the system config folders, then the user's and the system's
    // applications folders; with XDG_CURRENT_DESKTOP "GNOME:Unity" each folder gives
    // gnome-mimeapps.list, unity-mimeapps.list, then mimeapps.list.
    QList<QByteArray> folders{configHome()};
    folders += pathList("XDG_CONFIG_DIRS", "/etc/xdg");
    folders << dataHome() + "/applications";
    for (const QByteArray& d : pathList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders << d + "/applications";
    QList<QByteArray> desktops;
    for (const QByteArray& d : env("XDG_CURRENT_DESKTOP").split(':')) {
        if (!d.isEmpty())
            desktops << d.toLower();
    }
    QList<QByteArray> files;
    for (const QByteArray& folder : std::as_const(folders)) {
        for (const QByteArray& d : std::as_const(desktops))
            files << folder + '/' + d + "-mimeapps.list";
        files << folder + "/mimeapps.list";
    }
    return files;
}

QList<QByteArray> applicationFolders()
{
    // The user's applications folder comes first, so its entry of an id decides over a system one.
    QList<QByteArray> folders{dataHome() + "/applications"};
    for (const QByteArray& d : pathList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders << d + "/applications";
    return folders;
}

// The split Exec of an installed application entry whose program exists; empty otherwise.
QStringList installedExec(const QString& desktopId)
{
    // An id with a slash or without the suffix is refused, so the id is only ever a file name
    // joined to each applications folder.
    if (!desktopId.endsWith(QStringLiteral(".desktop")) || desktopId.contains(u'/'))
        return {};
    for (const QByteArray& folder : applicationFolders()) {
        const QByteArray path = folder + '/' + desktopId.toUtf8();
        const QByteArray text = readSmallFile(path);
        // A missing or unreadable entry passes on to the next folder.
        if (text.isEmpty())
            continue;
        // The first folder that holds the id decides, even when that entry is unusable.
        const QHash<QString, QString> keys = readDesktopEntryGroup(text);
        // A non-application, a hidden entry or a terminal entry makes the id unusable.
        if (keys.value(QStringLiteral("Type")) != u"Application" ||
            keys.value(QStringLiteral("Hidden")) == u"true" ||
            keys.value(QStringLiteral("Terminal")) == u"true")
            return {};
        const QStringList exec = splitExec(keys.value(QStringLiteral("Exec")));
        if (exec.isEmpty())
            return {};
        const QByteArray program = exec.first().toUtf8();
        // A program with a slash must be an executable file at that path; a bare name is searched
        // on PATH.
        const bool found = program.contains('/') ? isExecutableFile(program)
                                                 : !findProgramInPath({exec.first()}).isEmpty();
        return found ? exec : QStringList();
    }
    return {};
}

// The Exec of the desktop's default application for a MIME type; empty when none.
QStringList defaultApplicationExec(const QString& mimeType)
{
    for (const QByteArray& file : mimeappsFiles()) {
        const QByteArray text = readSmallFile(file);
        if (text.isEmpty())
            continue;
        const QHash<QString, QString> defaults =
            readDesktopEntryGroup(text, QStringLiteral("Default Applications"));
        const QString ids = defaults.value(mimeType);
        // A value lists ids separated by ";"; the first usable one wins, and a file whose ids are
        // all unusable passes on to the next file.
        for (const QString& id : ids.split(u';', Qt::SkipEmptyParts)) {
            const QStringList exec = installedExec(id.trimmed());
            if (!exec.isEmpty())
                return exec;
        }
    }
    return {};
}

QList<QByteArray> firstFound(const QStringList& names)
{
    // The argv is just the full path of the first program found, or empty.
    const QByteArray program = findProgramInPath(names);
    if (program.isEmpty())
        return {};
    return {program};
}

} // namespace

bool startProgram(const QString& program, const QStringList& arguments)
{
    QList<QByteArray> argv{nativeWord(program)};
    for (const QString& a : arguments)
        argv << nativeWord(a);
    return startArguments(argv);
}

bool startArguments(const QList<QByteArray>& argv)
{
    // An empty argv or an empty program name is refused without calling the launcher.
    if (argv.isEmpty() || argv.first().isEmpty())
        return false;
    return Launcher::instance().startDetached(argv);
}

QByteArray findProgramInPath(const QStringList& names)
{
    // PATH is read at each call; an unset PATH splits into one empty entry, which is skipped, so
    // only names with a slash can then be found.
    const QList<QByteArray> dirs = env("PATH").split(':');
    for (const QString& name : names) {
        const QByteArray n = nameToNative(name);
        // A name with a slash is taken as a path and not looked up in PATH.
        if (n.contains('/')) {
            if (isExecutableFile(n))
                return n;
            continue;
        }
        for (const QByteArray& dir : dirs) {
            if (dir.isEmpty())
                continue; // an empty entry would mean the working folder: never taken
            const QByteArray candidate = dir + '/' + n;
            if (isExecutableFile(candidate))
                return candidate;
        }
    }
    return {};
}

QList<QByteArray> textEditorArguments(const QByteArray& nativeFile)
{
    const QStringList exec = defaultApplicationExec(QStringLiteral("text/plain"));
    // appendFile is true, so a default Exec without a file code still gets the file as its last
    // argument.
    if (!exec.isEmpty())
        return execArgumentsFor(exec, nativeFile, true);
    QList<QByteArray> argv = firstFound(kTextEditors);
    if (!argv.isEmpty())
        argv << nativeFile;
    return argv;
}

QList<QByteArray> calculatorArguments()
{
    return firstFound(kCalculators);
}

QList<QByteArray> settingsArguments()
{
    return firstFound(kSettingsPrograms);
}

QList<QByteArray> fileBrowserArguments(const QByteArray& nativeFolder)
{
    const QStringList exec = defaultApplicationExec(QStringLiteral("inode/directory"));
    // The same lookup as for the text editor, with the folder in the place of the file.
    if (!exec.isEmpty())
        return execArgumentsFor(exec, nativeFolder, true);
    QList<QByteArray> argv = firstFound(kFileBrowsers);
    if (!argv.isEmpty())
        argv << nativeFolder;
    return argv;
}

QByteArray desktopFolder()
{
    const QByteArray text = readSmallFile(configHome() + "/user-dirs.dirs");
    // Only the first XDG_DESKTOP_DIR line counts; a malformed value ends the search and gives
    // ~/Desktop.
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (!line.startsWith("XDG_DESKTOP_DIR="))
            continue;
        QByteArray value = line.mid(int(qstrlen("XDG_DESKTOP_DIR=")));
        if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
            break;
        value = value.mid(1, value.size() - 2);
        // The file's own escapes: \" and \\ (shell-style quoting, $HOME only).
        QByteArray unescaped;
        // A backslash is dropped and the byte after it kept as it is, so a\"b becomes a"b.
        for (int i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            unescaped += value[i];
        }
        if (unescaped.startsWith("$HOME/"))
            return home() + unescaped.mid(5);
        if (unescaped == "$HOME")
            break; // the desktop is the home folder itself: desktops then show none
        if (unescaped.startsWith('/'))
            return unescaped;
        break;
    }
    // Also reached when the file is missing, has no such line, or names a relative path.
    return home() + "/Desktop";
}

bool makeNativeFolders(const QByteArray& nativeFolder)
{
    struct stat st
    {
    };
    // An existing path answers at once: true only for a folder, so a file of that name fails.
    if (::stat(nativeFolder.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const qsizetype slash = nativeFolder.lastIndexOf('/');
    // Parents are made first by recursion, which stops at the root (slash 0); a trailing slash
    // makes the first step retry the same path without it.
    if (slash > 0 && !makeNativeFolders(nativeFolder.left(slash)))
        return false;
    // EEXIST covers a folder made by something else between the stat and the mkdir.
    return ::mkdir(nativeFolder.constData(), 0755) == 0 || errno == EEXIST;
}

bool isNativeFile(const QByteArray& nativePath)
{
    struct stat st
    {
    };
    // stat follows links, so a link to a regular file counts.
    return ::stat(nativePath.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool markExecutable(const QByteArray& nativePath)
{
    struct stat st
    {
    };
    if (::stat(nativePath.constData(), &st) != 0)
        return false;
    // Execute bits are added only where the matching read bit is set, so 0644 becomes 0755 and
    // 0600 becomes 0700; the special bits are kept.
    mode_t mode = st.st_mode & 07777;
    if (mode & S_IRUSR)
        mode |= S_IXUSR;
    if (mode & S_IRGRP)
        mode |= S_IXGRP;
    if (mode & S_IROTH)
        mode |= S_IXOTH;
    // chmod follows a link to its target, whose mode stat read.
    return ::chmod(nativePath.constData(), mode) == 0;
}

} // namespace quorix::platform
