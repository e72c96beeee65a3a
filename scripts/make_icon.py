#!/usr/bin/env python3
"""Draws the program's icon, resources/velmora.png (64x64, RGBA), with the standard library only.

A dark blue rounded tile holding a small standings table (a gold header row and three rows below
it) under a gold crown. Shapes are coverage-sampled 4x4 per pixel for smooth edges.

    scripts/make_icon.py [output.png]
"""
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4

BACKGROUND = (28, 48, 92)
RIM = (70, 110, 180)
GOLD = (236, 182, 48)
PAPER = (238, 240, 246)
LINE = (150, 160, 185)


def rounded_rect(x, y, left, top, right, bottom, radius):
    """Whether (x, y) lies in the rectangle with corners rounded to `radius`."""
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def crown(x, y):
    """A three-pointed crown over the table."""
    if 20 <= x <= 44 and 15 <= y <= 19:
        return True
    for tip_x in (21, 32, 43):
        # A triangle pointing up from the band, 9 high and 10 wide at its base.
        if 6 <= y <= 15 and abs(x - tip_x) <= (y - 6) * 5 / 9 + 0.5:
            return True
    return False


def colour_at(x, y):
    """The colour of a point of the icon, None outside it (transparent)."""
    if not rounded_rect(x, y, 1, 1, 63, 63, 12):
        return None
    if not rounded_rect(x, y, 3, 3, 61, 61, 10):
        return RIM
    if crown(x, y):
        return GOLD
    if rounded_rect(x, y, 10, 23, 54, 56, 3):
        if y < 31:
            return GOLD
        # Row rules and the column rule between rank and name.
        if any(abs(y - rule) < 0.75 for rule in (39.5, 47.5)) or abs(x - 20) < 0.75:
            return LINE
        return PAPER
    return BACKGROUND


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter type "none"
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // (SAMPLES * SAMPLES)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "resources/velmora.png"
    with open(path, "wb") as out:
        out.write(png(SIZE, SIZE, render()))


if __name__ == "__main__":
    main()
