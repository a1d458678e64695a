#!/usr/bin/env bash
# install.sh [--uninstall]
#
# Installs this release of Project Tarvik for the user who runs it, without
# root: the program's files go to ${XDG_DATA_HOME:-~/.local/share}/tarvik/
# (a folder the user can write, so that updates keep working in place), the
# menu entry to .../applications/tarvik.desktop and the icons to
# .../icons/hicolor/. Run again, it updates the program's files. It copies
# and removes only the files that program-files.txt names, so the user's
# projects, settings and backups beside the program are never touched.
# --uninstall removes the program, the menu entry and the icons, and says
# where the user's files stay.
set -euo pipefail

release=$(cd "$(dirname "$0")" && pwd)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
target=$data_home/tarvik
entry=$data_home/applications/tarvik.desktop
manifest=program-files.txt

fail() { echo "install.sh: $*" >&2; exit 1; }

case "${1:-}" in
  "") action=install ;;
  --uninstall) action=uninstall ;;
  *) echo "usage: install.sh [--uninstall]" >&2; exit 2 ;;
esac
(($# <= 1)) || { echo "usage: install.sh [--uninstall]" >&2; exit 2; }
[[ $data_home == /* ]] || fail "XDG_DATA_HOME must be an absolute path, not \"$data_home\"."
[[ $data_home != *[[:cntrl:]]* ]] || fail "XDG_DATA_HOME holds a control character; a menu entry cannot name it."

# The menu entry's string values escape the backslash; Exec also quotes an
# argument that holds a character the launcher would read otherwise, and
# doubles "%", which would start a field code.
entry_string() { printf '%s' "${1//\\/\\\\}"; }
entry_command() {
  local argument=$1
  if [[ $argument == *[[:space:]\"\'\\\<\>~\|\&\;\$\*\?\#\(\)\`]* ]]; then
    argument=${argument//\\/\\\\}
    argument=${argument//\"/\\\"}
    argument=${argument//\`/\\\`}
    argument=${argument//\$/\\\$}
    argument="\"$argument\""
  fi
  entry_string "${argument//%/%%}"
}

refresh_caches() {
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data_home/applications" 2>/dev/null || true
  fi
  if command -v gtk-update-icon-cache >/dev/null && [[ -d $data_home/icons/hicolor ]]; then
    gtk-update-icon-cache -q -t -f "$data_home/icons/hicolor" 2>/dev/null || true
  fi
}

# Where a file of the release goes: the icons into the user's icon theme,
# everything else into the program's folder.
destination() {
  case "$1" in
    icons/*) printf '%s\n' "$data_home/$1" ;;
    *) printf '%s\n' "$target/$1" ;;
  esac
}

install_release() {
  [[ -f $release/$manifest ]] || fail "\"$release\" is not a release folder: it has no $manifest."
  [[ -x $release/tarvik ]] || fail "\"$release/tarvik\" is missing."
  mkdir -p "$target"
  local file to
  while IFS= read -r file; do
    [[ -n $file ]] || continue
    [[ $file != /* && $file != *..* ]] || fail "$manifest names \"$file\", outside the release."
    to=$(destination "$file")
    [[ $release/$file -ef $to ]] && continue
    mkdir -p "$(dirname "$to")"
    # A new name renamed over the old one: a running program keeps the file
    # it started from, and a stopped copy never leaves half a file behind.
    cp -p "$release/$file" "$to.installing"
    mv -f "$to.installing" "$to"
  done < "$release/$manifest"

  mkdir -p "$(dirname "$entry")"
  local program=$target/tarvik
  local icon=$data_home/icons/hicolor/scalable/apps/tarvik.svg
  sed -e "s|^Exec=.*|Exec=$(entry_command "$program" | sed 's/[&|\\]/\\&/g')|" \
      -e "s|^TryExec=.*|TryExec=$(entry_string "$program" | sed 's/[&|\\]/\\&/g')|" \
      -e "s|^Icon=.*|Icon=$(entry_string "$icon" | sed 's/[&|\\]/\\&/g')|" \
      "$release/tarvik.desktop" > "$entry.installing"
  mv -f "$entry.installing" "$entry"
  refresh_caches
  echo "Project Tarvik is installed in $target."
  echo "Start it from your application menu, or run $program."
}

uninstall_release() {
  [[ -f $target/$manifest ]] || fail "Project Tarvik is not installed in $target."
  local file
  mapfile -t files < "$target/$manifest"
  for file in "${files[@]}"; do
    [[ -n $file && $file != /* && $file != *..* ]] || continue
    rm -f "$(destination "$file")"
  done
  rm -f "$entry"
  # Folders the program's files emptied go too; a folder that still holds
  # something is the user's.
  for file in "${files[@]}"; do
    [[ $file == */* && $file != /* && $file != *..* ]] || continue
    local folder
    folder=$(dirname "$(destination "$file")")
    while [[ $folder != "$target" && $folder != "$data_home/icons/hicolor" && $folder != "$data_home" ]] &&
          rmdir "$folder" 2>/dev/null; do
      folder=$(dirname "$folder")
    done
  done
  refresh_caches
  echo "Project Tarvik is uninstalled."
  if rmdir "$target" 2>/dev/null; then
    echo "No files of yours were left in $target."
  else
    echo "Your files (projects, plans, settings and backups) are kept in $target."
  fi
}

"${action}_release"
