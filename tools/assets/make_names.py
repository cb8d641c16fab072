#!/usr/bin/python3
"""Writes dist/src/NameList.txt from assets/names.txt: GBK, names separated by CR LF.
There is no line break after the last name: the program splits the text at every
CR LF, and a trailing one would add an empty name to the random picks."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    lines = (ROOT / "assets" / "names.txt").read_text(encoding="utf-8").splitlines()
    names = [n.strip() for n in lines if n.strip() and not n.startswith("#")]
    assert len(names) == len(set(names)), "duplicate names"
    out = ROOT / "dist" / "src" / "NameList.txt"
    out.write_bytes("\r\n".join(names).encode("gbk"))
    print(f"{len(names)} names written to {out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
