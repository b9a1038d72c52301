#!/usr/bin/env bash
# Builds the Debian package of the game into build/package/ (or $BUILD_DIR/package/) from the
# build folder, building what is out of date first. Install it with
# `sudo apt-get install ./build/package/hoopdrop_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
if [ ! -f "$dir/CPackConfig.cmake" ]; then
    bash scripts/build.sh "$@"
fi
cmake --build "$dir" -j "$(nproc)"
(cd "$dir" && cpack -G DEB --config CPackConfig.cmake >/dev/null)
ls "$dir"/package/hoopdrop_*.deb
