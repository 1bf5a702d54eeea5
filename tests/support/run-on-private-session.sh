#!/bin/sh
# Runs a command on a session bus of its own (dbus-run-session) with a home and XDG folders of its own,
# so that dconf's service, started by that bus, keeps its database there and never in the user's.
# The folders are made before the bus, as the bus hands its environment to the services it starts.
# Usage: run-on-private-session.sh COMMAND [ARGS...]
set -eu
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/runtime"
chmod 700 "$dir/runtime"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_CACHE_HOME="$dir/cache"
XDG_RUNTIME_DIR="$dir/runtime"
# Tests that change the session's settings run only when they see this, never on a person's own session.
KQM_PRIVATE_SESSION=1
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR KQM_PRIVATE_SESSION
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DCONF_PROFILE GSETTINGS_BACKEND
status=0
dbus-run-session -- "$@" || status=$?
exit $status
