#!/bin/sh
# Shows that scripts/check-layers.sh catches what it is meant to catch: it runs the check on
# a small generated source tree, first with files that keep the rules (the check must pass),
# then with files that break them one way each (the check must fail and name each of them at
# its line, and no other file). Prints the check's report of the broken tree.
set -eu
cd "$(dirname "$0")/.."
check=$PWD/scripts/check-layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
src=$tree/src

put() { # put FILE LINE...: writes the lines to $src/FILE
    mkdir -p "$(dirname "$src/$1")"
    file=$1
    shift
    printf '%s\n' "$@" >"$src/$file"
}

# Files that keep the rules.
put base/Good.h '#pragma once' '#include <QString>' '#include <optional>' '#include <vector>'
put listing/Good.cpp '#include "listing/Good.h"' '#include "base/Good.h"' '#include <thread>' \
    '// errno, xcb_connect(), QFile and ::open( in a comment do not count' \
    'const char* text = "EEXIST QFile stderr";'
put listing/Good.h '#pragma once' '#include <QMimeDatabase>'
put platform/Native.cpp '#include <unistd.h>' '#include <cerrno>' '#include <filesystem>' \
    '#include <QFile>' 'int f() { return errno == EEXIST ? ::close(0) : 0; }'
put platform/ui/Keys.cpp '#include <QtGui/qguiapplication_platform.h>' 'void q() { xcb_flush(0); }'
put navigation/ui/View.cpp '#include "navigation/ui/View.h"' '#include "platform/ui/Keys.h"' \
    '#include "app/ui/TForm1.h"' '#include <QWidget>' '#include <QtWidgets/QTreeView>' \
    '#include <algorithm>' 'QString n = QFile::decodeName(QByteArray()); // ui code may name Qt file classes'
put navigation/ui/View.h '#pragma once'
put app/ui/TForm1.h '#pragma once'

if ! out=$("$check" "$src" 2>&1); then
    echo "check-layers selftest: the check fails on a tree that keeps the rules:" >&2
    echo "$out" >&2
    exit 1
fi

# Files that break the rules: each is expected to be named at the line given.
expected='
navigation/ui/Unistd.cpp:2
navigation/ui/X11.cpp:1
navigation/ui/Native.cpp:1
navigation/ui/Errno.cpp:2
navigation/ui/Xcb.cpp:1
fileops/ui/Rename.cpp:2
listing/Filesystem.cpp:1
listing/Cstdio.h:2
settings/Stored.cpp:2
commands/Paths.cpp:1
commands/Cerrno.cpp:1
app/Env.cpp:1
find/ui/Find.cpp:1
commands/ui/Start.cpp:1
commands/ui/Start.cpp:2
'
put navigation/ui/Unistd.cpp '#include <QWidget>' '#include <unistd.h>'
put navigation/ui/X11.cpp '#include <X11/Xlib.h>'
put navigation/ui/Native.cpp '#include <qpa/qplatformnativeinterface.h>'
put navigation/ui/Errno.cpp '#include "platform/FileSystem.h"' 'bool taken(int e) { return e == EEXIST; }'
put navigation/ui/Xcb.cpp 'void* c = xcb_connect(nullptr, nullptr);'
put fileops/ui/Rename.cpp 'int f()' '{ return errno; }'
put listing/Filesystem.cpp '#include <filesystem>'
put listing/Cstdio.h '#pragma once' '#include <cstdio>'
put settings/Stored.cpp '#include <QString>' 'void f() { QFile file(QString()); }'
put commands/Paths.cpp '#include <QStandardPaths>'
put commands/Cerrno.cpp '#include <cerrno>'
put app/Env.cpp 'const char* home = std::getenv("HOME");'
put find/ui/Find.cpp '#include "fileops/ui/Rename.h"'
put commands/ui/Start.cpp '#include <QProcess>' 'void f() { QProcess::startDetached(QString()); }'

if out=$("$check" "$src" 2>&1); then
    echo "check-layers selftest: the check passes a tree that breaks the rules:" >&2
    echo "$out" >&2
    exit 1
fi
echo "$out" | sed "s|$src/||"
status=0
for where in $expected; do
    if ! echo "$out" | grep -q "^\(src/\|$src/\)*$where: "; then
        echo "check-layers selftest: $where is not reported" >&2
        status=1
    fi
done
named=$(echo "$out" | sed -n "s|^$src/\([^:]*\):\([0-9]*\):.*|\1:\2|p" | sort -u)
for where in $named; do
    case "$expected" in
    *"$where"*) ;;
    *)
        echo "check-layers selftest: $where is reported but keeps the rules" >&2
        status=1
        ;;
    esac
done
[ $status = 0 ] && echo "check-layers selftest: ok"
exit $status
