#!/usr/bin/env bash
# CI: packages the game already built in build/ (nothing is compiled again), installs the
# package as a user would, and plays three bot rounds from outside the source tree; the
# package is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${BUILD_DIR:-build}
bash scripts/ci/need.sh dpkg-dev
rm -f "$dir"/package/hoopdrop_*.deb
bash scripts/package.sh
deb=$(ls "$PWD/$dir"/package/hoopdrop_*.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/tmp/hoopdrop-ci-package.log 2>&1 ||
    { cat /tmp/hoopdrop-ci-package.log >&2; exit 1; }
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq hoopdrop >/dev/null 2>&1 || true' EXIT
data=$(mktemp -d)
(cd /tmp && hoopdrop --headless --autoplay 3 --seed 1 --data-dir "$data")
test -f /usr/share/applications/hoopdrop.desktop
test -f /usr/share/icons/hicolor/256x256/apps/hoopdrop.png
rm -rf "$data"
echo "package: $(basename "$deb") installs and plays"
