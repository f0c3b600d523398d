# The private session of a test between processes, sourced by it: a work folder with a home of its
# own, an X server (Xvfb) of its own, quorvane started there, and ways to wait for its windows and
# for its end. Every wait is bounded by $QUORVANE_E2E_STEP_TIMEOUT seconds, 20 by default. The
# sourcing script names its artefacts folder in ARTIFACTS first; logs go there.
#
# A failure ends the test: session_fail says what failed and in which case; session_check records a
# failed check and lets the test go on; session_verdict ends the test with the checks' verdict.

STEP_TIMEOUT=${QUORVANE_E2E_STEP_TIMEOUT:-20}
CASE=""
CHECKS_FAILED=()
WORK="" OWN_WORK="" XVFB_PID="" QUORVANE_PID=""

session_fail() {
  echo "FAIL${CASE:+ in \"$CASE\"}: $*" >&2
  echo "   logs: $ARTIFACTS" >&2
  exit 1
}

# Records a failed check; the test goes on.
session_check() {
  echo "FAIL${CASE:+ in \"$CASE\"}: $*" >&2
  CHECKS_FAILED+=("${CASE:+$CASE: }$*")
}

# Ends the test: fails when any check failed.
session_verdict() {
  if [ ${#CHECKS_FAILED[@]} -gt 0 ]; then
    echo "FAILED: ${#CHECKS_FAILED[@]} check(s):" >&2
    printf '   %s\n' "${CHECKS_FAILED[@]}" >&2
    echo "   logs: $ARTIFACTS" >&2
    exit 1
  fi
  echo "PASSED (logs: $ARTIFACTS)"
}

# Ends one process of ours, if it is still there: asks, then forces.
session_stop() {
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  timeout 2 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}

# Stops quorvane and the X server of this session, if they are still there.
session_end() {
  session_stop "$QUORVANE_PID"
  QUORVANE_PID=""
  session_stop "$XVFB_PID"
  XVFB_PID=""
}

# Ends what the session started and removes the work folder it made.
session_cleanup() {
  session_end
  [ -z "$OWN_WORK" ] || rm -rf -- "$OWN_WORK"
  OWN_WORK=""
}
trap session_cleanup EXIT

# Makes the work folder, or takes the one given, which its maker removes: a home with an empty
# Dropbox folder (TEST_HOME, SYNC) and a runtime folder. The environment of the programs under
# test is CHILD_ENVIRONMENT, for env; it names none of the desktop the test was started from.
session_start() {
  mkdir -p "$ARTIFACTS"
  if [ $# -gt 0 ]; then
    WORK=$1
  else
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-e2e.XXXXXX")
    OWN_WORK=$WORK
  fi
  TEST_HOME=$WORK/home
  SYNC=$TEST_HOME/Dropbox
  mkdir -p "$SYNC" "$WORK/runtime"
  chmod 700 "$WORK/runtime"
  CHILD_ENVIRONMENT=(-u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME
                     -u XDG_DATA_DIRS -u LANGUAGE -u LC_MESSAGES)
  local variable
  for variable in $(compgen -e); do
    [[ $variable == QT_* ]] && CHILD_ENVIRONMENT+=(-u "$variable")
  done
  # libxkbcommon-x11 hands strndup names that are not NUL-terminated; AddressSanitizer's strict
  # string checks, when asked for, report that in the system library.
  if [ -n "${ASAN_OPTIONS:-}" ]; then
    CHILD_ENVIRONMENT+=("ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0")
  fi
  CHILD_ENVIRONMENT+=(HOME="$TEST_HOME" XDG_RUNTIME_DIR="$WORK/runtime" LC_ALL=C.UTF-8
                      LANG=C.UTF-8 QT_NO_XDG_DESKTOP_PORTAL=1 QT_QPA_PLATFORM=xcb)
}

# Starts an X server of its own for the session; sets XVFB_PID and DISPLAY.
session_start_x() {
  local log=$1 number=""
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$WORK/display" >"$log" 2>&1 &
  XVFB_PID=$!
  timeout "$STEP_TIMEOUT" bash -c 'until grep -qE "^[0-9]+$" "$1"; do sleep 0.1; done' _ "$WORK/display" ||
    session_fail "Xvfb did not start (see $log)"
  number=$(cat "$WORK/display")
  export DISPLAY=":$number"
  unset XAUTHORITY
}

# Starts quorvane on the session's display in a folder of its own, where a crash would leave its
# core; sets QUORVANE_PID. Further arguments are set in its environment.
session_start_quorvane() {
  local log=$1
  shift
  mkdir -p "$WORK/cores"
  (
    cd "$WORK/cores"
    ulimit -c unlimited 2>/dev/null || true
    exec env "${CHILD_ENVIRONMENT[@]}" DISPLAY="$DISPLAY" "$@" "$QUORVANE"
  ) >"$log" 2>&1 &
  QUORVANE_PID=$!
}

# Waits until quorvane shows a window whose title matches the pattern; prints its number.
session_window() {
  timeout "$STEP_TIMEOUT" xdotool search --sync --onlyvisible --pid "$QUORVANE_PID" --name "$1" ||
    session_fail "quorvane showed no window titled like \"$1\""
}

# Gives a window the keyboard focus, with no window manager to do it, and types the keys.
session_keys() {
  local window=$1
  shift
  timeout 5 xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] ||
    session_fail "window $window did not take the keyboard focus"
  xdotool key "$@"
}

# Waits until quorvane has ended; sets QUORVANE_STATUS to its exit status.
session_wait_quorvane() {
  timeout "$STEP_TIMEOUT" tail --pid="$QUORVANE_PID" -f /dev/null ||
    session_fail "quorvane was still running after $STEP_TIMEOUT s"
  QUORVANE_STATUS=0
  wait "$QUORVANE_PID" || QUORVANE_STATUS=$?
  QUORVANE_PID=""
}

# Checks what quorvane left when it ended: no sanitizer report in its log and no core.
session_check_clean_end() {
  local log=$1
  if grep -qE 'Sanitizer|runtime error:' "$log"; then
    session_check "the sanitizers reported an error (see $log)"
  fi
  if [ -n "$(ls -A "$WORK/cores")" ]; then
    session_check "quorvane left a core: $(ls -A "$WORK/cores")"
  fi
}
