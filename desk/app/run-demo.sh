#!/usr/bin/env bash
# run-demo: the stand-in server with its demo world, and the desk against it,
# started by the launcher RunScora as an installation starts it: in the
# language last chosen, and again in the new one after Options > Language. The
# server stops when the launcher ends; the launcher's exit code is this
# script's.
#
# The demo keeps its own registry, log folder and language list in
# $CALLWRIGHT_DEMO_DIR (default ~/.local/state/callwright-demo), so it never
# touches the user's real settings. At every start it puts back the demo's
# road: the server 127.0.0.1, the demo user alice, the show Morning on HOST1
# and the producer station Studio-A, so the desk comes back to that show by
# itself whatever show the last run changed to; layout, styles and line names
# stay as the user left them. Alice's password apw is stored only in a new
# demo registry: a user who deleted it sees the Choose Server dialog.
set -euo pipefail

bin=$(cd "$(dirname "$0")" && pwd)
demo=${CALLWRIGHT_DEMO_DIR:-${XDG_STATE_HOME:-$HOME/.local/state}/callwright-demo}
mkdir -p "$demo/registry"
export CALLWRIGHT_REGISTRY_DIR="$demo/registry"

key='HKCU\SOFTWARE\Orvane Systems\Scora'
store() { # <name> <text>
    "$bin/reg" add "$key" /v "$1" /t REG_SZ /d "$2" /f >/dev/null
}
"$bin/reg" query "$key" /v Show >/dev/null 2>&1 || store Password apw
for value in "Server=127.0.0.1" "User Name=alice" "Show=Morning" "Host=HOST1" \
             "Director=Studio-A"; do
    store "${value%%=*}" "${value#*=}"
done
[ -e "$demo/Scora_LANG.txt" ] || cp "$bin/Scora_LANG.txt" "$demo/"
# As an installer would: the desk creates the link control by its ProgID.
"$bin/regsvr" "$bin/libLinkbox2a.so" >/dev/null

ports="$demo/hubsim.ports"
rm -f "$ports"
"$bin/hubsim" --demo-calls --no-stdin --ports-file "$ports" >"$demo/hubsim.log" 2>&1 &
hub=$!
stop_server() {
    kill "$hub" 2>/dev/null || true
    wait "$hub" 2>/dev/null || true
}
trap stop_server EXIT

# The server says which ports it got once it listens.
for _ in $(seq 100); do
    [ -s "$ports" ] && break
    if ! kill -0 "$hub" 2>/dev/null; then
        echo "run-demo: hubsim did not start; see $demo/hubsim.log" >&2
        exit 1
    fi
    sleep 0.1
done
echo "run-demo: hubsim is listening ($(cat "$ports")); its log is $demo/hubsim.log"
echo "run-demo: control it with: nc 127.0.0.1 9997"

# The launcher runs in the background so that an interrupt of this script ends
# the desk too (then the launcher and the server) instead of waiting for it.
# The desk takes SIGTERM as the end of its session and ends with code 0, which
# ends the launcher.
cd "$demo"
"$bin/RunScora" &
launcher=$!
end_desk() {
    pkill -TERM -P "$launcher" 2>/dev/null || kill "$launcher" 2>/dev/null || true
}
trap end_desk INT TERM HUP
status=0
wait "$launcher" || status=$?
# A signal interrupts the first wait; the second collects the launcher's end.
if kill -0 "$launcher" 2>/dev/null || [ "$status" -gt 128 ]; then
    status=0
    wait "$launcher" 2>/dev/null || status=$?
fi
exit "$status"
