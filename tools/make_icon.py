#!/usr/bin/env python3
"""Draws the editor's program icon.

Usage: make_icon.py OUTPUT.ico

Writes an icon file with a 32 x 32 and a 16 x 16 image (32-bit colour with
alpha and the AND mask): a small map of four terrain cells under a grid with a
red cursor frame, drawn here from code. Standard library only, deterministic.
"""
import struct
import sys

GRID = (40, 32, 48, 255)
CELLS = ((86, 170, 72, 255), (70, 120, 220, 255), (150, 120, 80, 255), (100, 190, 90, 255))
CURSOR = (230, 40, 60, 255)


def draw(size):
    """Rows of RGBA pixels, top row first."""
    half = size // 2
    px = [[GRID] * size for _ in range(size)]
    for y in range(1, size - 1):
        for x in range(1, size - 1):
            if x == half or y == half:
                continue
            px[y][x] = CELLS[(y > half) * 2 + (x > half)]
    t = max(1, size // 16)
    for i in range(half - 1, size - 1):
        for k in range(t):
            for (x, y) in ((i, half - 1 + k), (i, size - 2 - k), (half - 1 + k, i), (size - 2 - k, i)):
                px[y][x] = CURSOR
    return px


def image(size):
    px = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)  # every pixel opaque
    return header + colour + mask


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make_icon.py OUTPUT.ico\n")
        return 2
    images = [(s, image(s)) for s in (32, 16)]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, body in images:
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    data += b"".join(body for _, body in images)
    with open(sys.argv[1], "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
