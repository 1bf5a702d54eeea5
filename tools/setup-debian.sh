#!/bin/sh
# Installs what the editor needs to build, run and test on Debian 12 (run as root).
set -e
export DEBIAN_FRONTEND=noninteractive
packages="cmake g++ make pkg-config libhidapi-dev libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev libpng-dev libzstd-dev xvfb xauth fonts-noto-cjk umockdev libumockdev-dev
          libx11-dev libxi-dev libxtst-dev libglib2.0-dev libglib2.0-bin gsettings-desktop-schemas dbus-daemon dconf-cli dconf-service
          x11-xserver-utils xinput libkf5config-bin
          desktop-file-utils appstream groff-base bash-completion dpkg-dev lintian python3-jsonschema clang-format clang-tidy file weston qt6-wayland qt6-translations-l10n"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
fi
