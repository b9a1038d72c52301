#!/usr/bin/env bash
# Installs the named Debian packages a CI step needs, when any is missing.
set -euo pipefail
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet.
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/hoopdrop-ci-apt.log 2>&1 ||
    { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
        >/tmp/hoopdrop-ci-apt.log 2>&1 || { cat /tmp/hoopdrop-ci-apt.log >&2; exit 1; }
