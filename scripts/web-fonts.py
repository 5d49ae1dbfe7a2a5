#!/usr/bin/python3
"""Cuts the game's fonts down to the characters the page can show, for its data file.

The theme's font families (assets/ui/theme.cfg, [Fonts] family[]) are found through
fontconfig as on the desktop. The characters kept: ASCII, Latin-1, general punctuation,
the compatibility jamo, the 2,350 Hangul syllables of KS X 1001, the stand-in for symbols no
font has, and every character written anywhere under the given source folders (captions,
tables, messages), read afresh at each build so a new caption cannot lose its glyphs. Each
family, first to last, keeps those of the characters it has that no earlier one had; a
family left with nothing is not packed.

    web-fonts.py OUT_DIR THEME_CFG FOLDER...

Writes OUT_DIR/<family>.ttf (the pattern with ':' and ' ' as '-', as the page's glyph
cache names them) and OUT_DIR/characters.txt (what was asked, for a look).
"""
import logging
import os
import re
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

STAND_IN = 0x25CF  # the glyph cache draws it for a symbol no font has


def families(theme_path):
    found, section = [], None
    with open(theme_path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line.strip("[]")
            elif section == "Fonts" and re.match(r"family\[\]\s*=", line):
                found.append(line.split("=", 1)[1].strip())
    # The glyph cache's own default when the theme names none.
    return found or ["NanumSquareRound:bold", "NanumGothic:bold", "DejaVu Sans"]


def ks_x_1001_syllables():
    syllables = set()
    for lead in range(0xB0, 0xC9):
        for trail in range(0xA1, 0xFF):
            try:
                text = bytes([lead, trail]).decode("euc_kr")
            except UnicodeDecodeError:
                continue
            if "\uac00" <= text <= "\ud7a3":
                syllables.add(ord(text))
    return syllables


def written_characters(folders):
    chars = set()
    for folder in folders:
        for directory, _, files in os.walk(folder):
            for name in files:
                try:
                    with open(os.path.join(directory, name), encoding="utf-8") as f:
                        chars.update(ord(c) for c in f.read())
                except (UnicodeDecodeError, OSError):
                    continue  # not text
    return {c for c in chars if c >= 0x20 and c != 0x7F}


def wanted_characters(folders):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0x2000, 0x2070))
    chars |= set(range(0x3131, 0x318F)) | ks_x_1001_syllables() | {STAND_IN}
    return chars | written_characters(folders)


def font_file(family):
    out = subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 else ""


def main(out_dir, theme, folders):
    # fontTools names every table it drops (a font editor's private ones); the sizes say enough.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".ttf"):
            os.remove(os.path.join(out_dir, old))
    left = wanted_characters(folders)
    with open(os.path.join(out_dir, "characters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(chr(c) for c in sorted(left)))
    for family in families(theme):
        path = font_file(family)
        if not path:
            print(f"web-fonts: {family} is not installed", file=sys.stderr)
            continue
        cmap = TTFont(path, lazy=True).getBestCmap()
        mine = {c for c in left if c in cmap}
        if not mine:
            continue
        left -= mine
        target = os.path.join(out_dir, re.sub(r"[: ]", "-", family) + ".ttf")
        options = subset.Options()
        options.name_IDs = ["*"]
        subsetter = subset.Subsetter(options)
        font = TTFont(path)
        subsetter.populate(unicodes=mine)
        subsetter.subset(font)
        font.save(target)
        print(f"web-fonts: {family}: {len(mine)} characters, {os.path.getsize(target)} bytes",
              file=sys.stderr)
    shown = {c for c in left if c > 0x7F and not 0x2000 <= c < 0x2070 and not 0xA0 <= c < 0x100}
    if shown:
        print("web-fonts: no font has " + " ".join(f"U+{c:04X}" for c in sorted(shown)),
              file=sys.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
