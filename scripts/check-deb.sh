#!/bin/sh
# Checks the package that `make deb` built, with Debian's own tools:
#   scripts/check-deb.sh BUILD_DEB_DIR
# lintian reports no error (E:), desktop-file-validate and appstreamcli accept the desktop
# entry and the metainfo as installed, and the package holds the expected files and
# depends on what the program needs at run time.
set -eu

dir="${1:-build-deb}"
deb=$(ls "$dir"/quorix_*.deb)
changes=$(ls "$dir"/quorix_*.changes)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
failed=0
fail() {
    echo "check-deb: $*" >&2
    failed=1
}

echo "lintian $changes"
lintian --info "$changes" >"$unpacked/lintian.txt" 2>&1 || true
cat "$unpacked/lintian.txt"
grep -q '^E:' "$unpacked/lintian.txt" && fail "lintian reports errors"

dpkg-deb -x "$deb" "$unpacked/root"
desktop-file-validate "$unpacked/root/usr/share/applications/quorix.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked/root/usr/share/metainfo/org.quorix.Quorix.metainfo.xml" ||
    fail "appstreamcli validate"

# Folders open with Quorix: the entry takes one folder as its argument.
entry="$unpacked/root/usr/share/applications/quorix.desktop"
grep -qx 'Exec=quorix %f' "$entry" || fail "desktop entry: Exec=quorix %f"
grep -qx 'MimeType=inode/directory;' "$entry" || fail "desktop entry: MimeType=inode/directory;"
grep -q '^Name\[ja\]=' "$entry" || fail "desktop entry: Name[ja]"

dpkg-deb -c "$deb" | awk '{ print $NF }' >"$unpacked/files.txt"
for f in ./usr/bin/quorix \
    ./usr/share/applications/quorix.desktop \
    ./usr/share/icons/hicolor/scalable/apps/quorix.svg \
    ./usr/share/metainfo/org.quorix.Quorix.metainfo.xml \
    ./usr/share/man/man1/quorix.1.gz \
    ./usr/share/doc/quorix/copyright \
    ./usr/share/doc/quorix/README.md; do
    grep -qx "$f" "$unpacked/files.txt" || fail "missing in the package: $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6network6 fonts-ipafont-gothic shared-mime-info \
    hicolor-icon-theme xdg-utils qt6-qpa-plugins; do
    echo "$depends" | grep -q "\\b$p\\b" || fail "Depends lacks $p"
done

[ "$failed" = 0 ] && echo "check-deb: $deb is fine"
exit "$failed"
