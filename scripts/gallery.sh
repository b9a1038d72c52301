#!/usr/bin/env bash
# Draws every screen in every skin (or the skins named) at three screen shapes and puts each
# skin's pictures on one contact sheet: build/gallery/<skin>.png, a row per screen shape.
#   bash scripts/gallery.sh [SKIN_ID...]      (GALLERY_JOBS skins drawn at a time, default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v montage >/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "the gallery needs ImageMagick: sudo apt-get install imagemagick" >&2
        exit 1
    fi
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends imagemagick; } >/tmp/hoopdrop-apt.log 2>&1 ||
        { cat /tmp/hoopdrop-apt.log >&2; exit 1; }
fi

dir=${BUILD_DIR:-build}
bash scripts/build.sh >/dev/null
out="$dir/gallery"
rm -rf "$out/shots"
# One drawing process per skin, a few at a time.
skins=("$@")
[ ${#skins[@]} -gt 0 ] || mapfile -t skins < <("$dir/hoopdrop-gallery" --list)
printf '%s\n' "${skins[@]}" |
    xargs -P "${GALLERY_JOBS:-4}" -I{} "$dir/hoopdrop-gallery" --out "$out/shots" --skin {} >/dev/null

for skinDir in "$out"/shots/*/; do
    skin=$(basename "$skinDir")
    shots=("$skinDir"*.png)
    columns=$((${#shots[@]} / 3))
    montage -font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc -label '%t' -pointsize 14 \
        -geometry 'x400+6+6' -tile "${columns}x3" -background '#202020' -fill '#E0E0E0' \
        -title "skin $skin" "${shots[@]}" "$out/$skin.png"
    echo "$out/$skin.png"
done
