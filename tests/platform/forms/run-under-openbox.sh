#!/bin/sh
# Runs a test program on an X server of its own (Xvfb) whose windows openbox
# manages, so that they get a real window manager's frame.
#   run-under-openbox.sh <program> [arguments...]
# The screen is 1024x768, or CALLWRIGHT_XVFB_SCREEN (e.g. 800x600x24).
# Exits 77, which the ctest entry reads as skipped, when openbox or xvfb-run
# is missing; otherwise with the program's exit code.
set -u

if [ "${1:-}" = "--in-session" ]; then
    # openbox runs this once it manages the screen; it ends openbox afterwards.
    shift
    "$@"
    echo $? >"$CALLWRIGHT_OPENBOX_STATUS"
    openbox --exit
    exit 0
fi

for tool in openbox xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

status_file=$(mktemp)
trap 'rm -f "$status_file"' EXIT
export CALLWRIGHT_OPENBOX_STATUS="$status_file"
# The tests wait for the window manager's frame only when they know there is one.
export CALLWRIGHT_WINDOW_MANAGER=openbox

# openbox parses its start-up command as a shell would: quote every word.
quote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
command=$(quote "$(readlink -f "$0")")
command="$command --in-session"
for word in "$@"; do
    command="$command $(quote "$word")"
done

xvfb-run -a -s "-screen 0 ${CALLWRIGHT_XVFB_SCREEN:-1024x768x24}" openbox --sm-disable --startup "$command"
status=$(cat "$status_file")
if [ -z "$status" ]; then
    echo "the test did not run under openbox"
    exit 1
fi
exit "$status"
