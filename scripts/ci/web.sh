#!/usr/bin/env bash
# CI: builds the page (scripts/web.sh), runs the web platform's own tests under node, and checks
# that the build stops with a clear message when a Debian source package cannot be had.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/web.sh
# The generated .js fetches its .wasm by URL when fetch exists; under node it must read the file.
(cd build-web && node -e "delete globalThis.fetch; require('./web_platform_tests.js')")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
HOOPDROP_WEB_CACHE="$scratch" HOOPDROP_WEB_BOX2D_SOURCE=hoopdrop-no-such-source-package \
    WEB_BUILD_DIR="$scratch/build" bash scripts/web.sh >"$scratch/out" 2>&1 || status=$?
if [ "$status" -ne 1 ] ||
    ! grep -q "the Debian source package 'hoopdrop-no-such-source-package' cannot be had" "$scratch/out"; then
    cat "$scratch/out" >&2
    echo "web.sh did not fail clearly (status $status) on a source package that cannot be had" >&2
    exit 1
fi
echo "web.sh refuses a missing source package clearly: ok"
