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
# A fresh machine has no network tool to type into a port; bash itself opens
# one. The typing runs in the background on the terminal's input (kept as
# 4: a background job's own input is nothing); Ctrl+C ends it, the server's
# quit too.
control=$(sed -n 's/.* control=\([0-9]*\).*/\1/p' "$ports")
echo "run-demo: control it with: bash -c 'exec 3<>/dev/tcp/127.0.0.1/$control 4<&0; cat <&4 >&3 & cat <&3'"

# A desk that finds no display ends at once with a line that says so, and the
# launcher, as an installation wants it, starts it again and again. The demo
# passes the errors on until that line and then stops: the signal reaches this
# script, which ends the launcher and any desk it started since; such a desk
# finds the errors' pipe closed and cannot say the same again.
watch_desk_errors() {
    # An interrupt ends the desk in order; the watch stays to pass on what the
    # desk says meanwhile, as a closed pipe would end the desk at once.
    trap '' INT TERM HUP
    local line
    while IFS= read -r line; do
        printf '%s\n' "$line" >&2
        if [[ $line == *": cannot open a display"* ]]; then
            kill -USR1 $$ 2>/dev/null || true
            return
        fi
    done
}

# The launcher runs in the background so that an interrupt of this script ends
# the desk too (then the launcher and the server) instead of waiting for it.
# The desk takes SIGTERM as the end of its session and ends with code 0, which
# ends the launcher.
cd "$demo"
launcher=
no_display=0
end_at_no_display() {
    no_display=1
    [ -n "$launcher" ] || return 0
    # Held while its children go, so that it starts no desk meanwhile.
    kill -STOP "$launcher" 2>/dev/null || true
    pkill -TERM -P "$launcher" 2>/dev/null || true
    kill -TERM "$launcher" 2>/dev/null || true
    kill -CONT "$launcher" 2>/dev/null || true
}
trap end_at_no_display USR1
"$bin/RunScora" 2> >(watch_desk_errors) &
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
if [ "$no_display" -eq 1 ]; then
    echo "run-demo: the desk found no display; the demo stops (run it under xvfb-run -a)" >&2
    exit 2
fi
exit "$status"
