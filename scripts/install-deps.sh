#!/bin/sh
# Installs the Debian packages the build needs, when some are missing.
# As root it installs them; otherwise it prints the command and stops.
# xvfb, xdotool and x11-apps (xwd) let the window test drive a real window off screen.
set -e
PACKAGES="cmake g++ clang-14 libclang-rt-14-dev make binutils pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libfreetype-dev fonts-dejavu-core libpixman-1-dev libsdl2-dev libcli11-dev xvfb xdotool x11-apps"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages:$missing"
  echo "Install them with: sudo apt-get install -y --no-install-recommends$missing"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends $missing
