#!/bin/sh
# Checks the include rules between the source folders (docs/architecture.md).
# Usage: scripts/check-layers.sh [source folder, default src]
# Prints one line per broken rule ("file:line: include: reason") and fails when there is one.
#
# Core folders, bottom up; a core folder includes only itself and folders below it:
#   base < platform < settings < listing < navigation < find, fileops, fileinfo, viewer,
#   commands (side by side: none includes another) < app
# - src/ui holds the window parts every window shares (the disk wait, ...): it builds on Qt
#   and the core folders only, includes no area's ui/, and every ui/ folder may include it;
# - base includes nothing of the project but itself;
# - only src/platform (its ui/ folder included) talks to the operating system and the
#   window system: outside it, every <...> include names a Qt header or one of the C++
#   standard headers of STD_HEADERS below, which touch neither the file system nor the
#   system's own interfaces. POSIX, Linux and X11 headers (with or without ".h"), the file
#   and stream headers (<filesystem>, <fstream>, <cstdio>, ...), <cerrno> and Qt's native
#   interfaces (qpa/, *_platform.h, private headers) belong in src/platform. The names of
#   such interfaces (errno and its codes, xcb_ and Xlib calls, ::open(), getenv(), ...)
#   are not used outside it either, even when a platform header brings them in;
# - core code includes no ui/ header and no Qt header outside Qt Core (quorix_core links
#   Qt Core only), and it names no Qt file class (QFile, QFileInfo, QDir, QSaveFile,
#   QStandardPaths, QStorageInfo, ...): it reads and writes files only through the
#   platform layer (platform::readWholeFile, the checked writer platform::writeFileSafely);
# - a ui/ folder may include every core folder, its own area's ui/, the ui/ of the areas
#   below its own, and the main window's headers (the exceptions below); app/ui builds every
#   window and may include every ui/ folder;
# - src/main.cpp is the program and may include anything.
set -eu
cd "$(dirname "$0")/.."
SRC=${1:-src}

# The only includes of a ui/ folder from a higher area. Pattern of the including file,
# the header, and why.
EXCEPTIONS='
*/ui/*	app/ui/TForm1.h	each area keeps its handlers of the main window (TForm1*.cpp, and the list selection helpers of navigation) in its own ui/ folder
'

# The C++ standard headers code outside src/platform may include: containers, algorithms,
# memory, text and numbers, and the standard's portable threads, locks and clocks (they work
# alike on every system Quorix runs on). Not here, so only src/platform includes them: the
# file system and streams (<filesystem>, <fstream>, <iostream>, <cstdio>, ...), <cerrno>,
# <csignal>, <cstdlib> (getenv, system, exit), <ctime> and <clocale> (the system's time zone
# and locale), <random> (random_device reads the system) and <future> (std::async).
STD_HEADERS='algorithm any array atomic barrier bit bitset cassert cctype cfloat charconv
chrono cinttypes climits cmath compare complex concepts condition_variable cstddef cstdint
cstring deque exception functional initializer_list iterator latch limits list map memory
memory_resource mutex new numbers numeric optional queue ranges ratio semaphore set
shared_mutex source_location span stack stdexcept stop_token string string_view thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility variant vector
version'

# Qt headers no code outside src/platform includes: the native interfaces to the window
# system and Qt's private headers.
NATIVE_QT='(^|/)(qpa|private)/|_platform[.]h$|_p[.]h$|[Nn]ative[Ii]nterface|^QX11Info|^QtPlatformHeaders|^Qt(Fb|Kms|Input|DeviceDiscovery)Support'

# Qt Core's headers, to tell them from Qt Gui and Widgets ones.
qt_core=
for q in qmake6 qmake; do
    if command -v "$q" >/dev/null 2>&1; then
        qt_core="$("$q" -query QT_INSTALL_HEADERS 2>/dev/null)/QtCore"
        [ -d "$qt_core" ] && break
    fi
done
if [ ! -d "$qt_core" ]; then
    qt_core=$(ls -d /usr/include/*/qt6/QtCore /usr/include/qt6/QtCore 2>/dev/null | head -n 1)
fi
if [ ! -d "$qt_core" ]; then
    echo "check-layers: Qt Core headers not found (run make deps first)" >&2
    exit 2
fi
core_list=$(mktemp)
trap 'rm -f "$core_list"' EXIT
ls "$qt_core" >"$core_list"

status=0
find "$SRC" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort |
    xargs grep -Hn '^[[:space:]]*#[[:space:]]*include' |
    awk -v src="$SRC" -v exceptions="$EXCEPTIONS" -v corelist="$core_list" -v std="$STD_HEADERS" \
        -v nativeqt="$NATIVE_QT" '
function rank(area) { return (area in RANK) ? RANK[area] : -1 }
function fail(msg) { print file ":" line ": " inc ": " msg; bad++ }
function excepted(f, h,   i) {
    for (i = 1; i <= nexc; i++)
        if (glob(f, EXF[i]) && h == EXH[i])
            return 1
    return 0
}
# Shell-style match with * only.
function glob(s, p) {
    gsub(/[.]/, "[.]", p); gsub(/[*]/, ".*", p)
    return s ~ ("^" p "$")
}
BEGIN {
    RANK["base"] = 0; RANK["platform"] = 1; RANK["settings"] = 2; RANK["listing"] = 3
    RANK["navigation"] = 4
    RANK["find"] = 5; RANK["fileops"] = 5; RANK["fileinfo"] = 5; RANK["viewer"] = 5
    RANK["commands"] = 5
    RANK["app"] = 6
    RANK["ui"] = 7
    while ((getline h < corelist) > 0) QTCORE[h] = 1
    m = split(std, S, /[ \n]+/)
    for (i = 1; i <= m; i++) if (S[i] != "") STD[S[i]] = 1
    nexc = 0
    m = split(exceptions, L, "\n")
    for (i = 1; i <= m; i++) {
        if (split(L[i], F, "\t") < 3) continue
        nexc++; EXF[nexc] = F[1]; EXH[nexc] = F[2]
    }
    bad = 0
}
{
    # file:line:#include ...
    p = index($0, ":"); file = substr($0, 1, p - 1); rest = substr($0, p + 1)
    p = index(rest, ":"); line = substr(rest, 1, p - 1); text = substr(rest, p + 1)
    if (!match(text, /[<"][^>"]*[>"]/)) next
    inc = substr(text, RSTART, RLENGTH)
    name = substr(inc, 2, RLENGTH - 2)
    rel = substr(file, length(src) + 2)          # area/.../File.cpp
    area = rel; sub(/\/.*/, "", area)
    if (rel !~ /\//) next                        # src/main.cpp: the program
    ui = (rel ~ /\/ui\// || area == "ui")
    if (rank(area) < 0) { fail("unknown folder " area " (add it to scripts/check-layers.sh)"); next }

    if (substr(inc, 1, 1) == "<") {
        if (area != "platform" && name ~ nativeqt) {
            fail("Qt native and private interfaces belong in src/platform")
            next
        }
        if (name ~ /^Q/) {
            if (ui) next
            module = name; sub(/\/.*/, "", module)
            if (name ~ /\// ? module != "QtCore" : !(name in QTCORE))
                fail("core code uses Qt Core only")
        } else if (area != "platform" && !(name in STD))
            fail("system, file and stream headers belong in src/platform (STD_HEADERS lists the others)")
        next
    }
    if (name ~ /\.moc$/ || name ~ /^moc_/) next
    iarea = name; sub(/\/.*/, "", iarea)
    iui = (name ~ /\/ui\// || iarea == "ui")
    if (rank(iarea) < 0) { fail("project headers are named from src/ (area/File.h)"); next }

    if (!ui) {
        if (iui) { fail("core code includes no ui/ header"); next }
        if (iarea == area) next
        if (area == "base") { fail("base includes nothing of the project"); next }
        if (rank(iarea) >= rank(area))
            fail(area " may not include " iarea " (not below it)")
        next
    }
    if (!iui || iarea == area || iarea == "ui" || area == "app") next
    if (area == "ui") { fail("ui/ includes no ui/ of an area (it is below them all)"); next }
    if (rank(iarea) < rank(area)) next
    if (excepted(rel, name)) next
    fail(area "/ui may not include " iarea "/ui (not below it)")
}
END {
    if (bad) {
        print bad " include(s) break the layer rules (docs/architecture.md)"
        exit 1
    }
}' || status=1

# The window never waits for the disk (docs/architecture.md, "Threads"): a ui/ file calls
# the functions that touch the file system only inside the work it gives ui::waitForDisk()
# or a ui::DiskCall, which run it on a worker thread: inside the parentheses that follow
# either name. A name below outside them is reported.
BLOCKING='platform::(enumerate|isDirectory|exists|freeBytes|volumePresent|makeFolder|makeFolderReporting|renameNoReplace|setAttributes|setLastWriteTime)[(]|(^|[^A-Za-z0-9_])(IsDirectory|FreeSpaceText|MakeFolderChain|checkStartFolder|makeStartFolder|readProgramIcon|readProgramIconAt|readFolder|existingFolderSpelling|readViewerText|readEntry|readShownEntry|renameEntry|applyFileInfo|volumeMounted|makeNewFolder|existingFileSpelling|ShellOpen|startProgram|pathFromShownText)[(]|ReadOnlyFile::open|QFileInfo|QStorageInfo|QDirIterator|QDir::exists|QFile::exists|[^A-Za-z]stat[(]'

# Call sites still waiting to be moved into a worker: file, name, and why it is still here.
# Remove a line when its call has moved.
WAITING='
src/settings/ui/TForm1Settings.cpp	platform::volumePresent	not moved yet
'

find "$SRC" -path '*/ui/*' -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort |
    xargs awk -v blocking="$BLOCKING" -v waiting="$WAITING" -v whole="$([ "$SRC" = src ] && echo 1)" '
BEGIN {
    m = split(waiting, L, "\n")
    for (i = 1; i <= m; i++)
        if (split(L[i], F, "\t") >= 2)
            ALLOWED[F[1] "\t" F[2]] = 1
    bad = 0
}
FNR == 1 { depth = 0; inWait = 0 }
{
    text = $0
    gsub(/"([^"\\]|\\.)*"/, "\"\"", text)   # string literals
    sub(/\/\/.*/, "", text)                   # line comments
    outside = ""
    n = length(text)
    for (i = 1; i <= n; i++) {
        if (!inWait && (substr(text, i, 11) == "waitForDisk" || substr(text, i, 8) == "DiskCall")) {
            inWait = 1; opened = 0; depth = 0
        }
        c = substr(text, i, 1)
        if (!inWait) { outside = outside c; continue }
        if (c == "(") { depth++; opened = 1 }
        else if (c == ")") { depth--; if (opened && depth == 0) inWait = 0 }
        outside = outside " "
    }
    rest = outside
    while (match(rest, blocking)) {
        call = substr(rest, RSTART, RLENGTH)
        rest = substr(rest, RSTART + RLENGTH)
        sub(/^[^A-Za-z]+/, "", call); sub(/[(]$/, "", call)
        if ((FILENAME "\t" call) in ALLOWED) { USED[FILENAME "\t" call] = 1; continue }
        print FILENAME ":" FNR ": " call ": a ui/ file calls the file system only through ui::waitForDisk()/DiskCall"
        bad++
    }
}
END {
    for (k in ALLOWED)
        if (whole && !(k in USED)) {
            split(k, F, "\t")
            print F[1] ": " F[2] ": no longer called outside a wait: remove it from WAITING"
            bad++
        }
    if (bad) {
        print bad " problem(s) with calls that would make the window wait for the disk (docs/architecture.md, Threads)"
        exit 1
    }
}' || status=1

# The operating system's and the window system's names outside src/platform: errno and its
# codes, X11 and xcb calls, POSIX calls made by their global name, the C library's
# environment, process and stdio calls, and Qt's own ways to start programs and load
# native libraries (QProcess, QLibrary: programs start through platform/Launcher.h, never
# through a shell). And the Qt file classes in core code: core code
# reads and writes files through the platform layer only. String literals and comments do
# not count.
NATIVE_NAMES='(^|[^A-Za-z0-9_])(errno|E(EXIST|NOENT|ACCES|PERM|ISDIR|NOTDIR|NOSPC|IO|ROFS|XDEV|NOTEMPTY|CANCELED|INTR|AGAIN|WOULDBLOCK|BUSY|NAMETOOLONG|LOOP|INVAL|BADF|FBIG|NOMEM|MFILE|NFILE|TXTBSY|DQUOT|NXIO|NODEV|NOSYS|OPNOTSUPP|NOTSUP|MLINK|SRCH|CHILD|PIPE|TIMEDOUT))($|[^A-Za-z0-9_])|(^|[^A-Za-z0-9_])(xcb_[a-z_]+|X(Open|Close|Send|Query|Flush|Sync|Free|Get|Grab|Ungrab|Intern|Change|Default|Root|Create|Destroy|Map|Unmap|Select|Lookup|Keysym|String)[A-Za-z]*[(])|(^|[^A-Za-z0-9_:])::(open|openat|close|read|write|pread|pwrite|stat|fstat|lstat|statx|fstatat|unlink|unlinkat|rename|renameat|renameat2|mkdir|mkdirat|rmdir|opendir|fdopendir|readdir|closedir|access|faccessat|chmod|fchmod|chown|utimensat|getxattr|setxattr|fgetxattr|fsetxattr|fsync|dup|dup2|pipe|fork|execv|execvp|kill|ioctl|poll|flock|lseek|ftruncate|mmap|munmap|getpid|getuid|isatty|sysconf)[(]|(^|[^A-Za-z0-9_:.>])(std::)?(getenv|setenv|unsetenv|system|popen|fopen|freopen|fdopen|printf|fprintf|puts|fputs|fwrite|fflush|exit|_Exit|quick_exit)[(]|(^|[^A-Za-z0-9_])(stdin|stdout|stderr|QProcess|QLibrary)($|[^A-Za-z0-9_])'
CORE_FILE_CLASSES='(^|[^A-Za-z0-9_])Q(File|FileInfo|FileDevice|Dir|DirIterator|SaveFile|TemporaryFile|TemporaryDir|LockFile|StandardPaths|StorageInfo|FileSystemWatcher|Settings|Process|Library|FileSelector)($|[^A-Za-z0-9_])'

find "$SRC" -type f \( -name '*.h' -o -name '*.cpp' \) ! -path "$SRC/platform/*" ! -path "$SRC/main.cpp" |
    LC_ALL=C sort | xargs -r awk -v native="$NATIVE_NAMES" -v fileclasses="$CORE_FILE_CLASSES" '
BEGIN { bad = 0 }
FNR == 1 { inComment = 0; core = (FILENAME !~ /\/ui\//) }
{
    text = $0
    if (inComment) {
        if (!sub(/^.*\*\//, "", text)) next
        inComment = 0
    }
    gsub(/"([^"\\]|\\.)*"/, "\"\"", text)   # string literals
    gsub(/'"'"'([^'"'"'\\]|\\.)*'"'"'/, "0", text) # character literals
    gsub(/\/\*.*\*\//, " ", text)             # block comments within the line
    sub(/\/\/.*/, "", text)                   # line comments
    if (sub(/\/\*.*$/, "", text)) inComment = 1
    if (match(text, native)) {
        name = substr(text, RSTART, RLENGTH)
        gsub(/^[^A-Za-z_:]+|[^A-Za-z0-9_]+$/, "", name)
        print FILENAME ":" FNR ": " name ": only src/platform uses the system'"'"'s own interfaces"
        bad++
    }
    if (core && match(text, fileclasses)) {
        name = substr(text, RSTART, RLENGTH)
        gsub(/^[^A-Za-z_]+|[^A-Za-z0-9_]+$/, "", name)
        print FILENAME ":" FNR ": " name ": core code reads and writes files through src/platform only"
        bad++
    }
}
END {
    if (bad) {
        print bad " use(s) of system interfaces outside src/platform (docs/architecture.md)"
        exit 1
    }
}' || status=1

exit $status
