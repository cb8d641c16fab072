#!/usr/bin/python3
"""Puts the emoji picker's cells side by side, one strip per set, from the committed cells:

  assets/png/picker/e_000.png .. e_470.png  ->  assets/png/picker_strip_e.png (10833 x 23)
  assets/png/picker/q_000.png .. q_104.png  ->  assets/png/picker_strip_q.png (2415 x 23)

Cell i lies at x = 23 i, its pixels unchanged. The program decodes one strip per set
instead of one file per cell: each decode costs about a millisecond under Wine.
Standard library only: the cells are 8-bit RGBA PNGs without interlacing.
"""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
PICKER = ROOT / "assets" / "png" / "picker"
CELL = 23
SETS = {"e": 471, "q": 105}


def chunks(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(kind, line, prior, bpp):
    out = bytearray(line)
    for i in range(len(out)):
        a = out[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        if kind == 1:
            out[i] = (out[i] + a) & 0xFF
        elif kind == 2:
            out[i] = (out[i] + b) & 0xFF
        elif kind == 3:
            out[i] = (out[i] + (a + b) // 2) & 0xFF
        elif kind == 4:
            out[i] = (out[i] + paeth(a, b, c)) & 0xFF
        else:
            assert kind == 0, f"filter {kind}"
    return bytes(out)


def read_rgba(path):
    """The rows of an 8-bit RGBA PNG, each as bytes."""
    idat = b""
    for kind, body in chunks(path.read_bytes()):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), f"{path.name}: not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prior = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        prior = unfilter(raw[start], raw[start + 1:start + 1 + stride], prior, 4)
        rows.append(prior)
    return width, height, rows


def filtered(line, prior, bpp):
    """The row with the filter whose bytes sum smallest (the usual heuristic)."""
    best = None
    for kind in range(5):
        out = bytearray([kind])
        for i, x in enumerate(line):
            a = line[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            predictor = (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]
            out.append((x - predictor) & 0xFF)
        score = sum(v if v < 128 else 256 - v for v in out[1:])
        if best is None or score < best[0]:
            best = (score, bytes(out))
    return best[1]


def write_rgba(path, width, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw, prior = b"", bytes(width * 4)
    for row in rows:
        raw += filtered(row, prior, 4)
        prior = row
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    for name, count in SETS.items():
        rows = [b""] * CELL
        for i in range(count):
            width, height, cell = read_rgba(PICKER / f"{name}_{i:03d}.png")
            assert (width, height) == (CELL, CELL), f"{name}_{i:03d}.png is {width} x {height}"
            rows = [row + line for row, line in zip(rows, cell)]
        out = ROOT / "assets" / "png" / f"picker_strip_{name}.png"
        write_rgba(out, CELL * count, rows)
        print(f"{out.relative_to(ROOT)}: {count} cells")


if __name__ == "__main__":
    main()
