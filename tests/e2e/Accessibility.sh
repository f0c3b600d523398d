#!/usr/bin/env bash
# What a screen reader gets of quorvane, read between processes through AT-SPI: runs the real
# quorvane on an X server of its own, inside a D-Bus session of its own (dbus-run-session, which
# the accessibility bus and its registry live and end in), with Qt's accessibility on, and reads
# the start box and the logo window as a screen reader does (AccessibleTree.py). Checks that the
# start box is an alert whose label holds its text, that the logo window names its drop target by
# the notice it draws, and that no process of the session outlives the test.
#
#   tests/e2e/Accessibility.sh QUORVANE-BINARY
#
# Logs go to $QUORVANE_E2E_ARTIFACTS, by default tests/artifacts/Accessibility beside the binary.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 QUORVANE-BINARY" >&2
  exit 2
fi
QUORVANE=$(realpath -- "$1")
ARTIFACTS=${QUORVANE_E2E_ARTIFACTS:-$(dirname -- "$QUORVANE")/tests/artifacts/Accessibility}
HERE=$(dirname -- "$(realpath -- "$0")")
source "$HERE/Session.sh"

readonly START_TEXT="Trascina la cartella da aggiungere sul Logo DropBox"
readonly NOTICE="Trascina qui una cartella"
readonly MAIN_TITLE="Quorvane V. ${QUORVANE_E2E_VERSION:-1.0.0}"
# The Debian Python, which the AT-SPI bindings (python3-gi, gir1.2-atspi-2.0) belong to.
readonly PYTHON=/usr/bin/python3

# The processes whose environment carries the mark, zombies left aside.
marked_processes() {
  local file pid state
  for file in $(grep -lsaF -- "QUORVANE_E2E_RUN=$1" /proc/[0-9]*/environ || true); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    state=$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$pid/status" 2>/dev/null) || continue
    [ -n "$state" ] && [ "$state" != Z ] && echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
  return 0
}

if [ "${2:-}" != --inside-session ]; then
  for tool in Xvfb xdotool timeout tail dbus-run-session "$PYTHON" /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || session_fail "the tool $tool is not installed"
  done
  "$PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0")' ||
    session_fail "Python's AT-SPI bindings are not installed (python3-gi, gir1.2-atspi-2.0)"
  rm -f "$ARTIFACTS"/*.log "$ARTIFACTS"/*.tree
  session_start
  # The session's bus and the services it starts, the accessibility bus among them, live in the
  # work folder and carry the mark.
  mark="quorvane-e2e-$$-$RANDOM$RANDOM"
  status=0
  env XDG_RUNTIME_DIR="$WORK/runtime" HOME="$TEST_HOME" QUORVANE_E2E_RUN="$mark" \
    dbus-run-session -- bash "$0" "$QUORVANE" --inside-session "$WORK" || status=$?
  CASE="the end of the D-Bus session"
  limit=$((SECONDS + STEP_TIMEOUT))
  while left=$(marked_processes "$mark") && [ -n "$left" ] && [ "$SECONDS" -lt "$limit" ]; do
    sleep 0.1
  done
  [ -z "$left" ] || session_fail "processes of the session outlived it:
$left"
  exit "$status"
fi

# Inside the session.
session_start "$3"

# The lines of quorvane's accessible tree; fails while quorvane is not on the accessibility bus.
tree() {
  timeout "$STEP_TIMEOUT" "$PYTHON" "$HERE/AccessibleTree.py" "$QUORVANE_PID"
}

# Succeeds when a line of the tree has these depth, role, name, description and text; "*" stands
# for any, and a role may be given as names separated by "|", for the names it has had.
has() {
  WANT_DEPTH=$2 WANT_ROLE=$3 WANT_NAME=$4 WANT_DESCRIPTION=$5 WANT_TEXT=$6 awk -F'\t' '
    function fits(field, wanted) { return wanted == "*" || field == wanted }
    function fitsRole(field, wanted, names, count, index_) {
      count = split(wanted, names, "|")
      for (index_ = 1; index_ <= count; ++index_)
        if (fits(field, names[index_]))
          return 1
      return 0
    }
    fits($1, ENVIRON["WANT_DEPTH"]) && fitsRole($2, ENVIRON["WANT_ROLE"]) &&
      fits($3, ENVIRON["WANT_NAME"]) && fits($4, ENVIRON["WANT_DESCRIPTION"]) &&
      fits($5, ENVIRON["WANT_TEXT"]) { found = 1 }
    END { exit !found }' <<<"$1"
}

# Succeeds when the tree has an unnamed filler with nothing below it: one that stands for
# something, not a container of what lies below it.
has_unnamed_leaf_filler() {
  awk -F'\t' '
    waiting && $1 <= depth { found = 1 }
    { waiting = $2 == "filler" && $3 == ""; depth = $1 }
    END { exit !(found || waiting) }' <<<"$1"
}

# Waits until the tree has a line of the given fields (see has), and records a failed check when
# it has none in time; sets TREE and keeps it as NAME.tree.
wait_for_tree() {
  local name=$1 limit=$((SECONDS + STEP_TIMEOUT))
  shift
  until TREE=$(tree 2>"$ARTIFACTS/$name-reader.log") && has "$TREE" "$@"; do
    if [ "$SECONDS" -ge "$limit" ]; then
      session_check "quorvane's accessible tree has no line \"$*\" (see $name.tree)"
      break
    fi
    sleep 0.2
  done
  echo "$TREE" >"$ARTIFACTS/$name.tree"
}

# Checks that the tree has a line of the given fields (see has).
expect() {
  local what=$1
  shift
  has "$TREE" "$@" || session_check "$what (the tree has no line \"$*\")"
}

session_start_x "$ARTIFACTS/xvfb.log"
# The accessibility bus and its registry come up first, so that quorvane finds them at its start.
timeout "$STEP_TIMEOUT" "$PYTHON" "$HERE/AccessibleTree.py" 2>"$ARTIFACTS/bus.log" ||
  session_fail "the accessibility bus did not come up (see bus.log)"
session_start_quorvane "$ARTIFACTS/quorvane.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

CASE="the start box"
echo "== $CASE"
box=$(session_window '^Quorvane$')
wait_for_tree start-box 1 alert Quorvane '*' '*'
expect "the box's text is not a label's name and text" '*' label "$START_TEXT" '*' "$START_TEXT"
# Newer AT-SPI (as on Debian 13) calls the role "push-button" "button".
expect "the box has no OK button" '*' 'push-button|button' OK '*' '*'
! has_unnamed_leaf_filler "$TREE" || session_check "an unnamed filler stands for something in the box"
session_keys "$box" Return

CASE="the logo window"
echo "== $CASE"
main=$(session_window '^Quorvane V\. ')
wait_for_tree logo-window 1 frame "$MAIN_TITLE" '*' '*'
expect "the drop target is not named and described by the notice" '*' canvas "$NOTICE" "$NOTICE" '*'
! has_unnamed_leaf_filler "$TREE" || session_check "an unnamed filler stands for something in the logo window"

CASE="quitting"
echo "== $CASE"
session_keys "$main" ctrl+q
session_wait_quorvane
[ "$QUORVANE_STATUS" -eq 0 ] || session_check "quorvane ended with status $QUORVANE_STATUS"
session_check_clean_end "$ARTIFACTS/quorvane.log"
CASE=""
session_verdict
