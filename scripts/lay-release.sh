#!/usr/bin/env bash
# scripts/lay-release.sh BUILD PUBLIC_KEY FOLDER
#
# Lays out FOLDER as a user receives the program, from a built BUILD folder:
# the program, "Updater.exe" and the tools, PUBLIC_KEY as "update.pub", the
# menu entry "tarvik.desktop", the icons in the hicolor theme's sizes,
# "install.sh", and "program-files.txt" naming every one of these files, the
# only files install.sh ever copies or removes.
set -euo pipefail
if (($# != 3)); then
  echo "usage: scripts/lay-release.sh BUILD PUBLIC_KEY FOLDER" >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
public_key=$2
folder=$3

programs=(tarvik Updater.exe tarvik-fetch tarvik-skinc tarvik-gifdump)
rm -rf "$folder"
mkdir -p "$folder"
for program in "${programs[@]}"; do
  install -m 0755 "$build/bin/$program" "$folder/$program"
  strip --strip-unneeded "$folder/$program"
done
install -m 0644 "$public_key" "$folder/update.pub"
install -m 0644 "$root/desktop/tarvik.desktop" "$folder/tarvik.desktop"
install -m 0755 "$root/desktop/install.sh" "$folder/install.sh"
cp -R "$build/bin/icons" "$folder/icons"
(cd "$folder" && find . -type f ! -name program-files.txt -printf '%P\n' | sort && echo program-files.txt) \
  > "$folder/program-files.txt"
