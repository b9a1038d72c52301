#!/usr/bin/env bash
# Adds to a built web site what lets a phone install it and start it offline: home-screen icons
# drawn by the game's sprite code (the native hoopdrop-icons tool, built here when missing), the
# web app manifest in the default skin's colours, and the service worker that keeps the
# version's files. The web build calls it last: bash scripts/web-site-extras.sh build-web/site
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:?usage: web-site-extras.sh SITE}
[ -f "$site/index.html" ] || { echo "web-site-extras: $site has no index.html" >&2; exit 1; }

native=${BUILD_DIR:-build}
if [ ! -f "$native/build.ninja" ]; then
    bash scripts/setup.sh
    cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
cmake --build "$native" --target hoopdrop-icons >/dev/null

colours=$("$native/hoopdrop-icons" --skins assets/skins.json --out "$site")
theme=$(sed -n 's/^theme //p' <<<"$colours")
background=$(sed -n 's/^background //p' <<<"$colours")
node tools/web-site/offline_files.mjs "$site" --theme "$theme" --background "$background"
