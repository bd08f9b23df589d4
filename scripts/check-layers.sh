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
# - only platform includes system headers (<unistd.h>, <sys/...>): it is the one place that
#   touches POSIX;
# - core code includes no ui/ header and no Qt header outside Qt Core (quorix_core links
#   Qt Core only);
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
*/ui/*	app/ui/TForm1.h	each area keeps its part of the main window (TForm1*.cpp handlers, dialogs that read its fields) in its own ui/ folder
'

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
    awk -v src="$SRC" -v exceptions="$EXCEPTIONS" -v corelist="$core_list" '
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
        if (ui) next
        if (name ~ /^Q/) {
            module = name; sub(/\/.*/, "", module)
            if (name ~ /\// ? module != "QtCore" : !(name in QTCORE))
                fail("core code uses Qt Core only")
        } else if (name ~ /\.h$/ && area != "platform")
            fail("system headers belong in src/platform")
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

exit $status
