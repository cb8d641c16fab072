#!/usr/bin/python3
"""Copies the three digit fonts into assets/fonts and extracts the first face of
WenQuanYi Micro Hei into dist/src/fonts/XiHei.ttf (Wine's GDI+ cannot load a .ttc).

The amounts' font is Roboto Light (Roboto Thin's hairlines read faintly, white on
orange) with its family renamed "Roboto W300": GDI+ may list a private collection's
families by name, and "Roboto Light" would come before "Roboto Medium" there, not in
the order the program adds them.

Needs Debian's fonts-roboto-unhinted, fonts-wqy-microhei and python3-fonttools.
"""
import pathlib
import shutil

from fontTools.ttLib import TTCollection, TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
ROBOTO = pathlib.Path("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
WQY = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")

# Order matters: the program adds them to its private collection in this order.
DIGIT_FONTS = ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-W300.ttf"]
# Made from Roboto-Light.ttf: the name records that carry the family name.
AMOUNT_FONT_SOURCE = "Roboto-Light.ttf"
AMOUNT_FAMILY = "Roboto W300"


def make_amount_font(dest):
    font = TTFont(str(ROBOTO / AMOUNT_FONT_SOURCE))
    font.recalcTimestamp = False  # same bytes on every run
    names = {1: AMOUNT_FAMILY, 3: "Google:" + AMOUNT_FAMILY + ":2017", 4: AMOUNT_FAMILY,
             6: AMOUNT_FAMILY.replace(" ", "-")}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    font.save(str(dest))


def main():
    out = ROOT / "assets" / "fonts"
    out.mkdir(parents=True, exist_ok=True)
    for name in DIGIT_FONTS[:2]:
        shutil.copyfile(ROBOTO / name, out / name)
    make_amount_font(out / DIGIT_FONTS[2])

    face = TTCollection(str(WQY)).fonts[0]
    face.recalcTimestamp = False  # same bytes on every run
    dest = ROOT / "dist" / "src" / "fonts" / "XiHei.ttf"
    dest.parent.mkdir(parents=True, exist_ok=True)
    face.save(str(dest))
    print("fonts:", ", ".join(DIGIT_FONTS), "and", dest.relative_to(ROOT))


if __name__ == "__main__":
    main()
