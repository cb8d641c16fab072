#!/usr/bin/python3
"""Writes the bad-input corpus of the robustness tests (tests/corpus/): small damaged
log files, Config.ini files and pictures. Large cases (a 400 000-character record,
10 000 records, a 20 000 x 20 000 PNG header, a 1 GiB file) are made by the tests
themselves. "$dir$" in a file stands for the test's program folder.
Usage: tools/make-bad-input-corpus.py [REPO]"""
import os
import struct
import sys
import zlib

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
OUT = os.path.join(ROOT, "tests", "corpus")


def gbk(text):
    return text.encode("gbk")


def write(name, data):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def png(width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


# ---- log files ----
write("log/nul-bytes.txt",
      gbk("12:00|x|1|x|0|x|零之前\r\n|x|1|x|1|x|中间") + b"\0" + gbk("零之后\r\n|x|1|x|0|x|再后一行\r\n"))
write("log/lone-lead-bytes.txt",
      gbk("|x|1|x|0|x|结尾") + b"\x81\r\n" +
      gbk("10:00") + b"\x81" + gbk("|x|1|x|1|x|分隔符被吞\r\n") +
      gbk("|x|1|x|0|x|") + b"\x81\x81\x81\r\n" +
      gbk("|x|1|x|1|x|末尾无换行") + b"\xfe")
write("log/many-separators.txt",
      b"|x|" * 20 + b"\r\n" +
      gbk("|x|1|x|0|x|甲|x|乙|x|丙\r\n") +
      b"|x||x||x|\r\n" +
      b"|x||x|\r\n" +
      b"|x|x|x|x|x|x|x|\r\n" +
      gbk("|x|1|x|1|x|正常\r\n"))
write("log/lf-only.txt", gbk("|x|1|x|0|x|一\n|x|1|x|1|x|二\n|x|0|x|0|x|三\n"))
write("log/utf8-bom.txt",
      b"\xef\xbb\xbf" + "|x|1|x|0|x|你好\r\n|x|1|x|1|x|在吗\r\n".encode("utf-8"))
write("log/absurd-values.txt", gbk(
    "|x|-1|x|0|x|种类-1\r\n"
    "|x|7|x|1|x|种类7\r\n"
    "|x|99999999999|x|0|x|种类很大\r\n"
    "|x|-2147483648|x|1|x|种类最小\r\n"
    "|x|abc|x|0|x|种类是字母\r\n"
    "|x|1|x|-7|x|发送者-7\r\n"
    "|x|1|x|99999999999|x|发送者很大\r\n"
    "|x|3|x|0|x|-99999999999999999999.999999\r\n"
    "|x|3|x|1|x|abc\r\n"
    "|x|4|x|0|x|1.2.3.4.5\r\n"
    "|x|4|x|1|x|" + "9" * 300 + "\r\n"
    "|x|3|x|0|x|.\r\n"
    "|x|4|x|1|x|-\r\n"
    "|x|5|x|0|x|-5\r\n"
    "|x|5|x|1|x|99999999999\r\n"
    "|x|5|x|0|x|abc\r\n"
    "|x|6|x|1|x|" + "恭喜发财" * 100 + "\r\n"
    "|x|0|x|0|x|$name$$name$$name$\r\n"
    "|x|1|x|1|x|/e999/q999/e/q/e00/e-01\r\n"))
# The truncated JPEG last: whether it decodes depends on the platform's decoder.
write("log/picture-records.txt", gbk(
    "|x|2|x|0|x|$dir$\\not-a-picture.png\r\n"
    "|x|2|x|0|x|$dir$\\tall-10x4000.png\r\n"
    "|x|2|x|1|x|$dir$\\wide-4000x10.png\r\n"
    "|x|2|x|0|x|$dir$\\transparent.png\r\n"
    "|x|2|x|1|x|$dir$\\huge-header.png\r\n"
    "|x|2|x|0|x|$dir$\\no-such-file.png\r\n"
    "|x|2|x|1|x|$dir$\r\n"
    "|x|2|x|0|x|CON\r\n"
    "|x|2|x|1|x|\\\\.\\pipe\\chatshot-none\r\n"
    "|x|2|x|0|x|\r\n"
    "|x|2|x|1|x|$dir$\\truncated.jpg\r\n"))

# ---- Config.ini ----
write("config/garbage-values.ini", gbk(
    "[IOS8]\r\n"
    "Phone_Time=25:99 不是时间" + "很长" * 100 + "\r\n"
    "Phone_Power=99999999999\r\n"
    "Phone_Power_Charging=maybe\r\n"
    "Phone_Power_ShowNum=-1\r\n"
    "Phone_Signal=-3\r\n"
    "Phone_Network=7\r\n"
    "Phone_Font=不存在的字体\r\n"
    "Phone_Lock=\r\n"
    "Phone_360=1 1\r\n"
    "Phone_GPS=TRUE\r\n"
    "Phone_Alarm=0x1\r\n"
    "Phone_Operator=" + "运营商" * 100 + "\r\n"
    "Velto_MsgNum=-99999999999\r\n"
    "Velto_BGMode=2\r\n"
    "Velto_BGIMG=$dir$\\no\\such\\folder\\bg.jpg\r\n"
    "Velto_Name1=" + "名" * 1000 + "\r\n"
    "Velto_Name2=%s%n%x$name$\r\n"
    "=====\r\n"
    "[\r\n"
    "[IOS8\r\n"
    ";Phone_Time=comment\r\n"))
write("config/missing-section.ini", gbk(
    "Phone_Time=11:11\r\nPhone_GPS=0\r\n[Other]\r\nPhone_Alarm=0\r\nkeep=我的\r\n"))
write("config/binary.ini",
      b"[IOS8]\r\nPhone_Time=\x01\x02\xff\xfe\x81\r\nPhone_Power=5\r\n" + bytes(range(0, 256)) +
      b"\r\n[Other]\r\nkeep=me\r\nPhone_GPS=0\r\n")

# ---- pictures ----
write("pictures/not-a-picture.png", gbk("这不是图片，只是一段文字。This is not a picture.\r\n"))
with open(os.path.join(ROOT, "dist", "src", "FaceImg", "face (1).jpg"), "rb") as f:
    face = f.read()
write("pictures/truncated.jpg", face[: len(face) // 2])
write("pictures/tall-10x4000.png", png(10, 4000, lambda x, y: (200, 30, 30, 255)))
write("pictures/wide-4000x10.png", png(4000, 10, lambda x, y: (30, 30, 200, 255)))
# Left half fully transparent, right half half-transparent green.
write("pictures/transparent.png", png(120, 120, lambda x, y: (0, 0, 0, 0) if x < 60 else (0, 160, 0, 128)))
