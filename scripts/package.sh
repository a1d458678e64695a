#!/usr/bin/env bash
# scripts/package.sh PUBLIC_KEY [OUTDIR]
#
# Builds the program and lays out its folder as a user receives it, in
# OUTDIR (default dist/) as tarvik-<release>/ (see scripts/lay-release.sh:
# the programs, "update.pub", the menu entry, the icons and install.sh).
# The same folder is packed as tarvik-<release>.tar.gz for first installs;
# `tarvik-release pack` turns it into a signed update (see the README).
set -euo pipefail
if (($# < 1 || $# > 2)); then
  echo "usage: scripts/package.sh PUBLIC_KEY [OUTDIR]" >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/.." && pwd)
public_key=$1
out=${2:-$root/dist}
build=$root/build

cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tarvik updater tarvik-fetch tarvik-skinc tarvik-gifdump tarvik_icons

release=$(sed -n 's/^project(Tarvik VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
folder=$out/tarvik-$release
"$root/scripts/lay-release.sh" "$build" "$public_key" "$folder"
tar -C "$out" -czf "$out/tarvik-$release.tar.gz" "tarvik-$release"
echo "$folder"
echo "$out/tarvik-$release.tar.gz"
