#!/bin/sh
# Runs a command on an X server of its own. The server picks a free display number itself (-displayfd),
# and does not reset when its last client leaves (-noreset: a test connecting just then would be refused),
# so tests that run side by side never end up on one server that the first to finish takes away.
# Usage: run-on-private-xvfb.sh COMMAND [ARGS...]
set -eu
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf "$dir"' EXIT INT TERM
# The number is written once the server takes connections.
tries=0
while [ ! -s "$dir/display" ] && kill -0 $server 2>/dev/null && [ $tries -lt 300 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if [ ! -s "$dir/display" ]; then
  echo "run-on-private-xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
"$@"
