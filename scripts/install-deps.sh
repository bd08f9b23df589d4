#!/bin/sh
# Installs the Debian 12 packages Quorix needs to build, test and run.
# trash-cli is a desktop trash client the tests read the trash back with;
# desktop-file-utils checks the launcher files the program writes.
# qt6-translations-l10n holds Qt's own Japanese texts (file dialogs, context menus).
# fuse3 and libfuse3-dev build and mount the slow folder of the tests (a FUSE file system
# that hangs like a network share; tests/support/SlowFolder.h).
# Safe to run again: when every package is present it installs nothing.
# With arguments it installs those packages instead: the targets that need more (make fuzz:
# clang; make check-format: clang-format) and scripts/install-dev-tools.sh pass their own.
set -eu

PACKAGES="
build-essential
cmake
pkg-config
ccache
qt6-base-dev
qt6-base-dev-tools
qt6-qpa-plugins
qt6-translations-l10n
libgl-dev
fonts-ipafont-gothic
adwaita-icon-theme
hicolor-icon-theme
shared-mime-info
xdg-utils
trash-cli
desktop-file-utils
fuse3
libfuse3-dev
"

[ $# -gt 0 ] && PACKAGES="$*"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    SUDO=sudo
else
    SUDO=
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
