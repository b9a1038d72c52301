#!/usr/bin/env python3
"""Writes the page's font: WenQuanYi Micro Hei cut down to the characters the game can show
(printable ASCII, Latin-1, and every other character in the given folders' texts and sources),
as WOFF. The whole font is 5 MB; the subset is what a phone downloads."""
import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

TEXT_SUFFIXES = {".json", ".txt", ".cpp", ".h", ".csv"}


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    found |= set("…–—‘’“”•€™←→↑↓★☆✓✔✕✖♥")
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                found |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in found if c.isprintable() and not c.isspace() or c == " "}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    font = TTCollection(args.font).fonts[0] if args.font.endswith(".ttc") else None
    options = subset.Options()
    options.flavor = "woff"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(characters(args.folders))))
    if font is None:
        font = subset.load_font(args.font, options)
    subsetter.subset(font)
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(out), options)
    print(f"font subset: {len(font.getGlyphOrder())} glyphs, {out.stat().st_size} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
