#!/usr/bin/env bash
# Draws every screen in every skin (or the skins named) at three screen shapes and puts each
# skin's pictures on one contact sheet: build/gallery/<skin>.png, a row per screen shape.
#   bash scripts/gallery.sh [SKIN_ID...]
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v montage >/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "the gallery needs ImageMagick: sudo apt-get install imagemagick" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick \
        >/tmp/hoopdrop-apt.log 2>&1 || { cat /tmp/hoopdrop-apt.log >&2; exit 1; }
fi

dir=${BUILD_DIR:-build}
bash scripts/build.sh >/dev/null
out="$dir/gallery"
rm -rf "$out/shots"
args=()
for skin in "$@"; do args+=(--skin "$skin"); done
"$dir/hoopdrop-gallery" --out "$out/shots" ${args[@]+"${args[@]}"} >/dev/null

for skinDir in "$out"/shots/*/; do
    skin=$(basename "$skinDir")
    shots=("$skinDir"*.png)
    columns=$((${#shots[@]} / 3))
    montage -font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc -label '%t' -pointsize 14 -geometry 'x400+6+6' -tile "${columns}x3" \
        -background '#202020' -fill '#E0E0E0' -title "skin $skin" "${shots[@]}" "$out/$skin.png"
    echo "$out/$skin.png"
done
