#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libsdl2-image-dev libbox2d-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
    libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev libfontconfig-dev
    fonts-wqy-microhei)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "hoopdrop needs these Debian packages: ${missing[*]}" >&2
    echo "install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
echo "installing: ${missing[*]}" >&2
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/hoopdrop-apt.log 2>&1 || { cat /tmp/hoopdrop-apt.log >&2; exit 1; }
