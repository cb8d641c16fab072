#!/usr/bin/python3
"""One PNG showing every embedded picture at 1:1 and, below, the pictures put together
at the sizes and places the renderer draws them, plus samples of the files laid beside
the program. Only for looking: contact_sheet.py [OUT.png] (default build/contact-sheet.png).

Needs python3-pil and python3-numpy.
"""
import pathlib
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
PNG = ROOT / "assets" / "png"
SRC = ROOT / "dist" / "src"
FONT = ImageFont.truetype(str(SRC / "fonts" / "XiHei.ttf"), 20)
XIHEI = str(SRC / "fonts" / "XiHei.ttf")
ROBOTO = str(ROOT / "assets" / "fonts" / "Roboto-Regular.ttf")
ROBOTO_MEDIUM = str(ROOT / "assets" / "fonts" / "Roboto-Medium.ttf")
ROBOTO_THIN = str(ROOT / "assets" / "fonts" / "Roboto-W300.ttf")


def load(name):
    return Image.open(PNG / f"{name}.png").convert("RGBA")


def checker(w, h, a=(200, 200, 200), b=(150, 150, 150), s=8):
    y, x = np.mgrid[0:h, 0:w]
    on = ((x // s + y // s) % 2).astype(bool)
    arr = np.zeros((h, w, 4), np.uint8)
    arr[on] = (*a, 255)
    arr[~on] = (*b, 255)
    return Image.fromarray(arr, "RGBA")


def guides(img):
    px = np.array(img)
    top = [x for x in range(img.width) if tuple(px[0, x]) == (255, 0, 255, 255)]
    left = [y for y in range(img.height) if tuple(px[y, 0]) == (255, 0, 255, 255)]
    return top[0] + 1, top[-1] + 1, left[0] + 1, left[-1] + 1


def nine_patch(img, w, h):
    """Tiles the pieces as the renderer does (corners fixed, edges and centre repeated)."""
    x1, x2, y1, y2 = guides(img)
    W, H = img.size
    xs = [(0, x1 - 1), (x1, x2 - x1 - 1), (x2, W - x2)]
    ys = [(0, y1 - 1), (y1, y2 - y1 - 1), (y2, H - y2)]
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    spans_x = [(0, xs[0][1]), (xs[0][1], w - xs[2][1]), (w - xs[2][1], w)]
    spans_y = [(0, ys[0][1]), (ys[0][1], h - ys[2][1]), (h - ys[2][1], h)]
    for r in range(3):
        for c in range(3):
            piece = img.crop((xs[c][0], ys[r][0], xs[c][0] + xs[c][1], ys[r][0] + ys[r][1]))
            (ax, bx), (ay, by) = spans_x[c], spans_y[r]
            for ty in range(ay, by, piece.height):
                for tx in range(ax, bx, piece.width):
                    tile = piece.crop((0, 0, min(piece.width, bx - tx), min(piece.height, by - ty)))
                    out.alpha_composite(tile, (tx, ty))
    return out


def white_text(canvas, xy, text, font_path, size, colour=(255, 255, 255, 255)):
    ImageDraw.Draw(canvas).text(xy, text, font=ImageFont.truetype(font_path, size), fill=colour)


def chat_scene():
    """The chat content drawn at full size with the renderer's positions."""
    W = 1242
    scene = Image.new("RGBA", (W, 1500), (235, 235, 235, 255))
    faces = [Image.open(SRC / "FaceImg" / f"face ({n}).jpg").convert("RGBA").resize((120, 120))
             for n in (3, 4, 5)]
    left_face = Image.open(PNG / "default_avatar_left.png").convert("RGBA").resize((120, 120))
    right_face = Image.open(PNG / "default_avatar_right.png").convert("RGBA").resize((120, 120))

    def avatar(y, me):
        x = W - 153 if me else 27
        scene.alpha_composite(load("avatar_frame"), (x, y - 3))
        scene.alpha_composite(right_face if me else left_face, (x + 3, y))

    y = 40
    # Notice line: box 34 wider than the first line, centred.
    w1 = 330
    scene.alpha_composite(nine_patch(load("notice_box"), w1 + 34, 66), ((W - w1) // 2 - 17, y))
    white_text(scene, ((W - w1) // 2 - 8, y + 12), "上午10:20 你已添加了", XIHEI, 36)
    y += 66 + 63
    # Text, other party: one line of measured width 300.
    avatar(y, False)
    scene.alpha_composite(nine_patch(load("text_bubble_left"), 395, 122), (167, y))
    white_text(scene, (215, y + 38), "你好呀 😀 hi", XIHEI, 48, (0, 0, 0, 255))
    y += 122 + 63
    # Text, me: two lines, full width.
    avatar(y, True)
    scene.alpha_composite(nine_patch(load("text_bubble_right"), 810, 181), (W - 170 - 810, y))
    white_text(scene, (W - 170 - 810 + 48, y + 38), "今天晚上一起吃饭吧，我请客", XIHEI, 48, (0, 0, 0, 255))
    white_text(scene, (W - 170 - 810 + 48, y + 97), "老地方见", XIHEI, 48, (0, 0, 0, 255))
    y += 181 + 63
    # Voice, both sides.
    avatar(y, False)
    scene.alpha_composite(nine_patch(load("voice_bubble_left"), 300, 123), (167, y))
    white_text(scene, (167 + 300 + 20, y + 48), "10''", XIHEI, 40, (150, 150, 150, 255))
    y += 123 + 63
    avatar(y, True)
    scene.alpha_composite(nine_patch(load("voice_bubble_right"), 675, 123), (W - 170 - 675, y))
    y += 123 + 63
    # Cards: transfer from the other party, red packet from me.
    for me, icon, line1, line2, foot in ((False, "transfer_icon", "转账给你", "$88.00", "Velto转账"),
                                         (True, "red_packet_icon", "恭喜发财，大吉大利", "查看红包", "Velto红包")):
        avatar(y, me)
        card = "red_packet_card_right" if me else "card_left"
        cx, ox = (412, 448) if me else (177, 229)
        scene.alpha_composite(nine_patch(load(card), 646, 282), (cx, y))
        scene.alpha_composite(load(icon), (ox, y + 46))
        white_text(scene, (ox + 135, y + 45), line1, XIHEI, 41)
        white_text(scene, (ox + 134, y + 112), line2, ROBOTO_THIN if not me else XIHEI, 41)
        scene.alpha_composite(load("card_footer_logo"), (ox + 527, y + 223))
        white_text(scene, (ox - 6, y + 232), foot, XIHEI, 39, (153, 153, 153, 255))
        y += 282 + 63
    return scene, faces


def photo_scene(faces):
    W = 1242
    scene = Image.new("RGBA", (W, 420), (235, 235, 235, 255))
    bg = Image.open(SRC / "BGImg.jpg").convert("RGBA")
    for me, face in ((False, faces[0]), (True, faces[1])):
        s = 340
        pic = face.resize((272, s))
        mask = nine_patch(load("photo_mask_right" if me else "photo_mask_left"), 272, s)
        m = np.array(mask)
        keyed = np.array(pic)
        keyed[(m[..., 3] == 255) & (m[..., 0] == 255) & (m[..., 2] == 254)] = 0
        x = 800 if me else 167
        scene.alpha_composite(Image.fromarray(keyed, "RGBA"), (x, 30))
        scene.alpha_composite(nine_patch(load("photo_frame_right" if me else "photo_frame_left"), 272, s), (x, 30))
    scene.alpha_composite(bg.resize((200, 356)), (500, 30))
    return scene


def top_bar():
    bar = Image.new("RGBA", (1242, 192), (40, 90, 140, 255))
    bar.alpha_composite(load("top_bar_gradient").crop((0, 0, 1242, 192)))
    white_text(bar, (583, 12), "15:10", ROBOTO_MEDIUM, 34)
    bar.alpha_composite(load("signal_dots_4"), (20, 22))
    bar.alpha_composite(load("carrier_0"), (123, 21))
    bar.alpha_composite(load("network_1"), (288, 16))
    bar.alpha_composite(load("status_0"), (1210, 15))
    cell = np.array(load("battery_charging"))[:, 10 * 75:11 * 75]
    bar.alpha_composite(Image.fromarray(cell, "RGBA"), (1127, 15))
    white_text(bar, (1050, 12), "98%", ROBOTO, 34)
    x = 1030
    for i, (dx, dy) in ((1, (13, 7)), (2, (13, 7)), (3, (13, 7)), (4, (0, 0))):
        icon = load(f"status_{i}")
        bar.alpha_composite(icon, (x - icon.width + dx, dy + 11))
        x -= icon.width + 8
    bar.alpha_composite(load("back_arrow_icon"), (42, 81))
    white_text(bar, (78, 97), "Velto(4)", XIHEI, 49)
    white_text(bar, (540, 97), "小明同学", XIHEI, 53)
    bar.alpha_composite(load("person_icon"), (1107, 81))
    return bar


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "contact-sheet.png"
    names = sorted(p.stem for p in PNG.glob("*.png"))
    # Section 1: every picture at 1:1 on a checkerboard, with its name and size.
    tiles = []
    for n in names:
        img = load(n)
        if n == "input_bar" or n.startswith("top_bar") or n.startswith("battery"):
            continue
        tiles.append((n, img))
    x = y = 10
    row_h = 0
    width = 1700
    placed = []
    for n, img in tiles:
        w = max(img.width, 140) + 20
        if x + w > width:
            x, y = 10, y + row_h + 40
            row_h = 0
        placed.append((n, img, x, y))
        x += w
        row_h = max(row_h, img.height)
    y += row_h + 40
    wide = [load("battery_plain"), load("battery_charging"), load("input_bar"), load("top_bar_gradient")]
    wide_y = y
    y += sum(i.height + 40 for i in wide)
    chat, faces = chat_scene()
    photos = photo_scene(faces)
    bar = top_bar()
    picker = sorted((PNG / "picker").glob("*.png"))
    emoji_dir = SRC / "表情"
    sheet_h = y + bar.height + 20 + chat.height + photos.height + 20 + 500 + 300
    sheet = Image.new("RGBA", (max(width, 1262), sheet_h), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for n, img, px, py in placed:
        sheet.alpha_composite(checker(img.width, img.height), (px, py + 22))
        sheet.alpha_composite(img, (px, py + 22))
        d.text((px, py), f"{n} {img.width}x{img.height}", font=FONT, fill=(0, 0, 0, 255))
    py = wide_y
    for img in wide:
        sheet.alpha_composite(checker(img.width, img.height), (10, py + 22))
        sheet.alpha_composite(img, (10, py + 22))
        d.text((10, py), f"{img.width}x{img.height}", font=FONT, fill=(0, 0, 0, 255))
        py += img.height + 40
    # Section 2: put together at drawn size.
    sheet.alpha_composite(bar, (10, y))
    y += bar.height + 20
    sheet.alpha_composite(chat, (10, y))
    y += chat.height
    sheet.alpha_composite(photos, (10, y))
    y += photos.height + 20
    # Section 3: emoji files at their own size, picker cells, faces.
    x = 10
    for i in range(0, 470, 12):
        sheet.alpha_composite(Image.open(emoji_dir / "emoji" / f"emoji_{i}.png").convert("RGBA"), (x, y))
        x += 50
    x, y = 10, y + 60
    for i in range(1, 105, 3):
        sheet.alpha_composite(Image.open(emoji_dir / "qq" / f"Expression_{i}@2x.png").convert("RGBA"), (x, y))
        x += 50
    x, y = 10, y + 60
    for p in picker[::8]:
        sheet.alpha_composite(Image.open(p).convert("RGBA"), (x, y))
        x += 25
        if x > 1600:
            x, y = 10, y + 25
    x, y = 10, y + 40
    for n in range(1, 101, 4):
        f = Image.open(SRC / "FaceImg" / f"face ({n}).jpg").convert("RGBA")
        sheet.alpha_composite(f, (x, y))
        x += f.width + 4
        if x > 1560:
            x, y = 10, y + f.height + 4
    out.parent.mkdir(parents=True, exist_ok=True)
    sheet.convert("RGB").save(out)
    print("contact sheet:", out)


if __name__ == "__main__":
    main()
