#!/bin/sh
# Takes a picture of the editor's window as a Wayland compositor shows it: a headless Weston (pixman, no
# screen needed) on a plain green desktop, so see-through parts of the window come out green.
#
#   tools/wayland-shot.sh OUT.png [PROGRAM [ARGUMENT...]]
#
# PROGRAM defaults to build/src/app/kqm2710-editor-demo (the editor with a virtual mouse). It runs with
# configuration and data folders of its own, so the user's files are never touched. When the window is
# shown, the whole screen is written to OUT.png and everything is stopped. Standard output then tells
#   desktop 0xRRGGBB           the desktop's colour
#   window X Y WIDTH HEIGHT    where the compositor put each of the program's windows, topmost first
# Exit code 77: weston is not installed (Debian: weston; Qt programs also need qt6-wayland).
# WAYLAND_SHOT_WINDOWS: how many windows the program must show before the picture is taken (default 1;
#   2 catches the editor's loading window over the main window while it reads the mouse).
# WAYLAND_SHOT_TIMEOUT: seconds to wait for them (default 30).
set -eu

usage() {
  echo "usage: $0 OUT.png [PROGRAM [ARGUMENT...]]"
  exit "$1"
}
[ $# -ge 1 ] || usage 2 >&2
case "$1" in -h | --help) usage 0 ;; esac
out=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ge 1 ]; then
  program=$1
  shift
else
  program=$here/../build/src/app/kqm2710-editor-demo
fi
timeout=${WAYLAND_SHOT_TIMEOUT:-30}
want=${WAYLAND_SHOT_WINDOWS:-1}
desktop=00ff00
screen_width=1280
screen_height=800

for tool in weston weston-screenshooter weston-debug; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$0: $tool is not installed (Debian package weston)" >&2
    exit 77
  fi
done
[ -x "$program" ] || {
  echo "$0: no program $program (build it first)" >&2
  exit 2
}
case "$out" in /*) ;; *) out=$(pwd)/$out ;; esac

scratch=$(mktemp -d "${TMPDIR:-/tmp}/wayland-shot.XXXXXX")
weston_pid=""
program_pid=""
stop() {
  status=$?
  for pid in $program_pid $weston_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $program_pid $weston_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Wayland wants a runtime folder that only its owner may enter.
runtime=$scratch/runtime
mkdir -m 0700 "$runtime" "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/shots"
socket=wayland-shot

# No panel, no animations (the start-up fade would darken the picture), no dimming, no screen saver, no
# on-screen keyboard.
cat >"$scratch/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=0xff$desktop
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
EOF

# --debug lets weston-screenshooter and weston-debug talk to the compositor.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=$screen_width \
  --height=$screen_height --socket=$socket --config="$scratch/weston.ini" --debug \
  --log="$scratch/weston.log" </dev/null >/dev/null 2>&1 &
weston_pid=$!

# The compositor's own account of what it shows.
scene() {
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket weston-debug scene-graph 2>/dev/null
}
tries=$((timeout * 10))
waited=0
until scene | grep -q 'background for output'; do
  if ! kill -0 "$weston_pid" 2>/dev/null || [ $waited -ge $tries ]; then
    echo "$0: weston did not start:" >&2
    cat "$scratch/weston.log" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done

(
  cd "$scratch"
  unset DISPLAY
  export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland KQM2710_DESKTOP=none \
    XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
  exec "$program" "$@"
) </dev/null >"$scratch/program.log" 2>&1 &
program_pid=$!

# A window is on the screen once the compositor has mapped a top-level view of the program, which it does
# with the window's first drawn frame. The scene graph gives a view's head line, then its
# "position: (X, Y) -> (X2, Y2)"; views are listed topmost first.
windows=""
waited=0
while [ -z "$windows" ]; do
  windows=$(scene | awk -v pid="$program_pid" -v want="$want" '
    /^\tView / { view = index($0, "role xdg_toplevel, PID " pid ",") > 0; next }
    view && /^\t\tposition:/ {
      gsub(/->|[(),]/, " ")
      seen[++n] = $2 " " $3 " " ($4 - $2) " " ($5 - $3)
      view = 0
    }
    END { if (n >= want) for (i = 1; i <= n; ++i) print "window " seen[i] }')
  [ -n "$windows" ] && break
  if ! kill -0 "$program_pid" 2>/dev/null || [ $waited -ge $tries ]; then
    echo "$0: the program did not show $want window(s):" >&2
    cat "$scratch/program.log" >&2
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done

# The screenshooter waits for the compositor's next repaint, which draws the window's newest frame.
(cd "$scratch/shots" && XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket weston-screenshooter) >&2
for shot in "$scratch/shots"/*.png; do break; done
[ -f "$shot" ] || {
  echo "$0: weston-screenshooter wrote no picture" >&2
  exit 1
}
mv "$shot" "$out"
echo "desktop 0x$desktop"
echo "$windows"
