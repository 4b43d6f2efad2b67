#!/bin/sh
# Runs a test program on an X server of its own (Xvfb) whose windows fluxbox
# manages: a second window manager beside openbox, which reads the window
# types and hints in its own way.
#   run-under-fluxbox.sh <program> [arguments...]
# Exits 77, which the ctest entry reads as skipped, when fluxbox or xvfb-run
# is missing; otherwise with the program's exit code. The tests wait for the
# window manager to take the screen before they show a window.
set -u

if [ "${1:-}" = "--in-session" ]; then
    shift
    # fluxbox writes its settings into a home of its own, not the user's.
    home=$(mktemp -d)
    HOME="$home" fluxbox >"$home/fluxbox.log" 2>&1 &
    manager=$!
    "$@"
    status=$?
    # fluxbox was seen to hang in its own handler of SIGTERM on a busy
    # machine; it keeps nothing worth an orderly end here.
    kill -KILL "$manager" 2>/dev/null
    wait "$manager" 2>/dev/null
    rm -rf "$home"
    exit "$status"
fi

for tool in fluxbox xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

# The tests wait for the window manager's frame only when they know there is one.
export CALLWRIGHT_WINDOW_MANAGER=fluxbox
exec xvfb-run -a -s "-screen 0 1024x768x24" "$(readlink -f "$0")" --in-session "$@"
