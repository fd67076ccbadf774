#!/usr/bin/env bash
# Types tracks as a Japanese user does: a jp106 keyboard, Mozc through ibus
# or fcitx5 switched on in its hiragana mode, the keys sent through the X server. An
# ordinary text field (ime_probe) first shows that the input method is on and
# composes; then the same keys must enter tracks into Tunepack as with the
# input method off, read back through the accessibility bus.
# Usage: inputmethod.sh <Tunepack executable> <ime_probe executable> [ibus|fcitx5]
# (ibus unless told). A tool missing: see tests/missing.sh.
set -euo pipefail
exe=$(realpath "$1") probe=$(realpath "$2") framework=${3:-ibus}

# Mozc's server refuses to run as root: the whole session runs as nobody,
# on copies of the programs and scripts that nobody may read wherever the
# checkout lies.
if [ "$(id -u)" = 0 ]; then
  source "$(dirname "$0")/../missing.sh"
  command -v setpriv >/dev/null || missing setpriv
  copies=$(mktemp -d)
  trap 'rm -rf "$copies"' EXIT
  chmod 755 "$copies"
  cp -r "$(dirname "$0")" "$copies/desktop"
  cp "$(dirname "$0")/../missing.sh" "$copies/"
  cp "$exe" "$probe" "$copies/"
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    bash "$copies/desktop/inputmethod.sh" "$copies/$(basename "$exe")" "$copies/$(basename "$probe")" "$framework"
  exit
fi

source "$(dirname "$0")/x11.sh"
require_x11
case $framework in
  ibus) require_tools ibus-daemon ibus /usr/lib/ibus-mozc/ibus-engine-mozc ;;
  fcitx5) require_tools fcitx5 fcitx5-remote; compgen -G "/usr/lib/*/fcitx5/fcitx5-mozc.so" >/dev/null || missing fcitx5-mozc ;;
  *) fail "no input-method framework $framework" ;;
esac
require_tools setxkbmap /usr/lib/mozc/mozc_server
[ -r "$exe" ] && [ -x "$exe" ] || fail "$exe cannot be run by $(id -un)"

# A home and runtime folder of the session's own, where Mozc keeps its
# dictionary and ibus its address.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME/mozc" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Mozc on a Japanese keyboard, in hiragana mode as soon as it is chosen.
cat >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto" <<'CONFIG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "jp"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CONFIG
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'CONFIG'
[Groups/0]
Name=Default
Default Layout=jp
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-jp
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
CONFIG
printf '[Behavior]\nActiveByDefault=True\nShareInputState=All\n' >"$XDG_CONFIG_HOME/fcitx5/config"

start_xvfb
setxkbmap -model jp106 -layout jp
start_session_bus
start_accessibility_bus
if [ "$framework" = ibus ]; then
  export QT_IM_MODULE=ibus
  ibus-daemon --single --panel=disable --verbose >"$work/im.log" 2>&1 &
  pids+=($!)
  wait_for 10 ibus engine mozc-jp 2>/dev/null || fail "ibus did not take Mozc: $(tail -5 "$work/im.log")"
else
  export QT_IM_MODULE=fcitx
  fcitx5 >"$work/im.log" 2>&1 &
  pids+=($!)
  # Asked of the bus, not of fcitx5-remote, whose call would have the bus
  # start a second fcitx5 that takes the name from the first.
  fcitx_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true
  }
  wait_for 10 fcitx_up || fail "fcitx5 did not start: $(tail -5 "$work/im.log")"
fi

# The input method is on: in an ordinary field, a digit is composed full
# width, and Enter only confirms it.
QT_QPA_PLATFORM=xcb "$probe" 2>>"$work/probe.log" &
probe_pid=$!
pids+=("$probe_pid")
wait_for 10 xdotool search --onlyvisible --name '^ime_probe$' >/dev/null || fail "the probe did not show"
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^ime_probe$' | head -1)"
SCREENREADER_APP=ime_probe screenreader text probe "" || fail "the probe's field cannot be read"
# fcitx5 is switched on as a user does with Ctrl+Space, once the field has
# its input context there; its state is shared by every window
# (ShareInputState above).
fcitx_on() { fcitx5-remote -o; [ "$(fcitx5-remote)" = 2 ]; }
[ "$framework" = ibus ] || wait_for 10 fcitx_on || fail "fcitx5 could not be switched on"
# Mozc may take the first keys before its server is up: typed again until
# it composes, five tries.
composes() {
  xdotool key ctrl+a BackSpace 3 Return
  SCREENREADER_APP=ime_probe screenreader text probe "３" 2>/dev/null
}
for attempt in 1 2 3 4 5; do
  composes && break
  [ "$attempt" -lt 5 ] || fail "the input method did not compose (is Mozc on?): $(tail -5 "$work/im.log")"
done
kill "$probe_pid"

# Tunepack, with the same input method on: "3", Enter, "20", Enter adds
# 03:20, and the numeric keypad types digits the same way.
launch "$exe"
xdotool windowfocus --sync "$main"
xdotool key 3 Return 2 0 Return
screenreader rows 曲リスト "$(track_rows "3 20")"
xdotool key KP_4 KP_Enter KP_0 KP_5 KP_Enter
mapfile -t rows < <(track_rows "3 20" "4 5")
screenreader rows 曲リスト "${rows[@]}"
screenreader text 分 ""

# The result list of a search for 1, reached with F6, takes a typed time
# with the Hankaku/Zenkaku key pressed between its digits: 4:10 selects 04:05.
xdotool key alt+Down Down Return
screenreader rows 組み合わせ一覧 "  00:03:20   1" "  00:04:05   2"
xdotool key F6 F6 4 Zenkaku_Hankaku colon 1 0
screenreader selected 組み合わせ一覧 "  00:04:05   2"
echo "PASS"
