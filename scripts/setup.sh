#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libphysfs-dev
  nlohmann-json3-dev libfontconfig-dev fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  zip python3 python3-pil clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
