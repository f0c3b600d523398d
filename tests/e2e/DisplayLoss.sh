#!/usr/bin/env bash
# The display goes away under the running quorvane, as at a logout, an X server's crash or a
# dropped `ssh -X`: the X server is ended while the start box is open, and while the logo window
# stands alone, killed outright or asked to end. Each time quorvane must end by itself without a
# crash (no signal, no core, no sanitizer report), with a status other than 0, and leave the sync
# folder as it was.
#
#   tests/e2e/DisplayLoss.sh QUORVANE-BINARY
#
# Logs go to $QUORVANE_E2E_ARTIFACTS, by default tests/artifacts/DisplayLoss beside the binary.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 QUORVANE-BINARY" >&2
  exit 2
fi
QUORVANE=$(realpath -- "$1")
ARTIFACTS=${QUORVANE_E2E_ARTIFACTS:-$(dirname -- "$QUORVANE")/tests/artifacts/DisplayLoss}
source "$(dirname -- "$0")/Session.sh"

for tool in Xvfb xdotool timeout tail; do
  command -v "$tool" >/dev/null || session_fail "the tool $tool is not installed"
done
rm -f "$ARTIFACTS"/*.log

# Each case: what is on screen when the display goes, the signal that ends the X server, and the
# case in words.
CASES=(
  "start-box KILL the X server is killed while the start box is open"
  "start-box TERM the X server is asked to end while the start box is open"
  "logo-window KILL the X server is killed while the logo window stands alone"
  "logo-window TERM the X server is asked to end while the logo window stands alone"
)

for row in "${CASES[@]}"; do
  read -r shown signal CASE <<<"$row"
  name="$shown-$signal"
  echo "== $CASE"
  session_start
  session_start_x "$ARTIFACTS/$name-xvfb.log"
  # No session bus: quorvane talks to nothing of the desktop the test was started from.
  session_start_quorvane "$ARTIFACTS/$name-quorvane.log" DBUS_SESSION_BUS_ADDRESS=disabled:
  box=$(session_window '^Quorvane$')
  if [ "$shown" = logo-window ]; then
    session_keys "$box" Return
    session_window '^Quorvane V\. ' >/dev/null
  fi

  kill "-$signal" "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  session_wait_quorvane
  echo "   quorvane ended with status $QUORVANE_STATUS"
  if [ "$QUORVANE_STATUS" -eq 0 ]; then
    session_check "quorvane ended with status 0, as if nothing had gone wrong"
  elif [ "$QUORVANE_STATUS" -gt 128 ]; then
    session_check "quorvane was ended by signal $((QUORVANE_STATUS - 128)) (status $QUORVANE_STATUS)"
  fi
  session_check_clean_end "$ARTIFACTS/$name-quorvane.log"
  [ -z "$(ls -A "$SYNC")" ] || session_check "the sync folder is not empty: $(ls -A "$SYNC")"
  session_cleanup
done
CASE=""

session_verdict
