#!/usr/bin/env bash
# run-demo: the stand-in server with its demo world, and the English desk
# against it. The server stops when the desk ends; the desk's exit code is
# this script's.
#
# The demo keeps its own registry, log folder and language list in
# $CALLWRIGHT_DEMO_DIR (default ~/.local/state/callwright-demo), so it never
# touches the user's real settings. A demo registry without a remembered show
# is given one: the server 127.0.0.1, the demo user alice with her password
# apw, the show Morning on HOST1 and the producer station Studio-A, so the
# desk comes back to that show by itself.
set -euo pipefail

bin=$(cd "$(dirname "$0")" && pwd)
demo=${CALLWRIGHT_DEMO_DIR:-${XDG_STATE_HOME:-$HOME/.local/state}/callwright-demo}
mkdir -p "$demo/registry"
export CALLWRIGHT_REGISTRY_DIR="$demo/registry"

key='HKCU\SOFTWARE\Orvane Systems\Scora'
if ! "$bin/reg" query "$key" /v Show >/dev/null 2>&1; then
    for value in "Server=127.0.0.1" "User Name=alice" "Password=apw" "Show=Morning" \
                 "Host=HOST1" "Director=Studio-A"; do
        "$bin/reg" add "$key" /v "${value%%=*}" /t REG_SZ /d "${value#*=}" /f >/dev/null
    done
fi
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

# The desk runs in the background so that an interrupt of this script ends it
# too (then the server) instead of waiting for it.
cd "$demo"
"$bin/Scora_EN" "$@" &
desk=$!
trap 'kill "$desk" 2>/dev/null || true' INT TERM HUP
status=0
wait "$desk" || status=$?
# A signal interrupts the first wait; the second collects the desk's end.
if kill -0 "$desk" 2>/dev/null || [ "$status" -gt 128 ]; then
    wait "$desk" 2>/dev/null || status=$?
fi
exit "$status"
