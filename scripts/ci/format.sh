#!/usr/bin/env bash
# CI: every C++ file is formatted as .clang-format says (fix with clang-format-14 -i FILE).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/ci/need.sh clang-format-14
find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format-14 --dry-run --Werror
echo "clang-format: clean"
