#!/usr/bin/env python3
"""Prints which src/ folders include which, and the includes that point upward in the layer
order of docs/ARCHITECTURE.md (one line each: folder, header, count)."""
import collections
import os
import re

ORDER = ["engine", "util", "analytics", "services", "data", "profiles", "game", "meta",
         "leaderboard", "ui", "app"]
FOLDERS = set(ORDER) | {"platform"}
INCLUDE = re.compile(r'#include "([^"/]+)/([^"]+)"')

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
uses = collections.defaultdict(collections.Counter)
upward = collections.Counter()
for folder, _, files in os.walk(root):
    relative = os.path.relpath(folder, root)
    source = relative.split(os.sep)[0]
    if source not in FOLDERS:
        continue
    for name in files:
        if not name.endswith((".h", ".cpp")):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as text:
            for line in text:
                match = INCLUDE.match(line)
                if not match or match.group(1) == source or match.group(1) not in FOLDERS:
                    continue
                target = match.group(1)
                uses[source][target] += 1
                if source in ORDER and target in ORDER and ORDER.index(target) > ORDER.index(source):
                    upward[(source, target + "/" + match.group(2))] += 1

for source in ORDER + ["platform"]:
    listed = ", ".join(f"{t} ({n})" for t, n in sorted(uses[source].items()))
    print(f"{source}: {listed or '-'}")
total = sum(upward.values())
print(f"\n{total} upward includes of {sum(sum(c.values()) for c in uses.values())}:")
for (source, header), count in sorted(upward.items()):
    print(f"  {source} -> {header} ({count})")
