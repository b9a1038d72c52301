#!/usr/bin/env bash
# Installs the named Debian packages a CI step needs, when any is missing.
set -euo pipefail
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/tmp/hoopdrop-ci-apt.log 2>&1 || { cat /tmp/hoopdrop-ci-apt.log >&2; exit 1; }
