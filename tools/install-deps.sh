#!/usr/bin/env bash
# Installs every Debian package Strike Ops needs to build, test and run. Safe to run again:
# packages already present are skipped, and apt is only touched when something is missing.
# Usage: tools/install-deps.sh [EXTRA-PACKAGE...]   (extra packages are installed the same way)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libopenal-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev nlohmann-json3-dev libstb-dev
  libpng-dev zlib1g-dev libjpeg-dev
  libglm-dev fonts-dejavu-core espeak-ng
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri mesa-utils
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "install-deps: installing ${missing[*]}"
# env carries the setting past sudo, which would drop it from the environment.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
