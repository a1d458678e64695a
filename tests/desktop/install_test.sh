#!/usr/bin/env bash
# install_test.sh BUILD: lays out a release from BUILD, installs it for a
# user whose data folder has a space in its name, installs it again over a
# copy that holds the user's files, and uninstalls it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "a key" > "$work/update.pub"
release=$work/tarvik-release
"$root/scripts/lay-release.sh" "$build" "$work/update.pub" "$release" >/dev/null
grep -qx 'install.sh' "$release/program-files.txt" || fail "program-files.txt does not name install.sh"
grep -qx 'icons/hicolor/256x256/apps/tarvik.png' "$release/program-files.txt" || fail "the icons are not listed"
desktop-file-validate "$release/tarvik.desktop" || fail "the release's menu entry is not valid"

export HOME=$work/home XDG_DATA_HOME="$work/my data"
target="$XDG_DATA_HOME/tarvik"
entry="$XDG_DATA_HOME/applications/tarvik.desktop"
"$release/install.sh" > "$work/out" || fail "install.sh failed: $(cat "$work/out")"
[[ -x $target/tarvik && -x $target/Updater.exe && -f $target/update.pub ]] || fail "the program was not copied"
for size in 16 22 24 32 48 64 128 256; do
  [[ -f $XDG_DATA_HOME/icons/hicolor/${size}x${size}/apps/tarvik.png ]] || fail "no ${size}px icon"
done
[[ -f $XDG_DATA_HOME/icons/hicolor/scalable/apps/tarvik.svg ]] || fail "no scalable icon"
desktop-file-validate "$entry" || fail "the installed menu entry is not valid"
grep -qxF "Exec=\"$target/tarvik\"" "$entry" || fail "Exec is not the quoted absolute path: $(grep Exec= "$entry")"
grep -qxF "TryExec=$target/tarvik" "$entry" || fail "TryExec is not absolute"
grep -qxF "Icon=$XDG_DATA_HOME/icons/hicolor/scalable/apps/tarvik.svg" "$entry" || fail "Icon is not absolute"

# The user's files beside the program survive an update and an uninstall,
# also where the release folder holds data files of its own (it was run).
printf 'Marketing\r\n' > "$target/categories.dat"
mkdir -p "$target/backups/2026-12-01_10-00-00"
echo kept > "$target/backups/2026-12-01_10-00-00/Hours.dat"
printf 'Other\r\n' > "$release/categories.dat"
echo "a new key" > "$release/update.pub"
"$release/install.sh" > /dev/null || fail "installing again failed"
grep -qx 'a new key' "$target/update.pub" || fail "the program's files were not updated"
[[ $(cat "$target/categories.dat") == $'Marketing\r' ]] || fail "the user's data file was changed"

"$target/install.sh" --uninstall > "$work/out" || fail "uninstall failed"
grep -qF "$target" "$work/out" || fail "uninstall does not say where the user's files are: $(cat "$work/out")"
[[ ! -e $target/tarvik && ! -e $target/install.sh && ! -e $target/program-files.txt ]] || fail "program files left"
[[ ! -e $entry ]] || fail "the menu entry is left"
[[ ! -e $XDG_DATA_HOME/icons/hicolor/48x48/apps/tarvik.png ]] || fail "an icon is left"
[[ -f $target/categories.dat && -f $target/backups/2026-12-01_10-00-00/Hours.dat ]] || fail "the user's files were removed"
if "$release/install.sh" --uninstall > /dev/null 2>&1; then fail "a second uninstall reported success"; fi
echo "install, update and uninstall passed"
