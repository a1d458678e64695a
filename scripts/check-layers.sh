#!/usr/bin/env bash
# Fails when a file includes a header from a floor above its own. Prints
# every offending line as file:line: include, and exits 1; 0 when every
# include goes down or sideways within a floor.
#
# Checked: src/ (each folder is a floor) and fuzz/ (the harnesses link only
# the Qt-free cores). tools/, tests/ and bench/ may use any floor, so they
# are not checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The floors, lowest first. After the colon: the floors right below that one
# may include; it reaches whatever those reach as well. "qt" marks the floors
# that may include Qt's headers. A file's floor is the longest listed folder
# its path starts with, so update/install is update's; a folder that is not
# listed is an error, so that a new folder takes its place here first.
floors='
platform         :
model            : platform
net              : platform
skin             : platform
gif              : platform
shell            : platform
find             : model
reminders        : model
exchange         : model
workspace        : model
update           : net model
skin/stored      : skin
skin/qt      qt  : skin
gif/qt       qt  : gif
reminders/qt qt  : reminders
controls     qt  : skin/qt net
ui           qt  : controls gif/qt skin/stored reminders/qt workspace find exchange update shell
app          qt  : ui
fuzz             : workspace exchange find update skin gif
'

mapfile -t files < <(find src fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

awk -v floors="$floors" '
function floor_of(path,    best, f) {
  best = ""
  for (f in below)
    if ((path == f || index(path, f "/") == 1) && length(f) > length(best)) best = f
  return best
}
function reach(f, g,    n, i, parts) {
  if ((f, g) in reaches) return
  reaches[f, g] = 1
  n = split(below[g], parts, " ")
  for (i = 1; i <= n; i++) reach(f, parts[i])
}
BEGIN {
  n = split(floors, rows, "\n")
  for (i = 1; i <= n; i++) {
    if (rows[i] !~ /:/) continue
    split(rows[i], halves, ":")
    m = split(halves[1], head, " ")
    below[head[1]] = halves[2]
    if (m > 1 && head[2] == "qt") qt[head[1]] = 1
  }
  for (f in below) reach(f, f)
  failed = 0
}
FNR == 1 {
  path = FILENAME
  sub(/^src\//, "", path)
  own = floor_of(path)
  if (own == "") {
    print FILENAME ": folder is on no floor: add it to scripts/check-layers.sh"
    failed = 1
    nextfile
  }
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  if ($0 ~ /<Q[A-Za-z]/ && !(own in qt)) {
    print FILENAME ":" FNR ": " $0 "   (" own " is Qt-free)"
    failed = 1
  }
  next
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  header = $0
  sub(/^[^"]*"/, "", header)
  sub(/".*$/, "", header)
  if (header !~ /\//) next
  target = floor_of(header)
  if (target == "" || (own, target) in reaches) next
  print FILENAME ":" FNR ": " $0 "   (" own " may not include " target ")"
  failed = 1
}
END { exit failed }
' "${files[@]}"
