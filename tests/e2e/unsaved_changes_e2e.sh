#!/usr/bin/env bash
# End to end: unsaved changes are never lost. With the real program on a
# private X server under openbox:
#   tick a task, Alt+F4, Enter (Save): the file holds the tick;
#   tick, Ctrl+Z, Ctrl+S: the file is byte for byte what it was;
#   tick, wait 3 s, kill -9, start again, Enter (Restore), Ctrl+S: the file
#   holds the tick.
#
# Usage: unsaved_changes_e2e.sh <tarvik binary>
set -euo pipefail

binary=$1
source "$(dirname "$0")/session.sh"

cp "$binary" "$work/tarvik"
printf 'Work\r\n' > "$work/categories.dat"
original=$'Header^Site^Work^1/1/2008^2/1/2008^\r\n^False^,^Write copy^,^^,^^,^^\r\nEndProject\r\n'
ticked=${original/False/True}
printf '%s' "$original" > "$work/projects.dat"

start_display
start_window_manager

window=""
start() {
  start_program env LC_ALL=C "$work/tarvik"
  window=$(wait_for_window "$1")
  sleep 0.5
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
keys() { xdotool windowactivate --sync "$window" key --clearmodifiers "$@"; sleep 0.5; }
# A question holds the focus while it shows: the key goes to it.
answer() {
  timeout 20 xdotool search --sync --onlyvisible --name '^Information$' > /dev/null || fail "no question showed"
  sleep 0.3
  xdotool key --clearmodifiers "$1"
  sleep 0.5
}
# The project "Site" in the tree, then the check box of its first task
# (window coordinates, as in save_changes_e2e.sh).
tick() {
  click 64 270
  click 226 252
}
until_file() {
  for _ in $(seq 50); do
    cmp -s <(printf '%s' "$1") "$work/projects.dat" && return 0
    sleep 0.1
  done
  fail "$2: projects.dat holds $(od -c "$work/projects.dat" | head -4)"
}
until_ended() {
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2> /dev/null || { app_pid=""; return 0; }
    sleep 0.1
  done
  fail "$1"
}

start '^Project Tarvik$'
tick
xdotool search --sync --onlyvisible --name '^\*Project Tarvik$' > /dev/null || fail "no unsaved mark after a tick"
keys alt+F4
answer Return
until_ended "Alt+F4 and Save did not close the window"
until_file "$ticked" "Alt+F4, Enter"

printf '%s' "$original" > "$work/projects.dat"
start '^Project Tarvik$'
tick
keys ctrl+z
keys ctrl+s
until_file "$original" "tick, Ctrl+Z, Ctrl+S"

tick
sleep 3
kill -9 "$app_pid"
wait "$app_pid" 2> /dev/null || true
app_pid=""
ls "$work/.tarvik-recovery"/*/changes > /dev/null 2>&1 || fail "no recovery copy 3 s after the edit"
start '^Project Tarvik$'
answer Return
keys ctrl+s
until_file "$ticked" "kill -9, start, Enter, Ctrl+S"
[[ ! -e $work/.tarvik-recovery ]] || fail "the recovery folder stayed after the restore and save: $(ls -R "$work/.tarvik-recovery")"
echo "PASS"
