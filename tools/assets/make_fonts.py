#!/usr/bin/python3
"""Copies the three digit fonts into assets/fonts and extracts the first face of
WenQuanYi Micro Hei into dist/src/fonts/XiHei.ttf (Wine's GDI+ cannot load a .ttc).

Needs Debian's fonts-roboto-unhinted, fonts-wqy-microhei and python3-fonttools.
"""
import pathlib
import shutil

from fontTools.ttLib import TTCollection

ROOT = pathlib.Path(__file__).resolve().parents[2]
ROBOTO = pathlib.Path("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF")
WQY = pathlib.Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")

# Order matters: the program adds them to its private collection in this order.
DIGIT_FONTS = ["Roboto-Regular.ttf", "Roboto-Medium.ttf", "Roboto-Thin.ttf"]


def main():
    out = ROOT / "assets" / "fonts"
    out.mkdir(parents=True, exist_ok=True)
    for name in DIGIT_FONTS:
        shutil.copyfile(ROBOTO / name, out / name)

    face = TTCollection(str(WQY)).fonts[0]
    face.recalcTimestamp = False  # same bytes on every run
    dest = ROOT / "dist" / "src" / "fonts" / "XiHei.ttf"
    dest.parent.mkdir(parents=True, exist_ok=True)
    face.save(str(dest))
    print("fonts:", ", ".join(DIGIT_FONTS), "and", dest.relative_to(ROOT))


if __name__ == "__main__":
    main()
