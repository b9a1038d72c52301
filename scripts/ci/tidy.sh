#!/usr/bin/env bash
# CI: clang-tidy (the checks of .clang-tidy) on the C++ files changed since the merge base with
# main's previous commit ($HOOPDROP_TIDY_BASE names another base), through the compile database
# of the build folder ($BUILD_DIR, default build/) that scripts/test.sh made. A changed header
# is checked through the source file of the same name, and through every file that includes it
# when there is none.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/ci/need.sh clang-tidy-14
build=${BUILD_DIR:-build}
[ -f "$build/compile_commands.json" ] || { echo "clang-tidy: no $build/compile_commands.json" >&2; exit 1; }

base_ref=${HOOPDROP_TIDY_BASE:-main~1}
git rev-parse -q --verify "$base_ref^{commit}" >/dev/null || base_ref=HEAD~1
if ! base=$(git merge-base HEAD "$base_ref" 2>/dev/null); then
    echo "clang-tidy: no base commit to compare with; nothing checked"
    exit 0
fi

mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- src tools tests bench |
    grep -E '\.(cpp|h)$' || true)
files=()
for f in "${changed[@]}"; do
    case "$f" in
        *.cpp) files+=("$f") ;;
        *.h)
            if [ -f "${f%.h}.cpp" ]; then
                files+=("${f%.h}.cpp")
            else
                mapfile -t users < <(grep -rlF --include='*.cpp' "#include \"${f#*/}\"" src tools tests bench || true)
                files+=("${users[@]}")
            fi ;;
    esac
done
# Only what the build compiles has a compile command (fuzz targets and the web platform do not).
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | while read -r f; do
    [ -n "$f" ] && grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && echo "$f"
done || true)
if [ ${#files[@]} -eq 0 ]; then
    echo "clang-tidy: no changed C++ file since $(git rev-parse --short "$base")"
    exit 0
fi
echo "clang-tidy: ${#files[@]} file(s) changed since $(git rev-parse --short "$base")"
# clang cannot read g++'s precompiled headers: without them each file parses its own includes.
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
sed 's| -Winvalid-pch -include [^ ]*/cmake_pch\.hxx||' "$build/compile_commands.json" \
    >"$db/compile_commands.json"
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy-14 -p "$db" --quiet
