#!/usr/bin/env bash
# The web build's browser tests: builds the site (scripts/web.sh) and the native tools they use
# (hoopdrop-gateway), installs Debian's chromium and the suite's npm packages when missing, and
# runs tests/web in headless chromium. Ends with the line "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."

need=()
command -v chromium >/dev/null || need+=(chromium)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "the browser tests need: sudo apt-get install ${need[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${need[@]}" >/tmp/hoopdrop-web-apt.log 2>&1 ||
        { cat /tmp/hoopdrop-web-apt.log >&2; exit 1; }
fi

native=${BUILD_DIR:-build}
[ -x "$native/hoopdrop-gateway" ] || bash scripts/build.sh
bash scripts/web.sh

# The lock file pins puppeteer-core; it drives the system's chromium and downloads no browser.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
    ! cmp -s tests/web/package-lock.json tests/web/node_modules/.hoopdrop-lock; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json tests/web/node_modules/.hoopdrop-lock
fi

export HOOPDROP_BUILD; HOOPDROP_BUILD=$(cd "$native" && pwd)
cd tests/web
node --test --test-concurrency=1 \
    --test-reporter=tap --test-reporter-destination=stdout \
    --test-reporter=./support/summary-reporter.mjs --test-reporter-destination=stdout \
    ./*.test.mjs
