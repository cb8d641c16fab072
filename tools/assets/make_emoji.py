#!/usr/bin/python3
"""Makes the two emoji sets laid beside the program and the emoji picker's cells:

  dist/src/表情/emoji/emoji_0.png .. emoji_469.png     Twemoji (graphics CC-BY 4.0), 48 x 48
  dist/src/表情/qq/Expression_1@2x.png .. _104@2x.png  Fluent Emoji Flat (MIT), 48 x 48
  assets/png/picker/e_000.png .. e_470.png            the same emoji at 23 x 23, the last one empty
  assets/png/picker/q_000.png .. q_104.png            (make_picker_strips.py puts them in strips)
  assets/emoji-map.tsv                                which emoji each number is

The sources are npm packages at fixed versions, fetched with `npm pack` into a cache
folder (EMOJI_CACHE, default build/emoji-sources). Needs npm, rsvg-convert, python3-pil.
"""
import io
import json
import os
import pathlib
import subprocess
import tarfile

from PIL import Image

ROOT = pathlib.Path(__file__).resolve().parents[2]
CACHE = pathlib.Path(os.environ.get("EMOJI_CACHE", ROOT / "build" / "emoji-sources"))
PACKAGES = {
    "twemoji": "@twemoji/svg@15.0.0",
    "fluent": "@iconify-json/fluent-emoji-flat@1.2.6",
    "order": "unicode-emoji-json@0.9.0",
}
EMOJI_DIR = ROOT / "dist" / "src" / "表情" / "emoji"
QQ_DIR = ROOT / "dist" / "src" / "表情" / "qq"
PICKER = ROOT / "assets" / "png" / "picker"
FILE_SIZE = 48
CELL = 23

# How many of each group the "emoji" set takes, in Unicode's order.
EMOJI_QUOTAS = [("Smileys & Emotion", 170), ("People & Body", 60), ("Animals & Nature", 80),
                ("Food & Drink", 70), ("Activities", 40), ("Travel & Places", 20), ("Objects", 60),
                ("Symbols", 100)]
EMOJI_COUNT = 470
QQ_COUNT = 104


def fetch(key):
    package = PACKAGES[key]
    dest = CACHE / key
    if not (dest / "package" / "package.json").exists():
        CACHE.mkdir(parents=True, exist_ok=True)
        name = subprocess.run(["npm", "pack", "--silent", package], cwd=CACHE, check=True,
                              capture_output=True, text=True).stdout.strip().splitlines()[-1]
        with tarfile.open(CACHE / name) as tar:
            tar.extractall(dest)
    return dest / "package"


def codepoints(ch, keep_fe0f=True):
    return "-".join(f"{ord(c):x}" for c in ch if keep_fe0f or ord(c) != 0xFE0F)


def render(svg_bytes, size):
    png = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"],
                         input=svg_bytes, check=True, capture_output=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    assert img.size == (size, size)
    px = img.load()
    for y in range(size):                       # clear transparent pixels' colour
        for x in range(size):
            if px[x, y][3] == 0:
                px[x, y] = (0, 0, 0, 0)
    return img


def main():
    tw = fetch("twemoji")
    fl = fetch("fluent")
    order_pkg = fetch("order")
    ordered = json.loads((order_pkg / "data-ordered-emoji.json").read_text())
    info = json.loads((order_pkg / "data-by-emoji.json").read_text())
    icons = json.loads((fl / "icons.json").read_text())
    chars = json.loads((fl / "chars.json").read_text())

    def twemoji_svg(ch):
        for keep in (True, False):
            p = tw / f"{codepoints(ch, keep)}.svg"
            if p.exists():
                return p.read_bytes()
        return None

    def fluent_svg(ch):
        name = chars.get(codepoints(ch, True)) or chars.get(codepoints(ch, False))
        if name is None:
            return None
        alias = icons.get("aliases", {}).get(name)
        icon = icons["icons"].get(name) or (alias and icons["icons"].get(alias["parent"]))
        if icon is None:
            return None
        w = icon.get("width", icons.get("width", 16))
        h = icon.get("height", icons.get("height", 16))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}">'
                f'{icon["body"]}</svg>').encode()

    emoji_set = []
    for group, quota in EMOJI_QUOTAS:
        taken = 0
        for ch in ordered:
            if taken == quota or len(emoji_set) == EMOJI_COUNT:
                break
            if info.get(ch, {}).get("group") == group:
                svg = twemoji_svg(ch)
                if svg:
                    emoji_set.append((ch, svg))
                    taken += 1
    assert len(emoji_set) == EMOJI_COUNT, len(emoji_set)

    qq_set = []
    for ch in ordered:
        if len(qq_set) == QQ_COUNT:
            break
        if info.get(ch, {}).get("group") in ("Smileys & Emotion", "People & Body"):
            svg = fluent_svg(ch)
            if svg:
                qq_set.append((ch, svg))
    assert len(qq_set) == QQ_COUNT, len(qq_set)

    for d in (EMOJI_DIR, QQ_DIR, PICKER):
        d.mkdir(parents=True, exist_ok=True)
    rows = ["set\tnumber\tfile\temoji\tcodepoints\tname\tsource"]
    blank = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    for i, (ch, svg) in enumerate(emoji_set):
        render(svg, FILE_SIZE).save(EMOJI_DIR / f"emoji_{i}.png", optimize=True)
        render(svg, CELL).save(PICKER / f"e_{i:03d}.png", optimize=True)
        rows.append(f"e\t{i}\temoji_{i}.png\t{ch}\t{codepoints(ch)}\t{info[ch]['name']}\tTwemoji 15.0")
    blank.save(PICKER / f"e_{EMOJI_COUNT:03d}.png", optimize=True)
    for i, (ch, svg) in enumerate(qq_set):
        n = i + 1
        render(svg, FILE_SIZE).save(QQ_DIR / f"Expression_{n}@2x.png", optimize=True)
        render(svg, CELL).save(PICKER / f"q_{i:03d}.png", optimize=True)
        rows.append(f"q\t{n}\tExpression_{n}@2x.png\t{ch}\t{codepoints(ch)}\t{info[ch]['name']}\tFluent Emoji Flat 1.2.6")
    blank.save(PICKER / f"q_{QQ_COUNT:03d}.png", optimize=True)
    (ROOT / "assets" / "emoji-map.tsv").write_text("\n".join(rows) + "\n", encoding="utf-8")
    print(f"emoji: {len(emoji_set)} + {len(qq_set)} files and picker cells written")


if __name__ == "__main__":
    main()
