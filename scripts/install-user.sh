#!/bin/sh
# Installs Quorix for the current user, without root, or removes it again.
#
#   scripts/install-user.sh install BUILD_DIR
#   scripts/install-user.sh uninstall
#
# Installed (PREFIX defaults to ~/.local):
#   $PREFIX/lib/quorix/quorix        the program; its settings and histories live beside it
#   $PREFIX/lib/quorix/quorix.svg    its icon (the desktop shortcut points at it)
#   $PREFIX/lib/quorix/README.md     the documentation the help menu's home page opens
#   $PREFIX/bin/quorix               a link to the program, for the command line
#   $XDG_DATA_HOME/applications/quorix.desktop                 applications-menu entry
#   $XDG_DATA_HOME/icons/hicolor/scalable/apps/quorix.svg      the icon in the icon theme
# The entry is data/quorix.desktop, the one the Debian package installs, with Exec naming
# the installed program (the user's bin folder need not be on PATH); it offers "Open with
# Quorix" for folders, so the desktop database of that folder is brought up to date.
# Uninstalling removes exactly these files and leaves the settings and histories in
# $PREFIX/lib/quorix (the folder goes only when nothing else is left in it).
set -eu

PREFIX="${PREFIX:-$HOME/.local}"
DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}"
LIBDIR="$PREFIX/lib/quorix"
BINLINK="$PREFIX/bin/quorix"
ENTRY="$DATA_HOME/applications/quorix.desktop"
ICON="$DATA_HOME/icons/hicolor/scalable/apps/quorix.svg"
SRC="$(cd "$(dirname "$0")/.." && pwd)"

# A path as one argument of a desktop entry's Exec line: in double quotes, with " ` $ \
# escaped, then every backslash doubled for the value, and % written as %%.
exec_quoted() {
    printf '"%s"' "$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')"
}

# A plain string value: backslashes doubled.
value_escaped() {
    printf '%s' "$1" | sed -e 's/\\/\\\\/g'
}

# The desktop database maps folders to the entry; an icon cache exists only where the
# user's icon folder is a theme of its own.
refresh_caches() {
    command -v update-desktop-database >/dev/null 2>&1 &&
        [ -d "$DATA_HOME/applications" ] &&
        update-desktop-database -q "$DATA_HOME/applications" 2>/dev/null || true
    command -v gtk-update-icon-cache >/dev/null 2>&1 &&
        [ -f "$DATA_HOME/icons/hicolor/index.theme" ] &&
        gtk-update-icon-cache -q "$DATA_HOME/icons/hicolor" 2>/dev/null || true
}

install_user() {
    build="$1"
    [ -x "$build/quorix" ] || { echo "no program at $build/quorix: run make build" >&2; exit 1; }
    mkdir -p "$LIBDIR" "$PREFIX/bin" "$(dirname "$ENTRY")" "$(dirname "$ICON")"
    # Replaced through a temporary name, so a running copy keeps its file.
    cp "$build/quorix" "$LIBDIR/.quorix.new"
    chmod 755 "$LIBDIR/.quorix.new"
    mv -f "$LIBDIR/.quorix.new" "$LIBDIR/quorix"
    cp "$SRC/data/quorix.svg" "$LIBDIR/quorix.svg"
    cp "$SRC/README.md" "$LIBDIR/README.md"
    cp "$SRC/data/quorix.svg" "$ICON"
    ln -sfn "$LIBDIR/quorix" "$BINLINK"
    tmp="$ENTRY.new"
    ENTRY_EXEC="Exec=$(exec_quoted "$LIBDIR/quorix") %f" \
        ENTRY_PATH="Path=$(value_escaped "$LIBDIR")" \
        awk '/^Exec=/ { print ENVIRON["ENTRY_EXEC"]; print ENVIRON["ENTRY_PATH"]; next }
             { print }' "$SRC/data/quorix.desktop" >"$tmp"
    mv -f "$tmp" "$ENTRY"
    refresh_caches
    echo "Installed $LIBDIR/quorix; command: $BINLINK"
    case ":$PATH:" in
    *":$PREFIX/bin:"*) ;;
    *) echo "Note: $PREFIX/bin is not on your PATH." ;;
    esac
}

uninstall_user() {
    rm -f "$LIBDIR/quorix" "$LIBDIR/quorix.svg" "$LIBDIR/README.md" "$ENTRY" "$ICON"
    # The command link only when it is ours.
    if [ -L "$BINLINK" ] && [ "$(readlink "$BINLINK")" = "$LIBDIR/quorix" ]; then
        rm -f "$BINLINK"
    fi
    rmdir "$LIBDIR" 2>/dev/null || true
    refresh_caches
    if [ -d "$LIBDIR" ]; then
        echo "Removed Quorix; settings and histories kept in $LIBDIR"
    else
        echo "Removed Quorix"
    fi
}

case "${1:-}" in
install) install_user "${2:-build}" ;;
uninstall) uninstall_user ;;
*)
    echo "usage: $0 install BUILD_DIR | uninstall" >&2
    exit 2
    ;;
esac
