# What the checks on fresh Debian roots share: a root of the minimal variant
# of a release (made once per work folder, then copied for each use) from the
# host's own Debian mirror, commands run in it through scripts/in-root.sh
# (which mounts what they need in a private mount namespace, so nothing
# mounted for a root reaches the host), an Xvfb display on the host that
# programs in the roots reach through its socket, and the count of installed
# packages. Sourced with `work` set to the work folder; the caller sets
# `set -euo pipefail` and installs debootstrap (and xvfb and xdotool for a
# display) on the host.

fresh_root_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A process group started in a root with setsid (the program, or a set-up
# still running when no window came): ended when the caller exits.
in_root=
xvfb=

fresh_cleanup() {
  [ -n "$in_root" ] && kill -- "-$in_root" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap fresh_cleanup EXIT

# The Debian archive the host's apt uses (TUNEPACK_MIRROR overrides it): the
# first source of type deb that is not the security archive, from the deb822
# files or else from sources.list.
host_mirror() {
  local found= file
  if [ -n "${TUNEPACK_MIRROR:-}" ]; then echo "$TUNEPACK_MIRROR"; return; fi
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    found=$(awk 'BEGIN { RS = "" }
      {
        types = uris = suites = ""; enabled = "yes"
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          split(lines[i], kv, ":[ \t]*")
          key = tolower(kv[1]); value = substr(lines[i], length(kv[1]) + 2)
          sub(/^[ \t]+/, "", value)
          if (key == "types") types = value
          else if (key == "uris") uris = value
          else if (key == "suites") suites = value
          else if (key == "enabled") enabled = tolower(value)
        }
        if (enabled == "no" || (" " types " ") !~ / deb /) next
        if (suites ~ /-security/ || uris ~ /security/) next
        split(uris, first, /[ \t]+/)
        if (first[1] != "") { print first[1]; exit }
      }' "$file")
    [ -z "$found" ] || break
  done
  if [ -z "$found" ] && [ -f /etc/apt/sources.list ]; then
    found=$(awk '$1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) ~ /-security/ || $i ~ /security/) next
        print $i; exit
      }' /etc/apt/sources.list)
  fi
  [ -n "$found" ] || { echo "no Debian mirror in the host's apt sources; set TUNEPACK_MIRROR" >&2; return 1; }
  echo "${found%/}"
}

# Releases whose Release file the mirror may keep past its validity, since
# nothing signs them again on a fixed schedule: testing and its code name.
outdated_release_allowed() {
  case $1 in
    testing | forky) return 0 ;;
    *) return 1 ;;
  esac
}

# A new root of release $1's minimal variant at $2, with the host's name
# service settings.
fresh_root() {
  local release=$1 root=$2 mirror script=
  if [ ! -d "$work/pristine-$release" ]; then
    mirror=$(host_mirror)
    # A debootstrap older than the release knows it by its suite's rules,
    # which are those of unstable.
    [ -e "/usr/share/debootstrap/scripts/$release" ] || script=sid
    rm -rf "$work/pristine-$release.part"
    debootstrap --variant=minbase "$release" "$work/pristine-$release.part" "$mirror" $script \
      >"$work/debootstrap-$release.log" 2>&1 ||
      { tail -n 20 "$work/debootstrap-$release.log" >&2; echo "debootstrap $release failed" >&2; return 1; }
    if outdated_release_allowed "$release"; then
      echo 'Acquire::Check-Valid-Until "false";' >"$work/pristine-$release.part/etc/apt/apt.conf.d/99outdated-release"
    fi
    mv "$work/pristine-$release.part" "$work/pristine-$release"
  fi
  remove_root "$root"
  cp -a "$work/pristine-$release" "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# Removes a root left by an earlier run, unless something is mounted in it:
# then it could reach into the host's own files.
remove_root() {
  local root
  [ -e "$1" ] || return 0
  root=$(realpath "$1")
  if awk -v root="$root/" 'index($5 "/", root) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    echo "something is mounted under $root: not removing it" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}

# Runs a command in the root at $1 (see scripts/in-root.sh; --x11 first
# brings the host's X11 sockets in).
run_in_root() {
  bash "$fresh_root_scripts/in-root.sh" "$@"
}

# Starts Xvfb on the host and sets `display` to its name.
start_display() {
  mkdir -p /tmp/.X11-unix
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  display=":$(cat "$work/display")"
}

# Waits until a window named Tunepack is mapped on the display, for at most
# $1 seconds.
wait_for_window() {
  local deadline=$(($(date +%s) + $1))
  until DISPLAY=$display xdotool search --onlyvisible --name '^Tunepack$' >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.5
  done
}

packages() { chroot "$1" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'; }
