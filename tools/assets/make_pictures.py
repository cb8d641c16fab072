#!/usr/bin/python3
"""Makes the embedded pictures in assets/png from the SVG sources in assets/art and
from the few pictures that are easier to state as numbers (gradient, battery, frame).

The nine-patch table below repeats the guide positions the renderer relies on: the art
is drawn without guides, its middle bands are made exactly uniform along their tiling
direction, and then the magenta guide columns and rows are inserted at the 1-based
positions X1, X2 and Y1, Y2 (full lines, so row 0 and column 0 each hold two).

Needs Debian's librsvg2-bin (rsvg-convert), python3-pil and python3-numpy.
Run it again after changing a source; it rewrites every file it makes.
"""
import io
import pathlib
import subprocess

import numpy as np
from PIL import Image, ImageFont, ImageDraw

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art"
OUT = ROOT / "assets" / "png"
XIHEI = ROOT / "dist" / "src" / "fonts" / "XiHei.ttf"
ROBOTO = ROOT / "assets" / "fonts" / "Roboto-Regular.ttf"

GUIDE = (255, 0, 255, 255)
MASK = (255, 0, 254, 255)

# name, art source, picture size, X1, X2, Y1, Y2, kind
NINE_PATCHES = [
    ("text_bubble_left", "text_bubble_left", (177, 123), 37, 164, 79, 109, "art"),
    ("text_bubble_right", "text_bubble_right", (177, 123), 14, 141, 79, 109, "art"),
    ("voice_bubble_left", "voice_bubble_left", (177, 123), 118, 157, 97, 105, "art"),
    ("voice_bubble_right", "voice_bubble_right", (177, 123), 21, 60, 97, 105, "art"),
    ("notice_box", "notice_box", (83, 60), 12, 71, 13, 48, "art"),
    ("card_left", "card_left", (166, 162), 38, 151, 78, 97, "art"),
    ("card_right", "card_right", (166, 162), 16, 129, 78, 97, "art"),
    ("red_packet_card_right", "card_right", (166, 162), 16, 129, 78, 97, "art"),
    ("photo_mask_left", "photo_shape_left", (167, 150), 29, 157, 80, 140, "mask"),
    ("photo_mask_right", "photo_shape_right", (167, 150), 11, 139, 80, 140, "mask"),
    ("photo_frame_left", "photo_frame_left", (167, 150), 29, 157, 80, 140, "art"),
    ("photo_frame_right", "photo_frame_right", (167, 150), 11, 139, 80, 140, "art"),
]

# Plain pictures rendered from one SVG at their own size.
ICONS = [
    ("transfer_icon", (102, 102)),
    ("received_icon", (102, 102)),
    ("red_packet_icon", (106, 118)),
    ("card_footer_logo", (42, 45)),
    ("back_arrow_icon", (45, 90)),
    ("person_icon", (90, 90)),
    ("input_bar", (1242, 135)),
    ("capture_cursor", (32, 32)),
    ("capture_cancel", (12, 12)),
    ("capture_confirm", (16, 12)),
]

# The status bar painter's order: bolt, location, alarm, rotation lock, round plus.
STATUS_ICONS = [
    ("status_bolt", (18, 29)),
    ("status_location", (25, 26)),
    ("status_alarm", (28, 27)),
    ("status_lock", (34, 30)),
    ("status_plus", (39, 38)),
]

# Battery fill: from x = 3 up to, not including, these columns, cell by cell.
BATTERY_PLAIN_ENDS = [5, 8, 15, 23, 30, 36, 42, 48, 54, 60, 66]
BATTERY_CHARGING_ENDS = [5, 8, 11, 23, 30, 36, 42, 48, 54, 60, 66]
BATTERY_RED = (255, 59, 48)
BATTERY_GREEN = (76, 217, 100)
WHITE = (255, 255, 255)


def render_svg(svg, size):
    """The SVG (a file or its text) rendered at exactly size as an RGBA array."""
    w, h = size
    args = ["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png"]
    if isinstance(svg, pathlib.Path):
        data = subprocess.run(args + [str(svg)], check=True, capture_output=True).stdout
    else:
        data = subprocess.run(args, input=svg.encode(), check=True, capture_output=True).stdout
    img = Image.open(io.BytesIO(data)).convert("RGBA")
    assert img.size == (w, h), (svg, img.size)
    return np.array(img)


def save(name, pixels):
    """Writes plain 8-bit RGBA PNG, no ancillary chunks."""
    OUT.mkdir(parents=True, exist_ok=True)
    img = Image.fromarray(np.ascontiguousarray(pixels, dtype=np.uint8), "RGBA")
    img.save(OUT / f"{name}.png", optimize=True)


def clean_transparent(pixels):
    """Fully transparent pixels become 0,0,0,0, so equal looks give equal bytes."""
    pixels = pixels.copy()
    pixels[pixels[..., 3] == 0] = 0
    return pixels


def flatten_bands(art, x1, x2, y1, y2):
    """Makes the middle column band identical column by column and the middle row band
    row by row: they are tiled, so any variation along them would show as stripes."""
    art = art.copy()
    c0, c1 = x1 - 1, x2 - 2          # art columns of the middle band
    r0, r1 = y1 - 1, y2 - 2          # art rows of the middle band
    mid_c = (c0 + c1) // 2
    mid_r = (r0 + r1) // 2
    art[:, c0:c1] = art[:, mid_c:mid_c + 1]
    art[r0:r1, :] = art[mid_r:mid_r + 1, :]
    return art


def insert_guides(art, size, x1, x2, y1, y2):
    w, h = size
    assert art.shape[:2] == (h - 2, w - 2)
    cols = [x for x in range(w) if x not in (x1 - 1, x2 - 1)]
    rows = [y for y in range(h) if y not in (y1 - 1, y2 - 1)]
    pic = np.zeros((h, w, 4), np.uint8)
    pic[np.ix_(rows, cols)] = art
    pic[:, [x1 - 1, x2 - 1]] = GUIDE
    pic[[y1 - 1, y2 - 1], :] = GUIDE
    return pic


def make_nine_patches():
    for name, src, size, x1, x2, y1, y2, kind in NINE_PATCHES:
        w, h = size
        art = render_svg(ART / f"{src}.svg", (w - 2, h - 2))
        if kind == "mask":
            # Binary: outside the bubble exactly opaque 0xFF00FE (the colour key), inside clear.
            inside = art[..., 3] >= 128
            art = np.zeros_like(art)
            art[~inside] = MASK
        art = clean_transparent(flatten_bands(art, x1, x2, y1, y2))
        save(name, insert_guides(art, size, x1, x2, y1, y2))


def make_icons():
    for name, size in ICONS:
        save(name, clean_transparent(render_svg(ART / f"{name}.svg", size)))
    for i, (name, size) in enumerate(STATUS_ICONS):
        save(f"status_{i}", clean_transparent(render_svg(ART / f"{name}.svg", size)))


def make_avatar_frame():
    # A faint dark rim 3 pixels wide around the 120 x 120 avatar, darkest next to it.
    pic = np.zeros((126, 126, 4), np.uint8)
    for ring, alpha in enumerate((7, 10, 15)):
        a, b = ring, 126 - ring
        pic[a:b, a:b] = (0, 0, 0, alpha)
    pic[3:123, 3:123] = 0
    save("avatar_frame", pic)


def make_gradient():
    w, h = 1275, 192
    top, bottom = np.array([24, 23, 27], float), np.array([48, 48, 49], float)
    t = (np.arange(h) / (h - 1))[:, None]
    rgb = np.rint(top + (bottom - top) * t).astype(np.uint8)
    pic = np.zeros((h, w, 4), np.uint8)
    pic[..., :3] = rgb[:, None, :]
    pic[..., 3] = 230
    save("top_bar_gradient", pic)


def make_signal_dots():
    for n in range(1, 6):
        dots = []
        for i in range(5):
            cx = 7.6 + i * 21.2
            if i < n:
                dots.append(f'<circle cx="{cx:.2f}" cy="8" r="7.3" fill="#ffffff"/>')
            else:
                dots.append(f'<circle cx="{cx:.2f}" cy="8" r="6.6" fill="none" stroke="#ffffff" stroke-width="1.4"/>')
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="16" viewBox="0 0 100 16">'
               + "".join(dots) + "</svg>")
        save(f"signal_dots_{n}", clean_transparent(render_svg(svg, (100, 16))))


def text_picture(size, text, font_path, font_size, top, left=0):
    """White text on transparent; its ink starts at row top and column left."""
    font = ImageFont.truetype(str(font_path), font_size)
    ink = font.getbbox(text)
    cover = Image.new("L", size, 0)
    ImageDraw.Draw(cover).text((left - ink[0], top - ink[1]), text, font=font, fill=255)
    pic = np.zeros((size[1], size[0], 4), np.uint8)
    pic[..., :3] = 255
    pic[..., 3] = np.array(cover)
    # Nothing may be cut off at the edges.
    a = pic[..., 3]
    assert a[:, -1].max() == 0 and a[-1, :].max() == 0, (text, size)
    return clean_transparent(pic)


def make_status_texts():
    for i, name in enumerate(["中国联通", "中国移动", "中国电信"]):
        save(f"carrier_{i}", text_picture((142, 40), name, XIHEI, 31, top=1, left=1))
    save("network_0", text_picture((57, 27), "3G", ROBOTO, 35, top=1, left=1))
    save("network_1", text_picture((57, 27), "4G", ROBOTO, 35, top=1, left=1))
    save("network_2", clean_transparent(render_svg(ART / "wifi.svg", (37, 27))))


def battery_cell(end, fill):
    cell = np.zeros((31, 75, 4), np.uint8)
    outline = np.zeros((31, 75), bool)
    outline[2:29, 0:69] = True
    outline[4:27, 2:67] = False          # 2-pixel outline around a 1-pixel gap
    for y, x in ((2, 0), (2, 68), (28, 0), (28, 68)):
        outline[y, x] = False            # softened corners
    outline[11:20, 69:72] = True          # the terminal
    cell[outline] = (*WHITE, 255)
    if end is not None:
        cell[5:26, 3:end] = (*fill, 255)
    return cell


def make_battery():
    for name, ends, colour in (("battery_plain", BATTERY_PLAIN_ENDS, None),
                               ("battery_charging", BATTERY_CHARGING_ENDS, BATTERY_GREEN)):
        cells = []
        for i, end in enumerate(ends):
            fill = colour or (BATTERY_RED if i < 2 else WHITE)
            cells.append(battery_cell(end, fill))
        cells.append(np.zeros((31, 75, 4), np.uint8))   # the twelfth cell is never drawn
        save(name, np.concatenate(cells, axis=1))


def main():
    make_nine_patches()
    make_icons()
    make_avatar_frame()
    make_gradient()
    make_signal_dots()
    make_status_texts()
    make_battery()
    print("pictures written to", OUT.relative_to(ROOT))


if __name__ == "__main__":
    main()
