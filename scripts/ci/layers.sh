#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it in the layer order (the Layers section
# of docs/ARCHITECTURE.md), or when a folder is missing from the order. A cycle between folders needs at least one such
# upward include, so this also fails on every cycle; folders including each other are named.
# The programs' entry files directly in src/ may include any folder.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Bottom to top: each folder may include only itself and the folders before it.
order=(engine analytics util ui data services meta profiles game leaderboard screens app)
# The platform folders stand beside the game: they see the engine only.
declare -A allowed_extra=([platform]="engine")

declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done

status=0
for dir in src/*/; do
    folder=$(basename "$dir")
    if [[ -z ${rank[$folder]+x} && -z ${allowed_extra[$folder]+x} ]]; then
        echo "layers: src/$folder has no place in the layer order (scripts/ci/layers.sh)" >&2
        status=1
    fi
done

declare -A edges
while IFS=: read -r file line text; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/' <<<"$text")
    from=$(cut -d/ -f2 <<<"$file")
    [[ $target == "$from" ]] && continue
    [[ -z ${rank[$target]+x} && $target != platform ]] && continue
    edges[$from:$target]=1
    if [[ -n ${allowed_extra[$from]+x} ]]; then
        [[ " ${allowed_extra[$from]} " == *" $target "* ]] && continue
        echo "$file:$line: includes $target/, but $from/ may include only ${allowed_extra[$from]}/" >&2
        status=1
    elif [[ $target == platform || ${rank[$target]} -gt ${rank[$from]} ]]; then
        echo "$file:$line: includes $target/, which sits above $from/ in the layer order" >&2
        status=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' src --include='*.h' \
    --include='*.cpp' --include='*.h.in' | grep -E '^src/[^/:]+/')

for edge in "${!edges[@]}"; do
    from=${edge%%:*} to=${edge##*:}
    if [[ -n ${edges[$to:$from]+x} && $from < $to ]]; then
        echo "layers: src/$from and src/$to include each other" >&2
    fi
done

if [[ $status -ne 0 ]]; then
    echo "layers: order is ${order[*]} (bottom to top)" >&2
fi
exit $status
