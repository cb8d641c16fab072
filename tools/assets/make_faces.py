#!/usr/bin/python3
"""Draws the project's own avatar illustrations and the default chat background:
dist/src/FaceImg/face (1).jpg .. face (100).jpg (120 x 120), the two default avatars
assets/png/default_avatar_left.png and _right.png, and dist/src/BGImg.jpg (1242 x 2208).
Every choice comes from a fixed seed, so a run gives the same pictures.

Needs python3-pil.
"""
import math
import pathlib
import random

from PIL import Image, ImageDraw, ImageFilter

ROOT = pathlib.Path(__file__).resolve().parents[2]
FACES = ROOT / "dist" / "src" / "FaceImg"
PNG = ROOT / "assets" / "png"
S = 4                     # drawn at 4x, then reduced: smooth edges
SIZE = 120

BACKGROUNDS = [(244, 204, 161), (186, 220, 232), (205, 232, 196), (240, 198, 208), (214, 204, 240),
               (250, 228, 160), (190, 206, 236), (232, 232, 226), (176, 226, 214), (246, 214, 190),
               (220, 196, 176), (200, 230, 240)]
SKINS = [(255, 224, 196), (246, 208, 172), (232, 186, 148), (206, 150, 112), (164, 112, 80), (250, 216, 190)]
HAIRS = [(40, 32, 30), (70, 48, 36), (110, 74, 48), (160, 110, 60), (20, 20, 24), (190, 150, 90),
         (120, 120, 128), (150, 60, 50)]
SHIRTS = [(70, 110, 170), (200, 80, 80), (60, 150, 120), (240, 240, 240), (50, 50, 60), (230, 170, 60),
          (140, 90, 160), (90, 170, 210), (220, 120, 150), (120, 140, 90)]
HAIR_STYLES = ["short", "long", "bun", "side", "curly", "cap", "bob", "spiky"]
EYES = ["dot", "smile", "round"]
MOUTHS = ["smile", "grin", "flat", "open"]


def shade(c, f):
    return tuple(max(0, min(255, int(v * f))) for v in c)


def face(seed):
    rnd = random.Random(seed)
    bg = rnd.choice(BACKGROUNDS)
    skin = rnd.choice(SKINS)
    hair = rnd.choice(HAIRS)
    shirt = rnd.choice(SHIRTS)
    style = rnd.choice(HAIR_STYLES)
    eyes = rnd.choice(EYES)
    mouth = rnd.choice(MOUTHS)
    glasses = rnd.random() < 0.25
    blush = rnd.random() < 0.4
    beard = style in ("short", "side", "spiky", "cap") and rnd.random() < 0.2
    key = (bg, skin, hair, shirt, style, eyes, mouth, glasses, blush, beard)

    n = SIZE * S
    img = Image.new("RGB", (n, n), bg)
    d = ImageDraw.Draw(img)
    for y in range(n):                       # soft light from the top
        d.line([(0, y), (n, y)], fill=shade(bg, 1.06 - 0.12 * y / n))

    def e(x0, y0, x1, y1, fill, **kw):
        d.ellipse([x0 * S, y0 * S, x1 * S, y1 * S], fill=fill, **kw)

    def arc(box, a0, a1, fill, width):
        d.arc([v * S for v in box], a0, a1, fill=fill, width=int(width * S))

    cx = 60 + rnd.uniform(-2, 2)
    head_w = rnd.uniform(42, 50)
    head_h = head_w * rnd.uniform(1.12, 1.25)
    top = 26 + rnd.uniform(-3, 3)
    if style in ("long", "bob"):
        e(cx - head_w / 2 - 9, top - 8, cx + head_w / 2 + 9, top + head_h + (22 if style == "long" else 6), hair)
    # Shoulders and neck.
    e(cx - 52, 96, cx + 52, 170, shirt)
    d.rectangle([(cx - 9) * S, (top + head_h - 8) * S, (cx + 9) * S, 100 * S], fill=shade(skin, 0.92))
    e(cx - 52, 96, cx + 52, 170, shirt)
    d.polygon([((cx - 10) * S, 97 * S), ((cx + 10) * S, 97 * S), (cx * S, 108 * S)], fill=shade(skin, 0.92))
    # Ears and head.
    e(cx - head_w / 2 - 4, top + head_h * 0.42, cx - head_w / 2 + 5, top + head_h * 0.62, shade(skin, 0.95))
    e(cx + head_w / 2 - 5, top + head_h * 0.42, cx + head_w / 2 + 4, top + head_h * 0.62, shade(skin, 0.95))
    e(cx - head_w / 2, top, cx + head_w / 2, top + head_h, skin)
    # Hair on top.
    if style == "short":
        d.chord([(cx - head_w / 2 - 1) * S, (top - 5) * S, (cx + head_w / 2 + 1) * S, (top + head_h * 0.62) * S],
                180, 360, fill=hair)
    elif style in ("long", "bob"):
        d.chord([(cx - head_w / 2 - 2) * S, (top - 6) * S, (cx + head_w / 2 + 2) * S, (top + head_h * 0.7) * S],
                175, 365, fill=hair)
    elif style == "bun":
        e(cx - 11, top - 17, cx + 11, top + 3, hair)
        d.chord([(cx - head_w / 2 - 1) * S, (top - 4) * S, (cx + head_w / 2 + 1) * S, (top + head_h * 0.55) * S],
                180, 360, fill=hair)
    elif style == "side":
        d.chord([(cx - head_w / 2 - 2) * S, (top - 5) * S, (cx + head_w / 2 + 2) * S, (top + head_h * 0.66) * S],
                180, 360, fill=hair)
        d.polygon([((cx - head_w / 2) * S, (top + 14) * S), ((cx + 6) * S, (top + 2) * S),
                   ((cx - head_w / 2 + 2) * S, (top + 24) * S)], fill=hair)
    elif style == "curly":
        for i in range(9):
            a = i / 8
            x = cx - head_w / 2 + a * head_w
            yy = top + 2 - 6 * (1 - abs(a - 0.5) * 2)
            e(x - 8, yy - 8, x + 8, yy + 8, hair)
    elif style == "cap":
        colour = rnd.choice(SHIRTS)
        d.chord([(cx - head_w / 2 - 2) * S, (top - 6) * S, (cx + head_w / 2 + 2) * S, (top + head_h * 0.6) * S],
                180, 360, fill=colour)
        d.rectangle([(cx - head_w / 2 - 2) * S, (top + head_h * 0.27) * S, (cx + head_w / 2 + 14) * S,
                     (top + head_h * 0.33) * S], fill=shade(colour, 0.8))
    elif style == "spiky":
        pts = []
        for i in range(8):
            x = cx - head_w / 2 + i * head_w / 7
            pts += [(x * S, (top + 8) * S), ((x + head_w / 14) * S, (top - 9 + (i % 2) * 3) * S)]
        pts += [((cx + head_w / 2) * S, (top + 14) * S), ((cx - head_w / 2) * S, (top + 14) * S)]
        d.polygon(pts, fill=hair)
    # Face.
    ey = top + head_h * 0.52
    dx = head_w * 0.2
    ink = (45, 38, 36)
    for sx in (-1, 1):
        x = cx + sx * dx
        if eyes == "dot":
            e(x - 2.6, ey - 2.6, x + 2.6, ey + 2.6, ink)
        elif eyes == "smile":
            arc((x - 4, ey - 2, x + 4, ey + 5), 200, 340, ink, 1.6)
        else:
            e(x - 4, ey - 4, x + 4, ey + 4, (255, 255, 255))
            e(x - 2.2, ey - 2.2, x + 2.2, ey + 2.2, ink)
        arc((x - 5, ey - 10, x + 5, ey - 3), 200, 340, shade(hair, 0.9), 1.5)
        if blush:
            e(x - 5 + sx * 3, ey + 6, x + 5 + sx * 3, ey + 10, (240, 150, 150))
        if glasses:
            d.rounded_rectangle([(x - 7) * S, (ey - 6) * S, (x + 7) * S, (ey + 6) * S], radius=3 * S,
                                outline=(40, 40, 50), width=int(1.5 * S))
    if glasses:
        d.line([((cx - dx + 7) * S, ey * S), ((cx + dx - 7) * S, ey * S)], fill=(40, 40, 50), width=int(1.5 * S))
    my = top + head_h * 0.76
    if beard:
        d.chord([(cx - head_w / 2 + 3) * S, (top + head_h * 0.45) * S, (cx + head_w / 2 - 3) * S,
                 (top + head_h + 3) * S], 0, 180, fill=hair)
    if mouth == "smile":
        arc((cx - 7, my - 5, cx + 7, my + 3), 20, 160, (150, 60, 60), 1.8)
    elif mouth == "grin":
        d.chord([(cx - 7) * S, (my - 5) * S, (cx + 7) * S, (my + 5) * S], 0, 180, fill=(160, 60, 60))
    elif mouth == "flat":
        d.line([((cx - 5) * S, my * S), ((cx + 5) * S, my * S)], fill=(150, 70, 70), width=int(1.8 * S))
    else:
        e(cx - 3.5, my - 3, cx + 3.5, my + 4, (150, 55, 55))
    return img.resize((SIZE, SIZE), Image.LANCZOS), key


def make_faces():
    FACES.mkdir(parents=True, exist_ok=True)
    seen = set()
    seed = 1000
    n = 1
    while n <= 100:
        img, key = face(seed)
        seed += 1
        if key in seen:
            continue
        seen.add(key)
        img.save(FACES / f"face ({n}).jpg", quality=88, optimize=True)
        n += 1
    # The editor's two default avatars: fixed picks outside the random hundred.
    for name, s in (("default_avatar_left", 7), ("default_avatar_right", 23)):
        img, _ = face(s)
        img.convert("RGBA").save(PNG / f"{name}.png", optimize=True)


def make_background():
    """A calm, slightly blurred sky over soft hills, 1242 x 2208."""
    w, h = 1242, 2208
    rnd = random.Random(42)
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    top, mid, low = (168, 200, 228), (214, 226, 236), (246, 222, 204)
    for y in range(h):
        t = y / (h - 1)
        if t < 0.6:
            a, b, u = top, mid, t / 0.6
        else:
            a, b, u = mid, low, (t - 0.6) / 0.4
        d.line([(0, y), (w, y)], fill=tuple(int(a[i] + (b[i] - a[i]) * u) for i in range(3)))
    glow = Image.new("L", (w, h), 0)
    g = ImageDraw.Draw(glow)
    for _ in range(14):
        r = rnd.uniform(60, 220)
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.7)
        g.ellipse([x - r, y - r, x + r, y + r], fill=int(rnd.uniform(18, 45)))
    img.paste((255, 255, 255), (0, 0), glow.filter(ImageFilter.GaussianBlur(40)))
    for i, (base, colour) in enumerate(((1650, (160, 186, 196)), (1800, (128, 162, 170)), (1960, (104, 140, 146)))):
        hills = Image.new("L", (w, h), 0)
        hd = ImageDraw.Draw(hills)
        pts = [(0, h)]
        phase = rnd.uniform(0, 6.28)
        for x in range(0, w + 20, 20):
            y = base + 60 * math.sin(x / (260 + 80 * i) + phase) + 30 * math.sin(x / 97 + 2 * phase)
            pts.append((x, y))
        pts.append((w, h))
        hd.polygon(pts, fill=255)
        hills = hills.filter(ImageFilter.GaussianBlur(3 + 2 * (2 - i)))
        img.paste(colour, (0, 0), hills)
    img = img.filter(ImageFilter.GaussianBlur(2))
    img.save(ROOT / "dist" / "src" / "BGImg.jpg", quality=84, optimize=True)


if __name__ == "__main__":
    make_faces()
    make_background()
    print("faces, default avatars and background written")
