#!/usr/bin/env bash
# What a blind user hears: the built program under openbox with Debian's
# screen reader, Orca, speaking through speech-dispatcher and espeak-ng, all
# on a private session, while the keyboard alone does the whole job
# (orca_session.py). What Orca spoke is read from its debug log.
# Usage: orca.sh <Tunepack executable>
set -euo pipefail
exe=$1
source "$(dirname "$0")/x11.sh"
require_tools Xvfb xdotool xprop openbox orca speech-dispatcher script
require_accessibility

start_xvfb
start_session_bus
start_accessibility_bus
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "openbox did not start"

# Everything Orca and speech-dispatcher write stays in the test's folder.
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
  XDG_RUNTIME_DIR=$work/runtime

# speech-dispatcher with its default output blocks without a sound card, and
# Orca with it: libao writes to nothing there and returns. Only espeak-ng.
cp -r /etc/speech-dispatcher "$work/speechd"
sed -i 's/^Include "clients/#&/' "$work/speechd/speechd.conf"
cat >>"$work/speechd/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --socket-path "$work/speechd.sock" \
  --log-dir "$work" >"$work/speechd.out" 2>&1 &
pids+=($!)
wait_for 10 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start: $(cat "$work/speechd.out")"
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock

# Never --replace: it ends every Orca on the machine. Orca writes its log
# line by line only to a terminal: it runs in one that `script` records.
script --quiet --flush --command "orca --debug-file /dev/tty" "$work/orca.log" </dev/null >/dev/null 2>&1 &
pids+=($!)
orca_speaks() { grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null; }
wait_for 30 orca_speaks || fail "Orca did not start speaking: $(tail -5 "$work/orca.log")"

launch "$exe"
xdotool windowfocus --sync "$main"
status=0
"$python" "$desktop_tests/orca_session.py" "$work/orca.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- what Orca spoke:"
  grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | tail -60
fi
exit "$status"
