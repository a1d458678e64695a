#!/usr/bin/env bash
# End to end with the keyboard alone: a new category, a new project with
# typed dates, three tasks (the first with notes), one ticked, one edited,
# one removed, and two hours planned on another day chosen in the calendar;
# then the three files must hold exactly that. The day is fixed with
# faketime, since new tasks start at today's date. The folder starts empty,
# so the projects file is the new one the program names "Projects.dat".
#
# Usage: keyboard_session_e2e.sh <tarvik binary> [folder for a picture per step]
set -euo pipefail

binary=$1
pictures=${2:-}
source "$(dirname "$0")/session.sh"
command -v faketime > /dev/null || fail "faketime is missing (scripts/packages.txt)"

cp "$binary" "$work/tarvik"
start_display
start_window_manager
# faketime's library is preloaded ahead of everything; a program built
# with AddressSanitizer is told not to mind that it comes first.
start_program env LC_ALL=C ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  faketime -m --exclude-monotonic "2026-03-10 09:30:00" "$work/tarvik"
window=$(wait_for_window '^Project Tarvik')
sleep 1

step=0
key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.4
  if [[ -n $pictures ]]; then
    step=$((step + 1))
    import -window root "$pictures/step-$(printf %02d $step).png"
  fi
}
type_text() { xdotool type --delay 20 "$1"; sleep 0.2; }

# The category, then the project with its dates typed over today's.
key ctrl+shift+n
type_text "Work"
key Return
key ctrl+n
type_text "Site"
key Tab
type_text "1/1/2008"
key Tab
type_text "2/1/2008"
key Return

# Three tasks through "Add New Task", reached by Tab from the tree past the
# page's tab and the task list; Tab leads from the description to the notes.
key Tab Tab Tab
key space
type_text "Draft copy"
key Tab
type_text "First line"
key ctrl+Return
key space
type_text "Proofread"
key Return
key space
type_text "Publish"
key Return

# Back in the list: tick the first, edit the second, remove the third
# (its question answered with Enter).
key shift+Tab
key Home space
key Down F2
type_text "Proofread twice"
key Return
key End Delete
key Return

# Two hours on the next day, chosen in the calendar.
key ctrl+Tab
key Tab Tab
key Right
key Tab Home
key Down Down Down Down Down Down Down Down
key F2
type_text "Call Bob"
key Return
key Down Return
type_text "Write"
key Return

key ctrl+s
for _ in $(seq 50); do
  [[ -e $work/categories.dat && -e $work/Projects.dat && -e $work/Hours.dat ]] && break
  sleep 0.1
done
sleep 0.3
[[ -n $pictures ]] && import -window root "$pictures/saved.png"

expected_projects=$'Header^Site^Work^ 1/ 1/2008^ 2/ 1/2008^\r\n^True^,^Draft copy^,^First line^,^ 3/10/2026^,^ 3/10/2026^\r\n^False^,^Proofread twice^,^^,^ 3/10/2026^,^ 3/10/2026^\r\nEndProject\r\n'
cmp <(printf 'Work\r\n') "$work/categories.dat" || fail "categories.dat differs: $(od -c "$work/categories.dat" | head)"
cmp <(printf '%s' "$expected_projects") "$work/Projects.dat" || fail "Projects.dat differs: $(od -c "$work/Projects.dat" | head -20)"
cmp <(printf '3/11/2026^9:00 AM^Call Bob^\r\n3/11/2026^10:00 AM^Write^\r\n') "$work/Hours.dat" ||
  fail "Hours.dat differs: $(od -c "$work/Hours.dat" | head)"
kill -0 "$app_pid" || fail "the program ended"
echo "PASS"
