#!/usr/bin/env python3
"""Draws the media of the default project: pictures, sound effects and music.

Usage: make_media.py OUTPUT_FOLDER

Writes image\\, e_image\\, wave\\ and bgm\\ under the output folder (as normal
sub-folders). Everything is drawn or synthesised here from code; the script
uses the standard library only and is deterministic.

Pictures are 24-bit PNG (BMP for the tool-bar strips and the palette). Pure
black (0, 0, 0) is the transparent colour of the default system data, so
visible pixels never use it; outlines are a very dark violet instead.
"""
import math
import os
import random
import struct
import sys
import zlib

CLEAR = (0, 0, 0)
ERASE = None
INK = (28, 22, 36)

# --------------------------------------------------------------------------
# Canvas and file writers
# --------------------------------------------------------------------------


def _c(col):
    """A visible colour: never the transparent black."""
    r, g, b = (max(0, min(255, int(v))) for v in col)
    if r == 0 and g == 0 and b == 0:
        return (1, 1, 1)
    return (r, g, b)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(col, f):
    return tuple(max(0, min(255, v * f)) for v in col)


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.buf = bytearray(bytes(fill) * (w * h))

    # pixels ---------------------------------------------------------------
    def set(self, x, y, col):
        """Paints a pixel; the colour ERASE makes it transparent."""
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.buf[i:i + 3] = bytes(CLEAR if col is ERASE else _c(col))

    def put_raw(self, x, y, col):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.buf[i:i + 3] = bytes(col)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            return tuple(self.buf[i:i + 3])
        return CLEAR

    def opaque(self, x, y):
        return self.get(x, y) != CLEAR

    # shapes ---------------------------------------------------------------
    def rect(self, x, y, w, h, col):
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(self.w, int(x + w)), min(self.h, int(y + h))
        if x1 <= x0 or y1 <= y0:
            return
        row = bytes(CLEAR if col is ERASE else _c(col)) * (x1 - x0)
        for yy in range(y0, y1):
            i = (yy * self.w + x0) * 3
            self.buf[i:i + len(row)] = row

    def clear_rect(self, x, y, w, h):
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(self.w, int(x + w)), min(self.h, int(y + h))
        row = bytes(3 * max(0, x1 - x0))
        for yy in range(y0, y1):
            i = (yy * self.w + x0) * 3
            self.buf[i:i + len(row)] = row

    def frame(self, x, y, w, h, col, t=1):
        self.rect(x, y, w, t, col)
        self.rect(x, y + h - t, w, t, col)
        self.rect(x, y, t, h, col)
        self.rect(x + w - t, y, t, h, col)

    def ellipse(self, cx, cy, rx, ry, col):
        if rx <= 0 or ry <= 0:
            return
        for yy in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            dy = (yy + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            dx = rx * math.sqrt(1 - dy * dy)
            x0 = int(math.floor(cx - dx + 0.5))
            x1 = int(math.floor(cx + dx - 0.5))
            for xx in range(x0, x1 + 1):
                self.set(xx, yy, col)

    def circle(self, cx, cy, r, col):
        self.ellipse(cx, cy, r, r, col)

    def ring(self, cx, cy, r, t, col):
        for yy in range(int(cy - r - 1), int(cy + r + 2)):
            for xx in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(xx + 0.5 - cx, yy + 0.5 - cy)
                if r - t <= d <= r:
                    self.set(xx, yy, col)

    def line(self, x0, y0, x1, y1, col, t=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            f = i / n
            x = x0 + (x1 - x0) * f
            y = y0 + (y1 - y0) * f
            if t <= 1:
                self.set(math.floor(x), math.floor(y), col)
            else:
                self.circle(x, y, t / 2, col)

    def poly(self, pts, col):
        ys = [p[1] for p in pts]
        for yy in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            sy = yy + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= sy < by) or (by <= sy < ay):
                    xs.append(ax + (sy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for j in range(0, len(xs) - 1, 2):
                for xx in range(int(math.ceil(xs[j] - 0.5)), int(math.floor(xs[j + 1] - 0.5)) + 1):
                    self.set(xx, yy, col)

    # whole-area operations -------------------------------------------------
    def outline(self, x, y, w, h, col=INK):
        """Outlines every visible shape in the area (4-neighbourhood)."""
        marks = []
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if self.opaque(xx, yy):
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = xx + dx, yy + dy
                    if x <= nx < x + w and y <= ny < y + h and self.opaque(nx, ny):
                        marks.append((xx, yy))
                        break
        for xx, yy in marks:
            self.set(xx, yy, col)

    def blit(self, src, sx, sy, w, h, dx, dy, flip=False, key=True):
        for yy in range(h):
            for xx in range(w):
                c = src.get(sx + (w - 1 - xx if flip else xx), sy + yy)
                if key and c == CLEAR:
                    continue
                self.put_raw(dx + xx, dy + yy, c)

    def map_pixels(self, x, y, w, h, fn):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                c = self.get(xx, yy)
                if c != CLEAR:
                    self.set(xx, yy, fn(c, xx - x, yy - y))

    def swap_channels(self, order):
        """Returns a copy with the colour channels permuted (a cheap hue turn)."""
        out = Canvas(self.w, self.h)
        for k, src in enumerate(order):
            out.buf[k::3] = self.buf[src::3]
        return out

    # files -----------------------------------------------------------------
    def save_png(self, path):
        raw = bytearray()
        stride = self.w * 3
        for y in range(self.h):
            raw.append(0)
            raw += self.buf[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n"
        data += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        data += chunk(b"IEND", b"")
        write_file(path, data)

    def save_bmp(self, path):
        stride = (self.w * 3 + 3) & ~3
        pixels = bytearray()
        for y in range(self.h - 1, -1, -1):
            row = bytearray()
            for x in range(self.w):
                r, g, b = self.get(x, y)
                row += bytes((b, g, r))
            row += bytes(stride - len(row))
            pixels += row
        header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        write_file(path, header + info + bytes(pixels))


OUT = "."


def write_file(rel, data):
    path = os.path.join(OUT, *rel.split("\\"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --------------------------------------------------------------------------
# Pixel font (5 x 7) for the few English words drawn into pictures
# --------------------------------------------------------------------------

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    " ": ["00000"] * 7,
}


def text_width(text, scale, gap=1):
    return len(text) * (5 + gap) * scale - gap * scale


def draw_text(cv, x, y, text, scale, col, shadow=None, gap=1):
    for k, ch in enumerate(text):
        glyph = FONT[ch]
        gx = x + k * (5 + gap) * scale
        for r, bits in enumerate(glyph):
            for c, bit in enumerate(bits):
                if bit == "1":
                    if shadow:
                        cv.rect(gx + c * scale + scale // 2 + 1, y + r * scale + scale // 2 + 1, scale, scale, shadow)
        for r, bits in enumerate(glyph):
            for c, bit in enumerate(bits):
                if bit == "1":
                    fill = col(r / 6.0) if callable(col) else col
                    cv.rect(gx + c * scale, y + r * scale, scale, scale, fill)


# --------------------------------------------------------------------------
# Figures: humanoids and monsters, drawn in a 48 x 48 design space
# --------------------------------------------------------------------------


class View:
    """Maps the 48 x 48 design space of a figure (facing left) into a cell."""

    def __init__(self, cv, ox, oy, size=48, flip=False, mask=None):
        self.cv, self.ox, self.oy = cv, ox, oy
        self.s = size / 48.0
        self.size = size
        self.flip = flip
        self.mask = mask  # recolour-mask pass: keeps only the marked colours

    def _col(self, col, key):
        # In the mask pass the parts that keep their colour erase what they cover.
        if self.mask is None or key in self.mask:
            return col
        return ERASE

    def _pt(self, x, y):
        if self.flip:
            x = 48 - x
        return self.ox + x * self.s, self.oy + y * self.s

    def ellipse(self, cx, cy, rx, ry, col, key=""):
        px, py = self._pt(cx, cy)
        self.cv.ellipse(px, py, rx * self.s, ry * self.s, self._col(col, key))

    def circle(self, cx, cy, r, col, key=""):
        self.ellipse(cx, cy, r, r, col, key)

    def rect(self, x, y, w, h, col, key=""):
        self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], col, key)

    def poly(self, pts, col, key=""):
        self.cv.poly([self._pt(x, y) for x, y in pts], self._col(col, key))

    def line(self, x0, y0, x1, y1, col, t=1.0, key=""):
        a, b = self._pt(x0, y0), self._pt(x1, y1)
        self.cv.line(a[0], a[1], b[0], b[1], self._col(col, key), max(1.0, t * self.s))


def arm_end(sx, sy, ang, length):
    a = math.radians(ang)
    return sx - math.sin(a) * length, sy + math.cos(a) * length


def weapon(v, kind, hx, hy, ang, pal, key=""):
    """Weapon in the hand at (hx, hy), pointing at screen angle ang (0 right, 90 down)."""
    a = math.radians(ang)
    dx, dy = math.cos(a), math.sin(a)
    metal, wood = (214, 220, 232), (132, 86, 46)
    if kind == "sword":
        v.line(hx - dx * 3, hy - dy * 3, hx + dx * 16, hy + dy * 16, metal, 2.4)
        v.line(hx + dx * 2, hy + dy * 2, hx + dx * 15, hy + dy * 15, (250, 252, 255), 1)
        v.line(hx - dy * 3.5, hy + dx * 3.5, hx + dy * 3.5, hy - dx * 3.5, (222, 180, 60), 2)
    elif kind == "dagger":
        v.line(hx, hy, hx + dx * 9, hy + dy * 9, metal, 2)
        v.line(hx - dy * 2, hy + dx * 2, hx + dy * 2, hy - dx * 2, (222, 180, 60), 1.5)
    elif kind == "lance":
        v.line(hx - dx * 10, hy - dy * 10, hx + dx * 18, hy + dy * 18, wood, 2)
        tx, ty = hx + dx * 18, hy + dy * 18
        v.poly([(tx + dx * 7, ty + dy * 7), (tx - dy * 3, ty + dx * 3), (tx + dy * 3, ty - dx * 3)], metal)
        v.line(hx - dy * 3, hy + dx * 3, hx + dy * 3, hy - dx * 3, pal["armour"], 2, key="armour")
    elif kind == "staff":
        v.line(hx - dx * 8, hy - dy * 8, hx + dx * 14, hy + dy * 14, wood, 2)
        v.circle(hx + dx * 16, hy + dy * 16, 3.2, pal.get("orb", (120, 200, 255)))
        v.circle(hx + dx * 16 - 1, hy + dy * 16 - 1, 1.2, (240, 250, 255))
    elif kind == "mace":
        v.line(hx - dx * 2, hy - dy * 2, hx + dx * 11, hy + dy * 11, wood, 2)
        v.circle(hx + dx * 13, hy + dy * 13, 3.5, (200, 200, 212))
        v.circle(hx + dx * 13 - 1, hy + dy * 13 - 1, 1.3, (250, 250, 255))
    elif kind == "club":
        v.line(hx - dx * 2, hy - dy * 2, hx + dx * 12, hy + dy * 12, (150, 104, 56), 3.5)
        v.line(hx + dx * 8, hy + dy * 8, hx + dx * 13, hy + dy * 13, (120, 80, 42), 5)
    elif kind == "axe":
        v.line(hx - dx * 3, hy - dy * 3, hx + dx * 14, hy + dy * 14, wood, 2)
        tx, ty = hx + dx * 12, hy + dy * 12
        v.poly([(tx, ty), (tx - dy * 7 - dx * 3, ty + dx * 7 - dy * 3), (tx - dy * 7 + dx * 4, ty + dx * 7 + dy * 4)],
               metal)
    elif kind == "bow":
        # The bow stands across the aim line; the string behind it.
        px, py = -dy, dx
        top = (hx + px * 11, hy + py * 11)
        bot = (hx - px * 11, hy - py * 11)
        mid = (hx + dx * 5, hy + dy * 5)
        for i in range(12):
            f0, f1 = i / 12.0, (i + 1) / 12.0

            def q(f):
                return ((1 - f) ** 2 * top[0] + 2 * f * (1 - f) * mid[0] + f * f * bot[0],
                        (1 - f) ** 2 * top[1] + 2 * f * (1 - f) * mid[1] + f * f * bot[1])
            a0, a1 = q(f0), q(f1)
            v.line(a0[0], a0[1], a1[0], a1[1], (150, 96, 44), 2)
        v.line(top[0], top[1], bot[0], bot[1], (236, 232, 210), 1)


HUMAN_POSES = [
    # lean x, lean y, front arm, back arm, weapon angle, front leg, back leg
    dict(bx=0, by=0, fa=25, ba=-12, wa=235, fl=-3, bl=3),          # 0 stand
    dict(bx=0, by=1, fa=22, ba=-10, wa=238, fl=-3, bl=3),          # 1 stand (breath)
    dict(bx=-2, by=0, fa=35, ba=-25, wa=225, fl=-7, bl=6),         # 2 step
    dict(bx=2, by=0, fa=-150, ba=-30, wa=300, fl=-4, bl=5),        # 3 wind up
    dict(bx=-4, by=1, fa=85, ba=-40, wa=182, fl=-9, bl=7),         # 4 strike
    dict(bx=0, by=0, fa=120, ba=100, wa=250, fl=-3, bl=3, glow=1),  # 5 cast
    dict(bx=4, by=1, fa=-30, ba=-60, wa=300, fl=-1, bl=5, hurt=1),  # 6 hurt
    dict(bx=1, by=1, fa=60, ba=-5, wa=270, fl=-5, bl=4),           # 7 guard
    None,                                                          # 8 down
    dict(bx=0, by=-1, fa=175, ba=-25, wa=272, fl=-4, bl=4),        # 9 victory
]


def humanoid(v, pal, pose_no):
    p = HUMAN_POSES[pose_no]
    if p is None:
        humanoid_down(v, pal)
        return
    bx, by = p["bx"], p["by"]
    skin, hair = pal["skin"], pal["hair"]
    body, armour, legs = pal["body"], pal["armour"], pal["legs"]
    boots = pal.get("boots", (92, 60, 40))
    kind = pal["weapon"]
    small = pal.get("small", 0)  # goblins and the like are smaller
    hy = 13 + small * 5 + by
    top = 19 + small * 4 + by
    hip = 32 + small * 2 + by
    cx = 24 + bx
    # back arm and leg
    sbx, sby = cx + 4, top + 2
    ex, ey = arm_end(sbx, sby, p["ba"], 10 - small * 2)
    v.line(sbx, sby, ex, ey, shade(body, 0.75), 3, key="body")
    v.circle(ex, ey, 1.6, shade(skin, 0.85))
    v.line(cx + 2, hip, cx + 2 + p["bl"], 43, shade(legs, 0.75), 3.6, key="legs")
    v.rect(cx + 2 + p["bl"] - 2, 42, 5, 3, shade(boots, 0.8))
    if pal.get("cape"):
        v.poly([(cx + 1, top), (cx + 7, top + 1), (cx + 10 + bx, hip + 8), (cx + 2, hip + 6)], pal["cape"], key="cape")
    # torso
    v.rect(cx - 5, top, 10, hip - top + 1, body, key="body")
    if pal.get("armoured"):
        v.rect(cx - 5, top, 10, 7, armour, key="armour")
        v.rect(cx - 4, top + 1, 2, 4, shade(armour, 1.25), key="armour")
    v.rect(cx - 5, hip - 3, 10, 2, (110, 72, 40))
    if pal.get("robe"):
        v.poly([(cx - 5, hip - 2), (cx + 5, hip - 2), (cx + 8, 44), (cx - 8, 44)], body, key="body")
    # front leg
    if not pal.get("robe"):
        v.line(cx - 2, hip, cx - 2 + p["fl"], 43, legs, 3.8, key="legs")
        v.rect(cx - 2 + p["fl"] - 3, 42, 5, 3, boots)
    # head
    if pal.get("skull"):
        v.circle(cx, hy, 6, skin)
        v.rect(cx - 5, hy + 3, 6, 4, skin)
        v.circle(cx - 3, hy - 1, 1.6, (40, 30, 60))
        v.rect(cx - 5, hy + 4, 1, 1, (40, 30, 60))
        v.rect(cx - 3, hy + 4, 1, 1, (40, 30, 60))
    else:
        v.circle(cx, hy, 6, skin)
        v.rect(cx - 6.5, hy - 1, 2, 2, skin)  # nose, towards the front
        v.rect(cx - 4, hy - 2, 1.2, 2, (40, 30, 60))  # eye
        if pal.get("ears"):
            v.poly([(cx + 3, hy - 2), (cx + 10, hy - 7), (cx + 6, hy + 1)], skin)
        if pal.get("helmet"):
            v.ellipse(cx, hy - 2, 6.6, 5, pal["helmet"], key="armour")
            v.rect(cx - 6.6, hy - 2, 13.2, 2, shade(pal["helmet"], 0.8), key="armour")
            if pal.get("plume"):
                v.poly([(cx, hy - 7), (cx + 8, hy - 9), (cx + 6, hy - 4)], pal["plume"], key="cape")
        elif pal.get("hood"):
            v.poly([(cx - 6, hy - 1), (cx - 3, hy - 8), (cx + 5, hy - 8), (cx + 8, hy + 3), (cx + 7, hy + 6),
                    (cx + 3, hy + 6), (cx + 3, hy - 2)], pal["hood"], key="body")
        elif pal.get("hat"):
            v.poly([(cx - 9, hy - 3), (cx + 9, hy - 3), (cx + 6, hy - 6), (cx + 4, hy - 15), (cx - 4, hy - 6)],
                   pal["hat"], key="body")
        else:
            v.ellipse(cx + 1.5, hy - 3, 6, 3.6, hair)
            v.rect(cx + 2, hy - 3, 5, 6, hair)
    # front arm and weapon
    sfx, sfy = cx - 3, top + 2
    ex, ey = arm_end(sfx, sfy, p["fa"], 10 - small * 2)
    behind = p["wa"] > 270 or (p["wa"] < 90 and p["wa"] > -90)
    if behind:
        weapon(v, kind, ex, ey, p["wa"], pal)
    v.line(sfx, sfy, ex, ey, body, 3.2, key="body")
    v.circle(ex, ey, 1.8, skin)
    if not behind:
        weapon(v, kind, ex, ey, p["wa"], pal)
    if pal.get("shield") and pose_no != 5:
        sx = cx - 7 if pose_no != 7 else cx - 10
        v.ellipse(sx, top + 9, 3.2, 6.5, pal["shield"], key="armour")
        v.ellipse(sx - 0.5, top + 9, 1.4, 3.2, shade(pal["shield"], 1.35), key="armour")
    if p.get("glow"):
        v.circle(ex - 3, ey - 3, 4.5, pal.get("orb", (140, 220, 255)))
        v.circle(ex - 3, ey - 3, 2.2, (250, 255, 255))
    if p.get("hurt"):
        for dx, dy in ((-10, -6), (-12, 2), (-9, 10)):
            v.line(cx + dx, hy + dy, cx + dx - 4, hy + dy - 1, (255, 240, 120), 1.2)


def humanoid_down(v, pal):
    body, legs, skin = pal["body"], pal["legs"], pal["skin"]
    v.rect(14, 38, 16, 6, body, key="body")
    v.line(30, 41, 43, 42, legs, 3.8, key="legs")
    v.circle(10, 40, 5.5, skin)
    if pal.get("helmet"):
        v.ellipse(9, 38, 5.5, 4, pal["helmet"], key="armour")
    elif not pal.get("skull"):
        v.ellipse(8, 38, 4, 4, pal["hair"])
    v.line(18, 38, 22, 33, shade(body, 0.8), 2.4, key="body")


def monster(v, kind, pal, frame):
    bob = [0, 1, 0, -1, 2, 0, 2, 1, 0, -2][frame]
    lean = [0, 0, -2, 3, -5, 0, 4, 1, 0, 0][frame]
    if kind == "slime":
        squash = [0, 2, 1, -3, 3, 0, 2, 1, 0, -2][frame]
        if frame == 8:
            v.ellipse(24, 41, 15, 4, pal["body"], key="body")
            return
        w, h = 14 + squash, 12 - squash
        v.ellipse(24 + lean, 44 - h, w, h, pal["body"], key="body")
        v.ellipse(20 + lean, 40 - h, w * 0.4, h * 0.35, shade(pal["body"], 1.35), key="body")
        v.ellipse(17 + lean, 42 - h, 2.2, 3, (250, 250, 255))
        v.ellipse(26 + lean, 42 - h, 2.2, 3, (250, 250, 255))
        v.circle(16.5 + lean, 42.5 - h, 1.3, (30, 24, 40))
        v.circle(25.5 + lean, 42.5 - h, 1.3, (30, 24, 40))
        if frame == 5:
            v.circle(10, 20, 4, (200, 255, 160))
    elif kind == "bat":
        flap = [0, 1, 2, 1, 0, 2, 1, 2, 0, 1][frame]
        y = 22 + bob
        if frame == 8:
            y = 40
            flap = 3
        wing = pal["body"]
        elbow, tip = [(-6, -10), (-1, 0), (4, 8), (8, 2)][flap]  # wings up, level, down, folded
        for side in (1, -1):
            v.poly([(24 + lean, y), (24 + lean + side * 16, y + elbow),
                    (24 + lean + side * 20, y + tip), (24 + lean + side * 12, y + 4),
                    (24 + lean + side * 6, y + 6)], wing, key="body")
        v.ellipse(24 + lean, y + 2, 5, 6, shade(wing, 0.8), key="body")
        v.poly([(20 + lean, y - 3), (21 + lean, y - 9), (23 + lean, y - 3)], shade(wing, 0.8), key="body")
        v.poly([(25 + lean, y - 3), (27 + lean, y - 9), (28 + lean, y - 3)], shade(wing, 0.8), key="body")
        v.rect(20.5 + lean, y, 2, 2, (255, 230, 80))
        v.rect(25 + lean, y, 2, 2, (255, 230, 80))
    elif kind == "wolf":
        if frame == 8:
            v.ellipse(24, 40, 15, 5, pal["body"], key="body")
            v.circle(9, 39, 5, pal["body"], key="body")
            return
        y = 30 + bob
        step = [0, 0, 3, -2, -4, 0, 2, 0, 0, 0][frame]
        c = pal["body"]
        v.poly([(36 + lean, y - 2), (44 + lean, y - 9), (42 + lean, y)], shade(c, 0.85), key="body")  # tail
        v.line(33 + lean, y + 4, 35 + lean - step, 44, shade(c, 0.8), 3.4, key="body")
        v.line(15 + lean, y + 4, 13 + lean + step, 44, shade(c, 0.8), 3.4, key="body")
        v.ellipse(25 + lean, y + 1, 13, 7, c, key="body")
        v.ellipse(25 + lean, y + 4, 9, 3, shade(c, 1.3), key="body")
        v.line(30 + lean, y + 5, 31 + lean + step, 44, c, 3.6, key="body")
        v.line(18 + lean, y + 5, 17 + lean - step, 44, c, 3.6, key="body")
        hx, hy = 12 + lean, y - 6 + (2 if frame == 4 else 0)
        v.ellipse(hx, hy, 7, 6, c, key="body")
        v.poly([(hx - 4, hy + 1), (hx - 13, hy + 3), (hx - 12, hy + 6), (hx - 3, hy + 6)], c, key="body")
        v.poly([(hx + 1, hy - 4), (hx + 3, hy - 12), (hx + 6, hy - 3)], c, key="body")
        v.rect(hx - 4, hy - 2, 2, 2, (255, 220, 60))
        v.rect(hx - 13, hy + 2, 2, 2, (40, 30, 40))
        if frame == 4:
            v.poly([(hx - 12, hy + 6), (hx - 4, hy + 6), (hx - 6, hy + 9)], (250, 250, 250))
    elif kind == "dragon":
        if frame == 8:
            v.ellipse(26, 40, 20, 6, pal["body"], key="body")
            v.circle(6, 40, 5, pal["body"], key="body")
            return
        c = pal["body"]
        y = bob
        v.poly([(30 + lean, 20 + y), (46, 2 + y), (44, 22 + y), (38, 26 + y)], pal["wing"], key="cape")  # wing
        v.poly([(38 + lean, 36 + y), (47, 30 + y), (47, 36 + y), (40, 42 + y)], c, key="body")  # tail
        v.ellipse(30 + lean, 32 + y, 12, 10, c, key="body")
        v.ellipse(28 + lean, 35 + y, 8, 6, pal["belly"])
        v.line(34 + lean, 38 + y, 36 + lean, 45, shade(c, 0.8), 5, key="body")
        v.line(24 + lean, 38 + y, 22 + lean, 45, c, 5, key="body")
        v.line(22 + lean, 26 + y, 14 + lean, 14 + y, c, 6, key="body")  # neck
        hx, hy = 11 + lean, 12 + y
        v.ellipse(hx, hy, 7, 5, c, key="body")
        v.poly([(hx - 5, hy - 1), (hx - 14, hy + 1), (hx - 13, hy + 5), (hx - 3, hy + 4)], c, key="body")
        v.poly([(hx + 2, hy - 4), (hx + 9, hy - 11), (hx + 5, hy - 2)], (240, 230, 200))
        v.rect(hx - 4, hy - 2, 2, 2, (255, 240, 80))
        if frame in (4, 5):
            for i in range(5):
                v.circle(hx - 16 - i * 3, hy + 3 + (i % 2), 3 - i * 0.3, (255, 150 + i * 20, 40))
    elif kind == "ghost":
        y = 18 + bob * 2
        c = pal["body"]
        if frame == 8:
            v.ellipse(24, 42, 10, 3, shade(c, 0.6), key="body")
            return
        v.circle(24 + lean, y, 11, c, key="body")
        v.poly([(13 + lean, y), (35 + lean, y), (36 + lean, y + 20), (31 + lean, y + 16), (27 + lean, y + 22),
                (22 + lean, y + 16), (17 + lean, y + 22), (12 + lean, y + 17)], c, key="body")
        v.ellipse(19 + lean, y - 2, 2, 3, (40, 30, 70))
        v.ellipse(26 + lean, y - 2, 2, 3, (40, 30, 70))
        v.ellipse(22 + lean, y + 5, 3, 2, (40, 30, 70))


# The sample's figures; graphic number -> description. Rows of sheet 1.
FIGURES = {
    1: dict(name="swordsman", skin=(250, 206, 170), hair=(150, 82, 34), body=(60, 110, 220), armour=(180, 190, 210),
            legs=(70, 60, 90), weapon="sword", armoured=1, cape=(200, 40, 50)),
    2: dict(name="knight", skin=(240, 196, 160), hair=(90, 60, 30), body=(40, 150, 120), armour=(200, 206, 220),
            legs=(120, 124, 140), weapon="lance", armoured=1, helmet=(196, 204, 222), plume=(220, 50, 60),
            shield=(60, 120, 200), boots=(150, 154, 170)),
    3: dict(name="archer", skin=(246, 204, 168), hair=(230, 190, 90), body=(70, 160, 70), armour=(140, 100, 60),
            legs=(110, 84, 50), weapon="bow", hood=(50, 130, 60)),
    4: dict(name="mage", skin=(246, 210, 180), hair=(200, 200, 220), body=(120, 60, 200), armour=(120, 60, 200),
            legs=(80, 40, 140), weapon="staff", robe=1, hat=(100, 50, 180), orb=(255, 120, 80)),
    5: dict(name="cleric", skin=(250, 214, 186), hair=(250, 230, 150), body=(236, 236, 244), armour=(220, 180, 70),
            legs=(200, 200, 214), weapon="mace", robe=1, hood=(220, 220, 236), orb=(140, 255, 170)),
    6: dict(name="thief", skin=(236, 190, 150), hair=(60, 50, 60), body=(200, 120, 40), armour=(90, 70, 50),
            legs=(70, 60, 60), weapon="dagger"),
    7: dict(name="goblin", skin=(110, 180, 70), hair=(70, 50, 40), body=(150, 100, 60), armour=(120, 80, 50),
            legs=(100, 80, 60), weapon="club", small=1, ears=1),
    8: dict(name="slime", monster="slime", body=(70, 170, 250)),
    9: dict(name="skeleton", skin=(236, 232, 214), hair=(236, 232, 214), body=(200, 196, 180), armour=(150, 140, 120),
            legs=(210, 206, 190), weapon="axe", skull=1, boots=(190, 186, 170)),
    10: dict(name="wolf", monster="wolf", body=(140, 140, 156)),
    11: dict(name="bat", monster="bat", body=(120, 70, 160)),
    12: dict(name="dark knight", skin=(200, 170, 150), hair=(40, 30, 40), body=(70, 50, 90), armour=(90, 80, 110),
             legs=(60, 50, 70), weapon="sword", armoured=1, helmet=(80, 70, 100), plume=(160, 30, 200),
             shield=(120, 30, 60), cape=(120, 20, 60), boots=(60, 50, 70)),
    13: dict(name="dragon", monster="dragon", body=(200, 60, 50), wing=(150, 40, 60), belly=(240, 200, 120)),
    14: dict(name="ghost", monster="ghost", body=(200, 220, 250)),
}
CHARA_FRAMES = 10
MASK_KEYS = {"body", "armour", "cape"}


def draw_figure(cv, gno, x, y, frame, size=48, flip=False, mask=None):
    f = FIGURES[gno]
    v = View(cv, x, y, size, flip, mask)
    if "monster" in f:
        monster(v, f["monster"], f, frame)
    else:
        humanoid(v, f, frame)


# --------------------------------------------------------------------------
# Character sheets, map characters
# --------------------------------------------------------------------------


def make_character_sheets():
    sheet = Canvas(CHARA_FRAMES * 48, 20 * 48)
    mask = Canvas(CHARA_FRAMES * 48, 20 * 48)
    for g in FIGURES:
        for fr in range(CHARA_FRAMES):
            x, y = fr * 48, g * 48
            draw_figure(sheet, g, x, y, fr)
            sheet.outline(x, y, 48, 48)
            draw_figure(mask, g, x, y, fr, mask=MASK_KEYS)
    sheet.save_png("image\\Character1.png")
    mask.save_png("image\\Character1_color.png")
    # Characters 20 and up: the same figures one row up in other colours, without
    # a colour sheet (recolouring then shifts every visible pixel).
    second = Canvas(sheet.w, sheet.h)
    second.blit(sheet, 0, 48, sheet.w, sheet.h - 48, 0, 0)
    second.swap_channels((2, 0, 1)).save_png("image\\Character2.png")


def make_map_chara():
    """Column pairs of 20 graphics: ally facing right (left column), enemy facing left."""
    cv = Canvas(512, 640)
    bases = ((70, 140, 255), (240, 70, 70))

    def unit(g, x, y, side):
        # The same figure for both sides, the ally's mirrored, on a base of its side.
        figure = Canvas(32, 32)
        monster_wide = FIGURES[g].get("monster") in ("wolf", "dragon", "bat")
        size = 32 if monster_wide else 36
        draw_figure(figure, g, 16 - size / 2, 30 - size * 45 / 48, 0, size=size)
        figure.outline(0, 0, 32, 32)
        cell = Canvas(32, 32)
        cell.ellipse(16, 28.5, 11, 3, shade(bases[side], 0.8))
        cell.ellipse(16, 28, 9, 2, bases[side])
        cell.blit(figure, 0, 0, 32, 32, 0, 0, flip=(side == 0))
        cv.blit(cell, 0, 0, 32, 32, x, y)

    for g in FIGURES:
        for side in (0, 1):
            unit(g, (side + (g // 20) * 2) * 32, (g % 20) * 32, side)
    # The stage editor's enemy layer reads graphic g at (g * 32, 32); those cells
    # belong to graphics 21 and above, which the sample leaves unused.
    for g in FIGURES:
        if 2 <= g < 16:
            unit(g, g * 32, 32, 1)
    cv.save_png("image\\MapChara.png")


# --------------------------------------------------------------------------
# Map chips and world-map chips
# --------------------------------------------------------------------------


def noise_fill(cv, x, y, w, h, base, var, seed, dots=None):
    rnd = random.Random(seed)
    for yy in range(h):
        for xx in range(w):
            f = 1 + (rnd.random() - 0.5) * var
            cv.set(x + xx, y + yy, shade(base, f))
    if dots:
        col, n = dots
        for _ in range(n):
            cv.set(x + rnd.randrange(w), y + rnd.randrange(h), col)


def tree(cv, x, y, r, col, trunk=(110, 70, 40)):
    cv.rect(x - 1, y + r - 2, 3, 5, trunk)
    cv.circle(x, y, r, shade(col, 0.75))
    cv.circle(x - 1, y - 1, r - 1.5, col)
    cv.circle(x - 2, y - 2, r / 3, shade(col, 1.3))


def pine(cv, x, y, h, col):
    cv.rect(x - 1, y + h - 3, 2, 3, (100, 66, 40))
    cv.poly([(x, y), (x + h * 0.45, y + h - 2), (x - h * 0.45, y + h - 2)], col)
    cv.poly([(x, y), (x + h * 0.2, y + h - 4), (x - h * 0.1, y + h - 4)], shade(col, 1.3))


def mountain(cv, x, y, w, h, col, snow=True):
    cv.poly([(x, y + h), (x + w / 2, y), (x + w, y + h)], col)
    cv.poly([(x + w / 2, y), (x + w, y + h), (x + w / 2 + 2, y + h)], shade(col, 0.75))
    if snow:
        cv.poly([(x + w / 2, y), (x + w / 2 + w * 0.16, y + h * 0.3), (x + w / 2 - w * 0.16, y + h * 0.3)],
                (245, 248, 255))


def water(cv, x, y, base, seed):
    noise_fill(cv, x, y, 32, 32, base, 0.12, seed)
    rnd = random.Random(seed + 1)
    for _ in range(5):
        wx, wy = rnd.randrange(2, 24), rnd.randrange(3, 30)
        cv.rect(x + wx, y + wy, 4, 1, shade(base, 1.45))
        cv.rect(x + wx + 4, y + wy - 1, 2, 1, shade(base, 1.45))


def brick(cv, x, y, base, mortar, bw=8, bh=4):
    cv.rect(x, y, 32, 32, mortar)
    for r in range(32 // bh):
        off = (bw // 2) if r % 2 else 0
        for c in range(-1, 32 // bw + 1):
            bx = x + c * bw + off
            cv.rect(max(x, bx), y + r * bh, min(bw - 1, x + 32 - bx) if bx >= x else bw - 1 - (x - bx),
                    bh - 1, shade(base, 0.9 + 0.2 * ((r * 7 + c * 3) % 5) / 4))


GRASS = (84, 170, 70)


def grass(cv, x, y, seed):
    noise_fill(cv, x, y, 32, 32, GRASS, 0.18, seed, ((120, 200, 90), 18))


def draw_chip(cv, n, x, y):
    """Terrain chip n at (x, y); 32 x 32, opaque."""
    s = 1000 + n
    if n == 0:      # grass
        grass(cv, x, y, s)
    elif n == 1:    # flowers
        grass(cv, x, y, s)
        rnd = random.Random(s)
        for _ in range(7):
            fx, fy = x + rnd.randrange(3, 29), y + rnd.randrange(3, 29)
            col = rnd.choice([(250, 240, 90), (250, 130, 160), (250, 250, 250)])
            cv.rect(fx, fy, 2, 2, col)
    elif n == 2:    # tall grass
        noise_fill(cv, x, y, 32, 32, (70, 150, 60), 0.2, s)
        rnd = random.Random(s)
        for _ in range(14):
            gx, gy = x + rnd.randrange(2, 30), y + rnd.randrange(6, 31)
            cv.line(gx, gy, gx - 1, gy - 6, (40, 110, 40))
            cv.line(gx + 1, gy, gx + 2, gy - 5, (130, 200, 90))
    elif n == 3:    # forest
        grass(cv, x, y, s)
        tree(cv, x + 9, y + 9, 7, (46, 130, 52))
        tree(cv, x + 23, y + 14, 7, (52, 140, 56))
        tree(cv, x + 11, y + 23, 7, (44, 124, 50))
    elif n == 4:    # dense forest
        noise_fill(cv, x, y, 32, 32, (40, 100, 44), 0.2, s)
        for tx, ty in ((7, -2), (22, -3), (14, 8), (28, 9), (5, 16), (20, 18)):
            pine(cv, x + tx, y + ty, 15, (36, 112, 56))
    elif n == 5:    # hill
        grass(cv, x, y, s)
        cv.ellipse(x + 16, y + 22, 15, 10, (110, 170, 70))
        cv.ellipse(x + 13, y + 19, 9, 5, (150, 200, 100))
    elif n == 6:    # mountain
        noise_fill(cv, x, y, 32, 32, (120, 110, 90), 0.15, s)
        mountain(cv, x + 1, y + 4, 30, 26, (140, 124, 104))
        mountain(cv, x - 6, y + 14, 18, 16, (124, 110, 92), snow=False)
    elif n == 7:    # rocks
        grass(cv, x, y, s)
        for rx, ry, r in ((10, 12, 6), (22, 20, 7), (9, 24, 4)):
            cv.ellipse(x + rx, y + ry, r, r * 0.8, (130, 128, 136))
            cv.ellipse(x + rx - 1, y + ry - 2, r * 0.6, r * 0.4, (176, 174, 184))
    elif n == 8:    # dirt road
        noise_fill(cv, x, y, 32, 32, (184, 146, 96), 0.12, s, ((150, 116, 76), 24))
        rnd = random.Random(s + 7)
        for _ in range(6):
            cv.rect(x + rnd.randrange(30), y + rnd.randrange(30), 2, 1, (206, 172, 122))
    elif n == 9:    # sand
        noise_fill(cv, x, y, 32, 32, (230, 206, 140), 0.12, s, ((200, 176, 116), 30))
    elif n == 10:   # shallow water
        water(cv, x, y, (80, 170, 230), s)
    elif n == 11:   # deep water
        water(cv, x, y, (36, 90, 180), s)
    elif n == 12:   # bridge
        water(cv, x, y, (60, 140, 220), s)
        for i in range(8):
            cv.rect(x, y + 4 + i * 3, 32, 2, (170, 120, 70) if i % 2 else (150, 104, 60))
        cv.rect(x, y + 3, 32, 1, (100, 66, 40))
        cv.rect(x, y + 28, 32, 1, (100, 66, 40))
    elif n == 13:   # swamp
        noise_fill(cv, x, y, 32, 32, (90, 110, 60), 0.2, s)
        for px, py in ((8, 10), (22, 8), (16, 22), (27, 26)):
            cv.ellipse(x + px, y + py, 5, 3, (70, 90, 80))
            cv.rect(x + px - 2, y + py - 1, 2, 1, (130, 150, 120))
    elif n == 14:   # snow
        noise_fill(cv, x, y, 32, 32, (236, 240, 250), 0.06, s, ((200, 210, 236), 20))
    elif n == 15:   # ice
        noise_fill(cv, x, y, 32, 32, (170, 220, 245), 0.08, s)
        cv.line(x + 4, y + 8, x + 14, y + 4, (240, 250, 255))
        cv.line(x + 16, y + 24, x + 28, y + 18, (240, 250, 255))
    elif n == 16:   # stone floor
        cv.rect(x, y, 32, 32, (120, 116, 120))
        for r in range(2):
            for c in range(2):
                noise_fill(cv, x + c * 16 + 1, y + r * 16 + 1, 15, 15, (164, 160, 164), 0.1, s + r * 2 + c)
    elif n == 17:   # stone wall
        brick(cv, x, y, (150, 140, 130), (90, 84, 80))
    elif n == 18:   # castle battlement
        brick(cv, x, y, (170, 166, 176), (100, 96, 110))
        for c in range(4):
            cv.clear_rect(x + c * 8 + 4, y, 4, 5)
            cv.rect(x + c * 8 + 4, y, 4, 5, (60, 60, 80))
    elif n == 19:   # gate
        brick(cv, x, y, (150, 140, 130), (90, 84, 80))
        cv.ellipse(x + 16, y + 14, 10, 10, (110, 70, 40))
        cv.rect(x + 6, y + 14, 20, 18, (110, 70, 40))
        for i in range(4):
            cv.rect(x + 8 + i * 5, y + 8, 1, 24, (80, 50, 30))
        cv.rect(x + 19, y + 20, 2, 2, (230, 200, 80))
    elif n == 20:   # house
        grass(cv, x, y, s)
        cv.rect(x + 5, y + 14, 22, 16, (230, 214, 170))
        cv.poly([(x + 2, y + 15), (x + 16, y + 3), (x + 30, y + 15)], (190, 70, 50))
        cv.rect(x + 13, y + 21, 6, 9, (120, 80, 50))
        cv.rect(x + 7, y + 18, 4, 4, (120, 180, 230))
        cv.rect(x + 21, y + 18, 4, 4, (120, 180, 230))
    elif n == 21:   # fort
        grass(cv, x, y, s)
        cv.rect(x + 4, y + 10, 24, 20, (160, 150, 140))
        for c in range(4):
            cv.rect(x + 4 + c * 7, y + 6, 4, 5, (160, 150, 140))
        cv.rect(x + 13, y + 19, 6, 11, (90, 60, 40))
        cv.rect(x + 15, y + 1, 1, 8, (110, 80, 50))
        cv.poly([(x + 16, y + 1), (x + 24, y + 3), (x + 16, y + 5)], (60, 110, 230))
    elif n == 22:   # wooden floor
        for i in range(4):
            cv.rect(x, y + i * 8, 32, 7, (176, 126, 76) if i % 2 else (164, 116, 70))
            cv.rect(x, y + i * 8 + 7, 32, 1, (110, 74, 44))
            cv.rect(x + (i * 11) % 32, y + i * 8, 1, 7, (110, 74, 44))
    elif n == 23:   # cave floor
        noise_fill(cv, x, y, 32, 32, (100, 86, 76), 0.22, s, ((70, 60, 54), 40))
    elif n == 24:   # red carpet
        cv.rect(x, y, 32, 32, (170, 30, 40))
        cv.rect(x + 3, y, 1, 32, (230, 190, 60))
        cv.rect(x + 28, y, 1, 32, (230, 190, 60))
    elif n == 25:   # pillar
        draw_chip(cv, 16, x, y)
        cv.rect(x + 9, y + 2, 14, 28, (210, 206, 214))
        cv.rect(x + 11, y + 2, 3, 28, (240, 238, 244))
        cv.rect(x + 7, y + 2, 18, 3, (190, 186, 196))
        cv.rect(x + 7, y + 27, 18, 3, (190, 186, 196))
    elif n == 26:   # stairs
        cv.rect(x, y, 32, 32, (90, 86, 90))
        for i in range(6):
            cv.rect(x, y + i * 5 + 2, 32, 5, shade((170, 164, 168), 1 - i * 0.08))
            cv.rect(x, y + i * 5 + 6, 32, 1, (90, 86, 90))
    elif n == 27:   # lava
        noise_fill(cv, x, y, 32, 32, (220, 80, 30), 0.2, s, ((255, 210, 80), 30))


MAP_CHIPS = 28
WORLD_CHIPS = 12


def make_map_chips():
    cv = Canvas(256, 1024)
    for n in range(MAP_CHIPS):
        draw_chip(cv, n, (n % 8) * 32, (n // 8) * 32)
    cv.save_png("image\\MapChip.png")


def draw_world_chip(cv, n, x, y):
    s = 5000 + n
    if n == 0:      # plains
        noise_fill(cv, x, y, 32, 32, (120, 190, 90), 0.12, s, ((150, 210, 110), 12))
    elif n == 1:    # forest
        noise_fill(cv, x, y, 32, 32, (90, 160, 70), 0.12, s)
        for tx, ty in ((8, 5), (22, 5), (15, 15), (6, 20), (24, 20)):
            pine(cv, x + tx, y + ty, 11, (40, 120, 60))
    elif n == 2:    # mountains
        noise_fill(cv, x, y, 32, 32, (120, 190, 90), 0.12, s)
        mountain(cv, x + 2, y + 3, 28, 26, (150, 130, 110))
    elif n == 3:    # sea
        water(cv, x, y, (50, 110, 200), s)
    elif n == 4:    # road
        noise_fill(cv, x, y, 32, 32, (214, 184, 124), 0.08, s, ((190, 160, 104), 16))
    elif n == 5:    # desert
        noise_fill(cv, x, y, 32, 32, (236, 210, 140), 0.1, s)
        cv.ellipse(x + 12, y + 20, 10, 4, (220, 190, 120))
    elif n == 6:    # snowfield
        noise_fill(cv, x, y, 32, 32, (240, 244, 252), 0.05, s)
        pine(cv, x + 20, y + 8, 12, (60, 120, 100))
    elif n == 7:    # bridge
        water(cv, x, y, (50, 110, 200), s)
        cv.rect(x, y + 10, 32, 12, (170, 120, 70))
        for i in range(8):
            cv.rect(x + i * 4, y + 10, 1, 12, (120, 80, 50))
    elif n == 8:    # hills
        noise_fill(cv, x, y, 32, 32, (120, 190, 90), 0.12, s)
        cv.ellipse(x + 10, y + 20, 9, 7, (100, 160, 70))
        cv.ellipse(x + 22, y + 14, 9, 7, (110, 170, 80))
    elif n == 9:    # swamp
        noise_fill(cv, x, y, 32, 32, (100, 130, 80), 0.2, s)
        cv.ellipse(x + 12, y + 12, 6, 3, (70, 100, 90))
        cv.ellipse(x + 22, y + 22, 6, 3, (70, 100, 90))
    elif n == 10:   # shallows
        water(cv, x, y, (90, 170, 230), s)
    elif n == 11:   # river
        water(cv, x, y, (70, 150, 230), s)


def make_world_images():
    cv = Canvas(256, 1024)
    for n in range(WORLD_CHIPS):
        draw_world_chip(cv, n, (n % 8) * 32, (n // 8) * 32)
    cv.save_png("image\\WorldMapChip.png")

    # World events: column 0 the open stage, column 1 the cleared one.
    ev = Canvas(64, 256)

    def castle(x, y, col, flag):
        ev.rect(x + 6, y + 12, 20, 16, col)
        for c in range(3):
            ev.rect(x + 4 + c * 10, y + 6, 6, 22, shade(col, 0.9 + 0.1 * c))
            ev.rect(x + 4 + c * 10, y + 4, 2, 2, col)
            ev.rect(x + 8 + c * 10, y + 4, 2, 2, col)
        ev.rect(x + 13, y + 19, 6, 9, (90, 60, 40))
        ev.rect(x + 15, y, 1, 6, (110, 80, 50))
        ev.poly([(x + 16, y), (x + 23, y + 2), (x + 16, y + 4)], flag)

    def town(x, y, roof):
        for hx, hy in ((3, 12), (17, 8), (12, 19)):
            ev.rect(x + hx, y + hy + 5, 12, 8, (236, 220, 180))
            ev.poly([(x + hx - 1, y + hy + 6), (x + hx + 6, y + hy), (x + hx + 13, y + hy + 6)], roof)
            ev.rect(x + hx + 5, y + hy + 9, 3, 4, (110, 70, 40))

    def cave(x, y, glow):
        mountain(ev, x + 1, y + 3, 30, 27, (130, 116, 100), snow=False)
        ev.ellipse(x + 16, y + 24, 7, 6, (40, 30, 34))
        if glow:
            ev.circle(x + 16, y + 24, 2, glow)

    def tower(x, y, col, top):
        ev.rect(x + 11, y + 6, 10, 24, col)
        ev.poly([(x + 9, y + 7), (x + 16, y), (x + 23, y + 7)], top)
        ev.rect(x + 14, y + 12, 4, 5, (250, 230, 120))
        ev.rect(x + 14, y + 23, 4, 7, (90, 60, 40))

    def camp(x, y, col):
        ev.poly([(x + 4, y + 28), (x + 16, y + 8), (x + 28, y + 28)], col)
        ev.poly([(x + 14, y + 28), (x + 16, y + 18), (x + 18, y + 28)], (70, 50, 40))

    def sign(x, y, col):
        ev.rect(x + 15, y + 14, 3, 16, (120, 80, 50))
        ev.rect(x + 6, y + 6, 20, 10, col)
        ev.rect(x + 9, y + 9, 14, 1, (90, 60, 40))
        ev.rect(x + 9, y + 12, 10, 1, (90, 60, 40))

    red, blue, cleared = (220, 60, 60), (70, 130, 240), (180, 180, 190)
    for col_no, (flag, roof, stone) in enumerate(((red, (200, 70, 50), (210, 200, 190)),
                                                 (blue, (110, 110, 120), (170, 170, 180)))):
        x = col_no * 32
        castle(x, 0, stone, flag)
        town(x, 32, roof)
        cave(x, 64, (255, 200, 80) if col_no == 0 else None)
        tower(x, 96, stone, flag)
        camp(x, 128, (230, 200, 120) if col_no == 0 else cleared)
        sign(x, 160, (200, 160, 100) if col_no == 0 else cleared)
    for r in range(6):
        for c in range(2):
            ev.outline(c * 32, r * 32, 32, 32)
        # the cleared column wears a check mark
        ev.line(36, r * 32 + 24, 40, r * 32 + 29, (80, 230, 90), 2.5)
        ev.line(40, r * 32 + 29, 48, r * 32 + 18, (80, 230, 90), 2.5)
    ev.save_png("image\\WorldEvent.png")

    # The world picture: sea with a compass rose, the 30 x 20 cells of the world map.
    wb = Canvas(960, 640)
    rnd = random.Random(77)
    for y in range(0, 640, 4):
        col = mix((70, 120, 190), (40, 80, 160), y / 640)
        wb.rect(0, y, 960, 4, col)
    for _ in range(400):
        x, y = rnd.randrange(960), rnd.randrange(640)
        wb.rect(x, y, 6, 1, (120, 170, 230))
    wb.ring(880, 560, 50, 3, (240, 230, 190))
    wb.poly([(880, 505), (888, 560), (880, 615), (872, 560)], (240, 230, 190))
    wb.save_png("image\\WorldBack.png")


# --------------------------------------------------------------------------
# Event graphics
# --------------------------------------------------------------------------


def draw_event(cv, g, x, y, phase):
    p = phase
    if g == 1:    # treasure chest
        cv.rect(x + 5, y + 14, 22, 14, (170, 100, 40))
        cv.rect(x + 5, y + 10, 22, 6, (200, 120, 50))
        cv.rect(x + 5, y + 15, 22, 2, (230, 190, 70))
        cv.rect(x + 14, y + 14, 4, 5, (240, 210, 90))
        if p:
            for sx, sy in ((8, 6), (25, 8), (20, 3)):
                cv.rect(x + sx, y + sy, 1, 3, (255, 255, 200))
                cv.rect(x + sx - 1, y + sy + 1, 3, 1, (255, 255, 200))
    elif g == 2:  # signpost
        cv.rect(x + 15, y + 12, 3, 18, (120, 80, 50))
        cv.rect(x + 5, y + 5, 22, 10, (200, 160, 100))
        cv.rect(x + 8, y + 8, 16 - p // 8, 1, (100, 70, 40))
        cv.rect(x + 8, y + 11, 12, 1, (100, 70, 40))
    elif g == 3:  # flag
        cv.rect(x + 9, y + 4, 2, 26, (200, 200, 210))
        wave = 2 if p else -1
        cv.poly([(x + 11, y + 5), (x + 26, y + 7 + wave), (x + 24, y + 12), (x + 27, y + 17 + wave), (x + 11, y + 15)],
                (230, 60, 60))
    elif g == 4:  # crystal
        glow = (160, 240, 255) if p else (100, 200, 250)
        if p:
            cv.circle(x + 16, y + 16, 12, (40, 80, 130))
        cv.poly([(x + 16, y + 3), (x + 24, y + 14), (x + 16, y + 29), (x + 8, y + 14)], glow)
        cv.poly([(x + 16, y + 3), (x + 16, y + 29), (x + 8, y + 14)], shade(glow, 0.75))
    elif g == 5:  # campfire
        cv.rect(x + 7, y + 25, 18, 3, (120, 80, 50))
        cv.line(x + 8, y + 28, x + 24, y + 23, (100, 66, 40), 2)
        h = 14 if p else 11
        cv.poly([(x + 9, y + 25), (x + 16, y + 25 - h - 4), (x + 23, y + 25)], (250, 120, 40))
        cv.poly([(x + 12, y + 25), (x + 16 + (1 if p else -1), y + 25 - h), (x + 20, y + 25)], (255, 220, 80))
    elif g == 6:  # door
        cv.rect(x + 6, y + 4, 20, 26, (150, 140, 130))
        cv.rect(x + 9, y + 7, 14, 23, (120, 76, 44))
        cv.rect(x + 19, y + 17, 2, 2, (240, 210, 90))
    elif g == 7:  # magic circle
        col = (180, 120, 255) if p else (140, 90, 230)
        cv.ring(x + 16, y + 16, 14, 2, col)
        cv.ring(x + 16, y + 16, 9, 1, col)
        for k in range(5):
            a = math.radians(k * 72 - 90 + (18 if p else 0))
            cv.rect(x + 16 + math.cos(a) * 11.5 - 1, y + 16 + math.sin(a) * 11.5 - 1, 3, 3, (250, 230, 255))
    elif g == 8:  # exclamation
        dy = -2 if p else 0
        cv.circle(x + 16, y + 14 + dy, 11, (250, 220, 60))
        cv.rect(x + 14, y + 6 + dy, 4, 11, (180, 60, 40))
        cv.rect(x + 14, y + 19 + dy, 4, 4, (180, 60, 40))
    elif g == 9:  # stairs down
        cv.rect(x + 4, y + 4, 24, 24, (90, 84, 90))
        for i in range(5):
            cv.rect(x + 6, y + 6 + i * 4, 20 - i * 3, 3, (170, 164, 170))
    elif g == 10:  # villager
        cell = Canvas(32, 32)
        draw_figure(cell, 6, -2, -4, 0 if p else 1, size=36)
        cv.blit(cell, 0, 0, 32, 32, x, y)


EVENT_GRAPHICS = 10


# One column pair of 32 graphics: the game holds a sheet's texture whole, so the
# sheet is no wider than its graphics need; a column pair more holds 32 more.
def make_event_sheet():
    cv = Canvas(64 * (EVENT_GRAPHICS // 32 + 1), 1024)
    for g in range(1, EVENT_GRAPHICS + 1):
        for phase in (0, 32):
            x = (g // 32) * 64 + phase
            y = (g % 32) * 32
            draw_event(cv, g, x, y, phase)
            cv.outline(x, y, 32, 32)
    cv.save_png("image\\Event.png")


# --------------------------------------------------------------------------
# Effects: 16 effects per sheet, 8 frames of 64 x 64 per effect
# --------------------------------------------------------------------------


def draw_effect(cv, e, x, y, f):
    t = f / 7.0
    cx, cy = x + 32, y + 32
    if e == 1:    # slash: a crescent that sweeps from upper right to lower left
        a_end = -60 + min(f + 1, 5) * 42
        a_start = -60 + max(0, f - 3) * 42
        if f < 7 and a_end > a_start:
            a = a_start
            while a <= a_end:
                k = (a - a_start) / (a_end - a_start)
                taper = math.sin(math.pi * k)
                r_in = 26 - 9 * taper
                r = math.radians(a)
                col = mix((150, 200, 255), (255, 255, 255), k)
                cv.line(cx + math.cos(r) * r_in, cy + math.sin(r) * r_in, cx + math.cos(r) * 27,
                        cy + math.sin(r) * 27, col, 1)
                a += 2
    elif e == 2:  # thrust
        n = 30 - abs(f - 3) * 6
        cv.line(cx + 24 - n, cy, cx + 26, cy, (250, 250, 255), 3)
        cv.poly([(cx + 30, cy), (cx + 22, cy - 5), (cx + 22, cy + 5)], (200, 220, 255))
        if f >= 3:
            cv.ring(cx + 26, cy, 3 + (f - 3) * 4, 2, (255, 240, 160))
    elif e == 3:  # arrow: flies in from the left and strikes the centre
        if f < 4:
            tx = x + 14 + f * 6
            cv.line(tx - 18, cy, tx, cy, (170, 120, 70), 2)
            cv.poly([(tx + 6, cy), (tx, cy - 3), (tx, cy + 3)], (220, 220, 230))
            cv.rect(tx - 19, cy - 3, 4, 2, (240, 240, 240))
            cv.rect(tx - 19, cy + 2, 4, 2, (240, 240, 240))
        else:
            cv.ring(cx, cy, (f - 3) * 5, 2, (255, 240, 160))
            cv.rect(cx - 1, cy - 1, 3, 3, (255, 250, 200))
    elif e == 4:  # fire
        rnd = random.Random(400 + f)
        r = 6 + f * 3
        for _ in range(30):
            a = rnd.random() * math.tau
            d = rnd.random() * r
            px, py = cx + math.cos(a) * d, cy + math.sin(a) * d - f * 1.5
            col = mix((255, 240, 120), (230, 60, 20), d / max(1, r))
            cv.circle(px, py, 4 - d / max(1, r) * 2.5, col)
    elif e == 5:  # ice
        for k in range(6):
            a = math.radians(k * 60 + 30)
            L = 6 + min(f, 4) * 5
            if f < 7:
                cv.line(cx, cy, cx + math.cos(a) * L, cy + math.sin(a) * L, (200, 240, 255), 3)
                cv.line(cx, cy, cx + math.cos(a) * L, cy + math.sin(a) * L, (250, 255, 255), 1)
        cv.circle(cx, cy, 4 + f * 0.5, (230, 250, 255))
    elif e == 6:  # thunder
        if f % 2 == 0 or f < 4:
            rnd = random.Random(600 + f)
            px, py = cx + rnd.randint(-6, 6), y
            while py < y + 56:
                nx, ny = cx + rnd.randint(-10, 10), py + 8
                cv.line(px, py, nx, ny, (255, 255, 150), 3)
                cv.line(px, py, nx, ny, (255, 255, 255), 1)
                px, py = nx, ny
            cv.circle(px, py, 6, (255, 250, 160))
    elif e == 7:  # heal
        rnd = random.Random(700)
        for k in range(10):
            px = x + 8 + rnd.randrange(48)
            py = y + 60 - ((rnd.randrange(60) + f * 7) % 56)
            cv.rect(px - 1, py - 4, 3, 9, (140, 255, 170))
            cv.rect(px - 4, py - 1, 9, 3, (140, 255, 170))
            cv.rect(px, py - 3, 1, 7, (240, 255, 240))
        cv.ring(cx, cy + 14, 10 + f * 2, 2, (120, 240, 150))
    elif e == 8:  # power up
        for k in range(3):
            r = (f * 4 + k * 10) % 30 + 2
            cv.ring(cx, cy, r, 2, mix((255, 250, 170), (240, 170, 40), r / 32))
        cv.poly([(cx, cy - 16), (cx + 8, cy - 6), (cx + 3, cy - 6), (cx + 3, cy + 10), (cx - 3, cy + 10),
                 (cx - 3, cy - 6), (cx - 8, cy - 6)], (255, 220, 80))
    elif e == 9:  # dark
        rnd = random.Random(900 + f)
        for _ in range(24):
            a = rnd.random() * math.tau
            d = (1 - t) * 28 * rnd.random() + 4
            cv.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, 3, (120, 40, 170))
        cv.circle(cx, cy, 4 + f, (60, 20, 90))
    elif e == 10:  # impact star
        r = 6 + f * 3
        if f < 6:
            pts = []
            for k in range(16):
                a = math.radians(k * 22.5)
                d = r if k % 2 == 0 else r * 0.45
                pts.append((cx + math.cos(a) * d, cy + math.sin(a) * d))
            cv.poly(pts, (255, 240, 120))
            cv.circle(cx, cy, r * 0.3, (255, 255, 255))
    elif e == 11:  # wind
        for k in range(3):
            r = 8 + k * 7
            a0 = f * 40 + k * 90
            for j in range(20):
                a = math.radians(a0 + j * 9)
                cv.set(cx + math.cos(a) * r, cy + math.sin(a) * r * 0.6, (200, 255, 220))
                cv.set(cx + math.cos(a) * r, cy + math.sin(a) * r * 0.6 + 1, (150, 230, 190))
    elif e == 12:  # explosion
        r = 4 + f * 4
        if f < 7:
            cv.circle(cx, cy, r, (230, 80, 30))
            cv.circle(cx, cy, r * 0.7, (255, 170, 50))
            cv.circle(cx, cy, r * 0.4, (255, 250, 180))


EFFECTS = 12
EFFECT_FRAMES = 8


def make_effect_sheets():
    cv = Canvas(EFFECT_FRAMES * 64, 16 * 64)
    for e in range(1, EFFECTS + 1):
        for f in range(EFFECT_FRAMES):
            draw_effect(cv, e, f * 64, e * 64, f)
    cv.save_png("image\\Effect1.png")
    # The other sheets hold the same effects in other colours.
    orders = [(1, 2, 0), (2, 0, 1), (0, 2, 1), (2, 1, 0), (1, 0, 2), (1, 2, 0), (2, 0, 1)]
    for k, order in enumerate(orders):
        cv.swap_channels(order).save_png("image\\Effect%d.png" % (k + 2))


# --------------------------------------------------------------------------
# Symbols (16 x 16 icons, 32 per row)
# --------------------------------------------------------------------------


def draw_icon(cv, n, x, y):
    metal, wood, gold = (210, 214, 226), (150, 100, 50), (240, 200, 60)
    if n == 0:     # sword
        cv.line(x + 3, y + 12, x + 12, y + 3, metal, 2)
        cv.line(x + 3, y + 9, x + 6, y + 13, gold, 1.5)
        cv.line(x + 1, y + 14, x + 3, y + 12, wood, 1.5)
    elif n == 1:   # spear
        cv.line(x + 2, y + 13, x + 11, y + 4, wood, 1.5)
        cv.poly([(x + 14, y + 1), (x + 9, y + 4), (x + 12, y + 7)], metal)
    elif n == 2:   # axe
        cv.line(x + 4, y + 14, x + 10, y + 3, wood, 1.5)
        cv.poly([(x + 8, y + 2), (x + 14, y + 4), (x + 12, y + 9), (x + 9, y + 6)], metal)
    elif n == 3:   # bow
        for k in range(-60, 61, 6):
            a = math.radians(k)
            cv.rect(x + 3 + math.cos(a) * 9, y + 7.5 + math.sin(a) * 7, 2, 2, wood)
        cv.line(x + 7, y + 1, x + 7, y + 14, (240, 240, 230))
    elif n == 4:   # staff
        cv.line(x + 4, y + 14, x + 10, y + 5, wood, 1.5)
        cv.circle(x + 11, y + 4, 3, (120, 200, 255))
    elif n == 5:   # dagger
        cv.line(x + 5, y + 11, x + 11, y + 5, metal, 2)
        cv.line(x + 3, y + 13, x + 5, y + 11, wood, 1.5)
    elif n == 6:   # fist
        cv.ellipse(x + 8, y + 9, 5, 5, (240, 200, 160))
        for k in range(3):
            cv.rect(x + 5 + k * 3, y + 5, 2, 1, (180, 140, 110))
    elif n == 7:   # shield
        cv.poly([(x + 3, y + 3), (x + 13, y + 3), (x + 13, y + 8), (x + 8, y + 14), (x + 3, y + 8)], (70, 120, 210))
        cv.rect(x + 7, y + 4, 2, 8, gold)
    elif n == 8:   # fire
        cv.poly([(x + 8, y + 1), (x + 13, y + 10), (x + 8, y + 15), (x + 3, y + 10)], (240, 90, 30))
        cv.poly([(x + 8, y + 6), (x + 11, y + 11), (x + 8, y + 14), (x + 5, y + 11)], (255, 220, 80))
    elif n == 9:   # ice
        for a in (0, 60, 120):
            r = math.radians(a)
            cv.line(x + 8 - math.cos(r) * 6, y + 8 - math.sin(r) * 6, x + 8 + math.cos(r) * 6,
                    y + 8 + math.sin(r) * 6, (170, 230, 255), 1.5)
    elif n == 10:  # thunder
        cv.poly([(x + 9, y + 1), (x + 4, y + 9), (x + 8, y + 9), (x + 6, y + 15), (x + 12, y + 6), (x + 8, y + 6)],
                (255, 240, 80))
    elif n == 11:  # wind
        for k in range(3):
            cv.line(x + 2, y + 4 + k * 4, x + 12 - k * 2, y + 4 + k * 4, (170, 240, 200), 1.5)
            cv.set(x + 13 - k * 2, y + 3 + k * 4, (170, 240, 200))
    elif n == 12:  # earth
        cv.poly([(x + 1, y + 14), (x + 6, y + 4), (x + 9, y + 9), (x + 11, y + 6), (x + 15, y + 14)], (170, 130, 80))
    elif n == 13:  # light
        cv.circle(x + 8, y + 8, 4, (255, 250, 200))
        for k in range(8):
            a = math.radians(k * 45)
            cv.set(x + 8 + math.cos(a) * 6.5, y + 8 + math.sin(a) * 6.5, (255, 240, 140))
    elif n == 14:  # dark
        cv.circle(x + 8, y + 8, 6, (110, 50, 160))
        cv.circle(x + 10, y + 6, 4, (50, 20, 70))
    elif n == 15:  # heal cross
        cv.rect(x + 6, y + 2, 4, 12, (110, 230, 130))
        cv.rect(x + 2, y + 6, 12, 4, (110, 230, 130))
    elif n == 16:  # potion
        cv.rect(x + 6, y + 1, 4, 4, (200, 200, 210))
        cv.circle(x + 8, y + 10, 5, (220, 60, 90))
    elif n == 17:  # star
        pts = []
        for k in range(10):
            a = math.radians(k * 36 - 90)
            d = 7 if k % 2 == 0 else 3
            pts.append((x + 8 + math.cos(a) * d, y + 8.5 + math.sin(a) * d))
        cv.poly(pts, (255, 220, 60))
    elif n == 18:  # heart
        cv.circle(x + 5, y + 6, 3.5, (240, 70, 90))
        cv.circle(x + 11, y + 6, 3.5, (240, 70, 90))
        cv.poly([(x + 1.5, y + 7), (x + 14.5, y + 7), (x + 8, y + 14)], (240, 70, 90))
    elif n == 19:  # coin
        cv.circle(x + 8, y + 8, 6, gold)
        cv.rect(x + 7, y + 5, 2, 6, (190, 150, 40))
    elif n == 20:  # key
        cv.ring(x + 5, y + 5, 4, 1.6, gold)
        cv.line(x + 7, y + 7, x + 14, y + 14, gold, 1.5)
        cv.rect(x + 11, y + 12, 2, 2, gold)
    elif n == 21:  # book
        cv.rect(x + 3, y + 2, 10, 12, (170, 60, 50))
        cv.rect(x + 4, y + 3, 8, 10, (236, 226, 200))
        cv.rect(x + 3, y + 2, 2, 12, (130, 40, 40))
    elif n == 22:  # boot
        cv.rect(x + 5, y + 2, 5, 10, (150, 100, 60))
        cv.rect(x + 5, y + 10, 9, 4, (150, 100, 60))
    elif n == 23:  # clock
        cv.circle(x + 8, y + 8, 6, (236, 236, 240))
        cv.line(x + 8, y + 8, x + 8, y + 4, (60, 60, 80))
        cv.line(x + 8, y + 8, x + 11, y + 8, (60, 60, 80))
    elif n == 24:  # skull
        cv.circle(x + 8, y + 7, 5, (236, 232, 214))
        cv.rect(x + 5, y + 10, 6, 4, (236, 232, 214))
        cv.rect(x + 5, y + 6, 2, 2, (60, 40, 60))
        cv.rect(x + 9, y + 6, 2, 2, (60, 40, 60))
    elif n == 25:  # up arrow
        cv.poly([(x + 8, y + 1), (x + 14, y + 8), (x + 10, y + 8), (x + 10, y + 14), (x + 6, y + 14), (x + 6, y + 8),
                 (x + 2, y + 8)], (250, 150, 60))
    elif n == 26:  # down arrow
        cv.poly([(x + 8, y + 15), (x + 14, y + 8), (x + 10, y + 8), (x + 10, y + 2), (x + 6, y + 2), (x + 6, y + 8),
                 (x + 2, y + 8)], (90, 140, 240))
    elif n == 27:  # gem
        cv.poly([(x + 4, y + 5), (x + 12, y + 5), (x + 14, y + 8), (x + 8, y + 14), (x + 2, y + 8)], (90, 220, 200))
    elif n == 28:  # flag
        cv.rect(x + 4, y + 2, 1, 12, (200, 200, 210))
        cv.poly([(x + 5, y + 2), (x + 13, y + 4), (x + 5, y + 8)], (230, 60, 60))
    elif n == 29:  # crown
        cv.poly([(x + 2, y + 12), (x + 2, y + 5), (x + 5, y + 8), (x + 8, y + 3), (x + 11, y + 8), (x + 14, y + 5),
                 (x + 14, y + 12)], gold)
    elif n == 30:  # scroll
        cv.rect(x + 3, y + 4, 10, 9, (236, 222, 180))
        cv.rect(x + 2, y + 3, 12, 2, (200, 180, 130))
        cv.rect(x + 2, y + 12, 12, 2, (200, 180, 130))
    elif n == 31:  # gear
        cv.circle(x + 8, y + 8, 5, (170, 170, 180))
        for k in range(8):
            a = math.radians(k * 45)
            cv.rect(x + 8 + math.cos(a) * 6 - 1, y + 8 + math.sin(a) * 6 - 1, 2, 2, (170, 170, 180))
        cv.circle(x + 8, y + 8, 2, (90, 90, 100))


SYMBOLS = 32


def make_symbols():
    cv = Canvas(512, 64)
    for n in range(SYMBOLS):
        x, y = (n % 32) * 16, (n // 32) * 16
        draw_icon(cv, n, x, y)
        cv.outline(x, y, 16, 16)
    # Second row: the same icons on coloured plates (for skill categories).
    plates = [(60, 60, 110), (110, 60, 60), (60, 100, 60), (100, 90, 50)]
    for n in range(SYMBOLS):
        x, y = (n % 32) * 16, 16
        cv.rect(x + 1, y + 1, 14, 14, plates[n % 4])
        cv.blit(cv, n * 16, 0, 16, 16, x, y)
    cv.save_png("image\\Symbol.png")


# --------------------------------------------------------------------------
# Accessories: cursors, markers, bars
# --------------------------------------------------------------------------


def make_accessory():
    cv = Canvas(128, 288)
    gold, white = (250, 214, 80), (250, 250, 255)
    # (0, 0) 32 x 32 large cursor: a pointing hand-like arrow
    cv.poly([(4, 8), (20, 8), (20, 3), (30, 16), (20, 29), (20, 24), (4, 24)], gold)
    cv.poly([(6, 10), (20, 10), (20, 14), (6, 14)], (255, 240, 160))
    cv.outline(0, 0, 32, 32)
    # (64, 0) 16 x 16 menu cursor
    cv.poly([(65, 4), (73, 4), (73, 1), (79, 8), (73, 15), (73, 12), (65, 12)], gold)
    cv.outline(64, 0, 16, 16)
    # (80, 0) 16 x 16 lower-level marker
    cv.poly([(83, 3), (93, 8), (83, 13)], (140, 200, 255))
    cv.outline(80, 0, 16, 16)
    # (64, 16) leader mark: a crown
    cv.poly([(65, 28), (65, 20), (68, 24), (72, 18), (76, 24), (79, 20), (79, 28)], gold)
    cv.outline(64, 16, 16, 16)
    # (80, 16) flat-cost mark: a boot with a bar
    cv.rect(85, 18, 4, 8, (150, 100, 60))
    cv.rect(85, 25, 8, 4, (150, 100, 60))
    cv.rect(82, 30, 12, 1, (250, 250, 120))
    cv.outline(80, 16, 16, 16)
    # (0, 32) 32 x 32 cell cursor: four corners
    for (x, y, dx, dy) in ((1, 33, 1, 1), (30, 33, -1, 1), (1, 62, 1, -1), (30, 62, -1, -1)):
        cv.rect(min(x, x + dx * 9), y if dy > 0 else y - 2, 10, 3, white)
        cv.rect(x if dx > 0 else x - 2, min(y, y + dy * 9), 3, 10, white)
    cv.outline(0, 32, 32, 32, (60, 80, 200))
    # (0, 64) and (32, 64): the blinking highlight of reachable cells
    for k, col in enumerate(((90, 150, 255), (150, 200, 255))):
        x = k * 32
        for yy in range(64, 96):
            for xx in range(x, x + 32):
                if (xx + yy) % 2 == 0 or xx in (x, x + 31) or yy in (64, 95):
                    cv.set(xx, yy, col)
    # (64, 64) working cell of a position group
    for yy in range(64, 96):
        for xx in range(64, 96):
            if (xx + yy) % 4 == 0 or xx in (64, 95) or yy in (64, 95):
                cv.set(xx, yy, (250, 160, 60))
    # (64, 96) HP bar: background row, high HP row, low HP row, 30 pixels each
    cv.rect(64, 96, 30, 1, (60, 50, 60))
    cv.rect(64, 97, 30, 1, (90, 230, 110))
    cv.rect(64, 98, 30, 1, (240, 80, 60))
    # (64, 112) active-skill mark
    cv.poly([(72, 113), (78, 120), (72, 127), (66, 120)], (255, 120, 200))
    cv.outline(64, 112, 16, 16)
    # (0..127, 128..191) world-map marker by direction, two frames each:
    # down (0, 128), up (64, 128), left (64, 160), right (0, 160)
    def marker(x, y, d, fr):
        bob = 1 if fr else 0
        cv.ellipse(x + 16, y + 27, 9, 3, (60, 80, 60))
        cv.ellipse(x + 16, y + 15 + bob, 7, 9, (220, 60, 60))
        cv.circle(x + 16, y + 9 + bob, 5.5, (250, 210, 170))
        if d == "down":
            cv.rect(x + 13, y + 8 + bob, 2, 2, (40, 30, 60))
            cv.rect(x + 18, y + 8 + bob, 2, 2, (40, 30, 60))
        elif d == "up":
            cv.ellipse(x + 16, y + 8 + bob, 5.5, 4, (150, 82, 34))
        elif d == "left":
            cv.rect(x + 12, y + 8 + bob, 2, 2, (40, 30, 60))
            cv.ellipse(x + 18, y + 7 + bob, 4, 3, (150, 82, 34))
        else:
            cv.rect(x + 19, y + 8 + bob, 2, 2, (40, 30, 60))
            cv.ellipse(x + 14, y + 7 + bob, 4, 3, (150, 82, 34))
        cv.ellipse(x + 16, y + 5 + bob, 5.5, 2.5, (150, 82, 34))
        leg = (2 if fr else -2)
        cv.rect(x + 12 + (leg if d in ("left", "right") else 0), y + 22, 3, 4, (70, 60, 90))
        cv.rect(x + 17 - (leg if d in ("left", "right") else 0), y + 22 + (1 if fr else 0), 3, 4 - (1 if fr else 0),
                (70, 60, 90))
        cv.outline(x, y, 32, 32)

    for d, (x, y) in (("down", (0, 128)), ("up", (64, 128)), ("left", (64, 160)), ("right", (0, 160))):
        marker(x, y, d, 0)
        marker(x + 32, y, d, 1)
    # (0, 224) attack marker and (64, 224) defence marker, 64 x 64
    cv.circle(32, 256, 26, (200, 50, 50))
    for sx in (1, -1):
        cv.line(32 - sx * 13, 270, 32 + sx * 11, 242, (230, 230, 240), 4)
        cv.line(32 - sx * 17, 262, 32 - sx * 7, 272, gold, 3)
    cv.circle(96, 256, 26, (50, 90, 200))
    cv.poly([(84, 240), (108, 240), (108, 256), (96, 270), (84, 256)], (230, 230, 240))
    cv.outline(0, 224, 64, 64)
    cv.outline(64, 224, 64, 64)
    cv.save_png("image\\Accessory.png")


# --------------------------------------------------------------------------
# Numbers, time bar, words, window skin, title, backgrounds
# --------------------------------------------------------------------------


def make_numbers():
    cv = Canvas(160, 128)
    rows = [None, ((255, 255, 255), (180, 190, 220)), ((255, 240, 90), (240, 120, 40)),
            ((150, 255, 160), (60, 190, 90))]
    for k, cols in enumerate(rows):
        if cols is None:
            draw_text(cv, 1, 8, "MISS", 2, (200, 210, 255), gap=1)
            cv.outline(0, 0, 48, 32)
            continue
        top, bot = cols
        for d in range(10):
            draw_text(cv, d * 16 + 3, k * 32 + 6, str(d), 2, lambda t, a=top, b=bot: mix(a, b, t))
            cv.outline(d * 16, k * 32, 16, 32)
    cv.save_png("image\\Number.png")

    small = Canvas(80, 8)
    for d in range(10):
        glyph = FONT[str(d)]
        for r in range(7):
            for c in range(5):
                if glyph[r][c] == "1":
                    small.set(d * 8 + 1 + c, r, (250, 250, 230))
    small.save_png("image\\Number_b.png")


def make_time_bar():
    cv = Canvas(512, 64)
    for y in range(32):
        col = mix((40, 50, 110), (20, 24, 60), y / 31)
        cv.rect(0, y, 500, 1, col)
    cv.frame(0, 0, 500, 32, (200, 200, 230))
    for k in range(1, 10):
        cv.rect(k * 50, 4, 1, 24, (90, 100, 160))
    # markers, 4 x 32: ally pending, ally done, enemy pending, enemy done, current (two frames)
    for k, col in enumerate(((90, 160, 255), (50, 70, 120), (255, 90, 90), (120, 50, 50), (255, 240, 120),
                             (255, 255, 255))):
        cv.rect(k * 4, 32, 4, 32, col)
    cv.save_png("image\\Time.png")


def make_words():
    cv = Canvas(320, 256)

    def banner(y, text, top, bot, glow):
        w = text_width(text, 8 if len(text) < 6 else 5)
        sc = 8 if len(text) < 6 else 5
        x = (320 - w) // 2
        yy = y + (128 - 7 * sc) // 2
        draw_text(cv, x, yy, text, sc, lambda t: mix(top, bot, t), shadow=glow)
    banner(0, "CLEAR", (255, 250, 170), (240, 150, 40), (120, 60, 20))
    banner(128, "GAMEOVER", (220, 220, 255), (120, 60, 160), (40, 20, 70))
    cv.outline(0, 0, 320, 256)
    cv.save_png("image\\Word.png")


def make_window_skin():
    # A window shows the skin's top-left part of its own size: one gradient over
    # the whole height, so no window of any size has a seam.
    cv = Canvas(640, 480)
    for y in range(480):
        col = mix((40, 70, 170), (16, 24, 80), y / 479)
        cv.rect(0, y, 640, 1, col)
    for y in range(0, 480, 4):
        for x in range((y // 4) % 2 * 2, 640, 4):
            cv.set(x, y, shade(cv.get(x, y), 1.12))
    cv.save_png("image\\Window.png")


def sky(cv, top, bottom, h=None):
    h = h or cv.h
    for y in range(h):
        cv.rect(0, y, cv.w, 1, mix(top, bottom, y / max(1, h - 1)))


def hills(cv, base_y, amp, period, col, seed):
    rnd = random.Random(seed)
    phase = rnd.random() * 6
    for x in range(cv.w):
        y = base_y + amp * math.sin(x / period + phase) + amp * 0.4 * math.sin(x / (period * 0.37) + phase * 2)
        cv.rect(x, int(y), 1, cv.h - int(y), col)


def make_title():
    cv = Canvas(640, 480)
    sky(cv, (30, 40, 110), (240, 150, 110), 330)
    rnd = random.Random(3)
    for _ in range(90):
        x, y = rnd.randrange(640), rnd.randrange(200)
        cv.set(x, y, (255, 255, 230))
    cv.circle(510, 110, 34, (255, 240, 200))
    hills(cv, 300, 22, 60, (90, 70, 120), 1)
    # castle on the ridge
    cx = 180
    cv.rect(cx, 200, 120, 100, (70, 56, 96))
    for k in range(4):
        cv.rect(cx - 10 + k * 40, 160, 24, 140, (80, 64, 110))
        cv.poly([(cx - 14 + k * 40, 162), (cx + 2 + k * 40, 120), (cx + 18 + k * 40, 162)], (120, 50, 80))
        cv.rect(cx - 2 + k * 40, 200, 6, 10, (255, 220, 120))
    hills(cv, 350, 14, 45, (50, 90, 70), 2)
    hills(cv, 400, 10, 35, (34, 64, 52), 4)
    title = "SKARNHOLT"
    sc = 7
    x = (640 - text_width(title, sc)) // 2
    draw_text(cv, x, 36, title, sc, lambda t: mix((255, 250, 200), (240, 160, 50), t), shadow=(40, 20, 60))
    draw_text(cv, (640 - text_width("TACTICS", 3)) // 2, 100, "TACTICS", 3, (230, 230, 255), shadow=(40, 20, 60))
    cv.save_png("image\\Title.png")

    gm = Canvas(160, 128)
    for k, word in enumerate(("NEW GAME", "CONTINUE", "OPTION", "EXIT")):
        x = (160 - text_width(word, 3)) // 2
        draw_text(gm, x, k * 32 + 5, word, 3, lambda t: mix((255, 255, 255), (170, 190, 255), t))
    gm.outline(0, 0, 160, 128)
    gm.save_png("image\\GameMode.png")


def make_backgrounds():
    # Battle field: sky, far hills and grass with a horizon at 300.
    bg = Canvas(640, 480)
    sky(bg, (90, 150, 230), (200, 230, 250), 300)
    rnd = random.Random(9)
    for _ in range(6):
        x, y = rnd.randrange(640), rnd.randrange(40, 200)
        for k in range(4):
            bg.ellipse(x + k * 18, y - (k % 2) * 6, 22, 10, (250, 252, 255))
    hills(bg, 250, 18, 70, (110, 160, 110), 5)
    hills(bg, 290, 10, 40, (90, 150, 80), 6)
    for y in range(300, 480):
        bg.rect(0, y, 640, 1, mix((100, 180, 80), (60, 130, 50), (y - 300) / 180))
    for _ in range(300):
        x, y = rnd.randrange(640), rnd.randrange(305, 480)
        bg.rect(x, y, 2, 3, (130, 200, 100))
    bg.save_png("image\\back\\Back_Grass.png")
    bg.save_png("image\\Back_Battle.png")

    forest = Canvas(640, 480)
    sky(forest, (60, 110, 80), (140, 190, 140), 300)
    for k in range(24):
        pine(forest, 14 + k * 27, 120 + (k * 37) % 60, 160, (30, 80 + (k * 13) % 40, 50))
    for y in range(300, 480):
        forest.rect(0, y, 640, 1, mix((80, 130, 60), (40, 80, 40), (y - 300) / 180))
    forest.save_png("image\\back\\Back_Forest.png")

    cave = Canvas(640, 480)
    sky(cave, (30, 24, 30), (80, 66, 60))
    rnd = random.Random(11)
    for _ in range(40):
        x = rnd.randrange(640)
        h = rnd.randrange(30, 110)
        cave.poly([(x - 14, 0), (x + 14, 0), (x, h)], (60, 50, 50))
    for y in range(330, 480):
        cave.rect(0, y, 640, 1, mix((100, 86, 76), (60, 50, 46), (y - 330) / 150))
    cave.save_png("image\\back\\Back_Cave.png")

    # Menu pattern: diagonal stripes, seamless when tiled.
    menu = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            band = ((x + y) // 8) % 2
            menu.set(x, y, (40, 56, 110) if band else (34, 48, 96))
    menu.save_png("image\\back\\Back_Menu.png")
    big = Canvas(640, 480)
    for y in range(0, 480, 64):
        for x in range(0, 640, 64):
            big.blit(menu, 0, 0, 64, 64, x, y)
    big.save_png("image\\Back_WorldMapMenu.png")

    # World map backdrop and stage backdrop.
    wm = Canvas(640, 480)
    for y in range(480):
        wm.rect(0, y, 640, 1, mix((60, 110, 190), (30, 70, 150), y / 479))
    rnd = random.Random(13)
    for _ in range(400):
        wm.rect(rnd.randrange(640), rnd.randrange(480), 5, 1, (110, 160, 230))
    wm.save_png("image\\Back_WorldMap.png")
    wm.save_png("image\\back\\Back_Sea.png")
    st = Canvas(640, 480)
    for y in range(0, 480, 32):
        for x in range(0, 640, 32):
            st.rect(x, y, 32, 32, (70, 70, 76) if (x // 32 + y // 32) % 2 else (80, 80, 86))
    st.save_png("image\\Back_StageMap.png")

    # Pictures for event picture actions.
    sign = Canvas(256, 128)
    sign.rect(8, 8, 240, 112, (170, 120, 70))
    sign.rect(16, 16, 224, 96, (236, 214, 160))
    draw_text(sign, (256 - text_width("WELCOME", 4)) // 2, 40, "WELCOME", 4, (120, 60, 30))
    sign.save_png("image\\picture\\Sign.png")
    emblem = Canvas(128, 128)
    emblem.circle(64, 64, 60, (220, 180, 60))
    emblem.circle(64, 64, 50, (60, 90, 180))
    emblem.poly([(64, 22), (96, 64), (64, 106), (32, 64)], (240, 240, 250))
    emblem.circle(64, 64, 12, (220, 60, 60))
    emblem.save_png("image\\picture\\Emblem.png")


def make_debug_and_palette():
    dbg = Canvas(128, 32)
    dbg.rect(0, 0, 128, 32, (60, 20, 20))
    draw_text(dbg, 8, 9, "DEBUG", 2, (255, 230, 120))
    dbg.save_png("image\\Debug.png")
    pal = Canvas(256, 16)
    for x in range(256):
        h = x / 256 * 6
        i, f = int(h), h - int(h)
        rgb = [(1, f, 0), (1 - f, 1, 0), (0, 1, f), (0, 1 - f, 1), (f, 0, 1), (1, 0, 1 - f)][i % 6]
        for y in range(16):
            v = 1 - y / 20
            pal.set(x, y, tuple(c * 255 * v for c in rgb))
    pal.save_bmp("image\\Palette.bmp")


# --------------------------------------------------------------------------
# Editor tool-bar strips (16 x 15 per button, BMP)
# --------------------------------------------------------------------------

BTN_BG = (192, 192, 192)


def tool_strip(count, painters, path):
    cv = Canvas(count * 16, 15, BTN_BG)
    for k, paint in enumerate(painters):
        paint(cv, k * 16)
    cv.save_bmp(path)


def ico_pen(cv, x):
    cv.line(x + 3, 12, x + 12, 3, (230, 180, 50), 2.5)
    cv.line(x + 2, 13, x + 4, 11, (60, 40, 40), 1.5)
    cv.rect(x + 11, 2, 2, 2, (230, 120, 130))


def ico_line(cv, x):
    cv.line(x + 2, 13, x + 13, 2, (30, 30, 120), 1.5)
    cv.rect(x + 1, 12, 3, 3, (200, 30, 30))
    cv.rect(x + 12, 1, 3, 3, (200, 30, 30))


def ico_rect(cv, x):
    cv.frame(x + 2, 3, 12, 10, (30, 30, 120), 2)


def ico_fill(cv, x):
    cv.poly([(x + 3, 6), (x + 8, 1), (x + 13, 6), (x + 8, 11)], (120, 120, 140))
    cv.poly([(x + 4, 6), (x + 12, 6), (x + 8, 10)], (60, 110, 230))
    cv.rect(x + 12, 8, 2, 5, (60, 110, 230))


def ico_chips(cv, x):
    for r in range(2):
        for c in range(2):
            cv.rect(x + 2 + c * 6, 2 + r * 6, 5, 5, [(80, 170, 70), (40, 100, 200), (170, 140, 90), (120, 120, 130)]
                    [r * 2 + c])


def ico_enemy(cv, x):
    cv.circle(x + 8, 8, 5.5, (220, 60, 60))
    cv.rect(x + 5, 6, 2, 2, (255, 255, 255))
    cv.rect(x + 9, 6, 2, 2, (255, 255, 255))


def ico_event(cv, x):
    cv.rect(x + 4, 2, 1, 12, (60, 60, 60))
    cv.poly([(x + 5, 2), (x + 13, 4), (x + 5, 8)], (230, 60, 60))


def ico_play(cv, x):
    cv.poly([(x + 4, 2), (x + 13, 7.5), (x + 4, 13)], (40, 160, 60))


def make_toolbars():
    tool_strip(4, [ico_pen, ico_line, ico_rect, ico_fill], "e_image\\ToolBar_Pen.bmp")
    tool_strip(3, [ico_chips, ico_enemy, ico_event], "e_image\\ToolBar_Palette.bmp")
    tool_strip(1, [ico_play], "e_image\\ToolBar_TestPlay.bmp")
    tool_strip(2, [ico_chips, ico_event], "e_image\\ToolBar_WorldPalette.bmp")


# --------------------------------------------------------------------------
# Sound effects: PCM WAV, 22050 Hz, 16-bit, mono
# --------------------------------------------------------------------------

RATE = 22050


def wav_bytes(samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def synth(parts, seed=1):
    """parts: (start s, length s, f0, f1, wave, volume)."""
    total = max(p[0] + p[1] for p in parts)
    out = [0.0] * int(total * RATE + 1)
    rnd = random.Random(seed)
    for start, length, f0, f1, kind, vol in parts:
        n = int(length * RATE)
        phase = 0.0
        s0 = int(start * RATE)
        noise_val = 0.0
        for i in range(n):
            t = i / max(1, n - 1)
            f = f0 + (f1 - f0) * t
            phase += f / RATE
            if kind == "square":
                v = 1.0 if (phase % 1.0) < 0.5 else -1.0
            elif kind == "tri":
                v = 4 * abs((phase % 1.0) - 0.5) - 1
            elif kind == "noise":
                if i % max(1, int(RATE / max(1, f))) == 0:
                    noise_val = rnd.uniform(-1, 1)
                v = noise_val
            else:
                v = math.sin(phase * math.tau)
            env = min(1.0, i / (RATE * 0.004)) * (1 - t) ** 1.5
            out[s0 + i] += v * vol * env
    return out


SOUNDS = {
    "Cursor": [(0, 0.05, 1400, 1500, "square", 0.25)],
    "Decide": [(0, 0.07, 880, 880, "square", 0.3), (0.06, 0.12, 1320, 1320, "square", 0.3)],
    "Cancel": [(0, 0.12, 700, 400, "square", 0.3)],
    "Buzzer": [(0, 0.25, 140, 120, "square", 0.35)],
    "Menu": [(0, 0.08, 600, 900, "tri", 0.5), (0.05, 0.1, 900, 1200, "tri", 0.4)],
    "Switch": [(0, 0.06, 1000, 1000, "tri", 0.5), (0.05, 0.06, 1500, 1500, "tri", 0.5)],
    "Learn": [(0, 0.1, 660, 660, "sine", 0.5), (0.08, 0.1, 880, 880, "sine", 0.5), (0.16, 0.25, 1320, 1320, "sine", 0.5)],
    "Equip": [(0, 0.08, 300, 200, "noise", 0.4), (0.05, 0.12, 1800, 1700, "sine", 0.4)],
    "Shop": [(0, 0.08, 1800, 1800, "sine", 0.4), (0.07, 0.25, 2400, 2400, "sine", 0.4)],
    "Hire": [(0, 0.12, 523, 523, "tri", 0.5), (0.1, 0.12, 659, 659, "tri", 0.5), (0.2, 0.3, 784, 784, "tri", 0.5)],
    "Revive": [(0, 0.5, 400, 1600, "sine", 0.5)],
    "Release": [(0, 0.4, 900, 300, "sine", 0.5)],
    "Save": [(0, 0.1, 784, 784, "sine", 0.5), (0.1, 0.1, 988, 988, "sine", 0.5), (0.2, 0.3, 1175, 1175, "sine", 0.5)],
    "Message": [(0, 0.03, 2000, 2000, "square", 0.15)],
    "Damage": [(0, 0.18, 2500, 400, "noise", 0.6), (0, 0.15, 180, 80, "square", 0.3)],
    "Critical": [(0, 0.3, 3500, 300, "noise", 0.7), (0, 0.25, 240, 60, "square", 0.4)],
    "Heal": [(0, 0.5, 600, 1400, "sine", 0.4), (0.1, 0.4, 900, 2000, "sine", 0.3)],
    "Clear": [(0, 0.15, 523, 523, "square", 0.25), (0.15, 0.15, 659, 659, "square", 0.25),
              (0.3, 0.15, 784, 784, "square", 0.25), (0.45, 0.5, 1047, 1047, "square", 0.25)],
    "Slash": [(0, 0.16, 5000, 1500, "noise", 0.5)],
    "Arrow": [(0, 0.12, 2000, 3000, "noise", 0.3), (0.1, 0.08, 400, 200, "square", 0.3)],
    "Fire": [(0, 0.5, 900, 200, "noise", 0.6)],
    "Ice": [(0, 0.3, 3000, 2600, "sine", 0.3), (0.05, 0.3, 4000, 3600, "sine", 0.2)],
    "Thunder": [(0, 0.5, 6000, 400, "noise", 0.7), (0, 0.3, 90, 50, "square", 0.4)],
    "Magic": [(0, 0.4, 500, 1500, "tri", 0.4), (0.05, 0.35, 750, 2250, "tri", 0.3)],
}


def make_sounds():
    for k, (name, parts) in enumerate(sorted(SOUNDS.items())):
        write_file("wave\\%s.wav" % name, wav_bytes(synth(parts, seed=k + 1)))


# --------------------------------------------------------------------------
# Music: Standard MIDI files, format 1
# --------------------------------------------------------------------------

TPQ = 96


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def track(events):
    """events: (absolute tick, bytes). Sorted by time; note-offs before note-ons."""
    events = sorted(events, key=lambda e: (e[0], 0 if (e[1][0] & 0xF0) == 0x80 else 1))
    data = bytearray()
    now = 0
    for t, msg in events:
        data += varlen(t - now) + msg
        now = t
    data += varlen(0) + b"\xFF\x2F\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def parse_notes(text):
    """'C5:2 D5:1 R:1 ...' -> [(midi or None, beats)]; '#' and 'b' accidentals."""
    out = []
    for tok in text.split():
        name, beats = tok.split(":")
        beats = float(beats)
        if name == "R":
            out.append((None, beats))
            continue
        n = NOTE[name[0]]
        rest = name[1:]
        while rest and rest[0] in "#b":
            n += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        out.append((n + 12 * (int(rest) + 1), beats))
    return out


def part_events(ch, program, vol, notes, velocity=96, repeat=1):
    ev = [(0, bytes((0xC0 | ch, program))), (0, bytes((0xB0 | ch, 7, vol)))]
    t = 0
    for _ in range(repeat):
        for n, beats in notes:
            length = int(beats * TPQ)
            if n is not None:
                ev.append((t, bytes((0x90 | ch, n, velocity))))
                ev.append((t + int(length * 0.92), bytes((0x80 | ch, n, 0))))
            t += length
    return ev


def chords(ch, program, vol, prog, beats_each, velocity=70, repeat=1, arp=False):
    """prog: list of chord names like 'C', 'Am', 'F', 'G7' in octave 4."""
    ev = [(0, bytes((0xC0 | ch, program))), (0, bytes((0xB0 | ch, 7, vol)))]
    t = 0
    for _ in range(repeat):
        for name in prog:
            root = NOTE[name[0]] + 60
            rest = name[1:]
            if rest.startswith("#"):
                root += 1
                rest = rest[1:]
            elif rest.startswith("b"):
                root -= 1
                rest = rest[1:]
            third = 3 if rest.startswith("m") else 4
            tones = [root, root + third, root + 7]
            if rest.endswith("7"):
                tones.append(root + 10)
            length = int(beats_each * TPQ)
            if arp:
                step = TPQ // 2
                k = 0
                for s in range(0, length, step):
                    n = tones[k % len(tones)] - 12
                    ev.append((t + s, bytes((0x90 | ch, n, velocity))))
                    ev.append((t + s + step - 4, bytes((0x80 | ch, n, 0))))
                    k += 1
            else:
                for n in tones:
                    ev.append((t, bytes((0x90 | ch, n, velocity))))
                    ev.append((t + length - 6, bytes((0x80 | ch, n, 0))))
            t += length
    return ev


def bass(ch, program, vol, prog, beats_each, pattern=(1, 1), velocity=90, repeat=1):
    ev = [(0, bytes((0xC0 | ch, program))), (0, bytes((0xB0 | ch, 7, vol)))]
    t = 0
    for _ in range(repeat):
        for name in prog:
            root = NOTE[name[0]] + 36
            if name[1:].startswith("#"):
                root += 1
            elif name[1:].startswith("b"):
                root -= 1
            length = int(beats_each * TPQ)
            s = 0
            k = 0
            while s < length:
                step = int(pattern[k % len(pattern)] * TPQ)
                n = root + (7 if k % 4 == 2 else 0)
                ev.append((t + s, bytes((0x90 | ch, n, velocity))))
                ev.append((t + s + step - 8, bytes((0x80 | ch, n, 0))))
                s += step
                k += 1
            t += length
    return ev


def drums(bars, beats_per_bar=4, repeat=1):
    ch = 9
    ev = [(0, bytes((0xB0 | ch, 7, 100)))]
    t = 0
    for _ in range(repeat):
        for b in range(bars):
            for beat in range(beats_per_bar):
                bt = t + beat * TPQ
                inst = 36 if beat % 2 == 0 else 38
                ev.append((bt, bytes((0x99, inst, 100))))
                ev.append((bt + 40, bytes((0x89, inst, 0))))
                for h in (0, TPQ // 2):
                    ev.append((bt + h, bytes((0x99, 42, 60))))
                    ev.append((bt + h + 20, bytes((0x89, 42, 0))))
            t += beats_per_bar * TPQ
    return ev


def smf(tempo_bpm, parts):
    us = int(60000000 / tempo_bpm)
    conductor = [(0, b"\xFF\x51\x03" + us.to_bytes(3, "big")), (0, b"\xFF\x58\x04\x04\x02\x18\x08")]
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(parts) + 1, TPQ)
    data += track(conductor)
    for p in parts:
        data += track(p)
    return data


def make_music():
    # Title: broad and heroic, C major.
    mel = parse_notes("G4:1 C5:1 E5:1 G5:2 F5:1 E5:1 D5:1 E5:1 C5:1 D5:1 G4:2 R:1 "
                      "A4:1 C5:1 F5:1 A5:2 G5:1 F5:1 E5:1 D5:1 E5:1 F5:1 G5:3 R:1")
    prog = ["C", "G", "F", "G", "Am", "F", "C", "G"]
    write_file("bgm\\Title.mid", smf(100, [part_events(0, 61, 100, mel), chords(1, 48, 80, prog, 4),
                                           bass(2, 33, 100, prog, 4, (2,))]))
    # World map: walking pace, F major.
    mel = parse_notes("F4:1 A4:1 C5:1 A4:1 Bb4:1 D5:1 C5:2 A4:1 G4:1 F4:1 G4:1 A4:3 R:1 "
                      "D5:1 C5:1 Bb4:1 A4:1 G4:1 A4:1 Bb4:2 C5:1 A4:1 G4:1 E4:1 F4:3 R:1")
    prog = ["F", "Bb", "F", "C", "Dm", "Bb", "C", "F"]
    write_file("bgm\\World.mid", smf(112, [part_events(0, 73, 100, mel), chords(1, 46, 70, prog, 4, arp=True),
                                           bass(2, 32, 100, prog, 4, (1, 1))]))
    # Stage: tense, D minor.
    mel = parse_notes("D5:1.5 E5:0.5 F5:1 A5:1 G5:1.5 F5:0.5 E5:2 D5:1.5 C5:0.5 Bb4:1 D5:1 A4:4 "
                      "Bb4:1.5 C5:0.5 D5:1 F5:1 E5:1.5 D5:0.5 C#5:2 D5:1 E5:1 F5:1 E5:1 D5:4")
    prog = ["Dm", "Dm", "Bb", "A", "Gm", "A", "Dm", "A"]
    write_file("bgm\\Stage.mid", smf(120, [part_events(0, 71, 100, mel), chords(1, 49, 70, prog, 4),
                                           bass(2, 33, 100, prog, 4, (0.5,))]))
    # Battle: fast, A minor, with drums.
    mel = parse_notes("A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:1 E5:1 F5:0.5 E5:0.5 D5:0.5 C5:0.5 B4:2 "
                      "C5:0.5 D5:0.5 E5:0.5 G5:0.5 F5:1 D5:1 E5:0.5 D5:0.5 C5:0.5 B4:0.5 A4:2 "
                      "A4:0.5 C5:0.5 E5:0.5 A5:0.5 B5:1 A5:1 G5:0.5 F5:0.5 E5:0.5 D5:0.5 E5:2 "
                      "F5:0.5 E5:0.5 D5:0.5 C5:0.5 D5:1 B4:1 C5:0.5 B4:0.5 G#4:0.5 B4:0.5 A4:2")
    prog = ["Am", "G", "F", "E", "Am", "G", "F", "E"]
    write_file("bgm\\Battle.mid", smf(150, [part_events(0, 30, 95, mel), chords(1, 81, 60, prog, 4, arp=True),
                                            bass(2, 38, 110, prog, 4, (0.5,)), drums(8)]))
    # Preparation and options: calm, G major.
    mel = parse_notes("B4:2 D5:1 G5:1 F#5:2 E5:2 D5:2 C5:1 B4:1 A4:4 "
                      "G4:2 B4:1 D5:1 E5:2 C5:2 B4:1 A4:1 F#4:2 G4:4")
    prog = ["G", "D", "C", "D", "Em", "C", "D", "G"]
    write_file("bgm\\Camp.mid", smf(84, [part_events(0, 24, 100, mel), chords(1, 0, 60, prog, 4, arp=True),
                                         bass(2, 32, 90, prog, 4, (2,))]))


# --------------------------------------------------------------------------


def main():
    global OUT
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make_media.py OUTPUT_FOLDER\n")
        return 2
    OUT = sys.argv[1]
    make_character_sheets()
    make_map_chara()
    make_map_chips()
    make_world_images()
    make_event_sheet()
    make_effect_sheets()
    make_symbols()
    make_accessory()
    make_numbers()
    make_time_bar()
    make_words()
    make_window_skin()
    make_title()
    make_backgrounds()
    make_debug_and_palette()
    make_toolbars()
    make_sounds()
    make_music()
    return 0


if __name__ == "__main__":
    sys.exit(main())
