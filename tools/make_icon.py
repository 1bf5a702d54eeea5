#!/usr/bin/env python3
"""Draws the editor's application icon: a gaming mouse seen from above.

One list of shapes gives both the scalable SVG and the PNG sizes (rendered here with 4x4 samples per
pixel, standard library only), so the pictures always agree. The outputs are committed source assets:

    python3 tools/make_icon.py resources/icons

writes kqm2710-editor.svg and kqm2710-editor-<size>.png for every size in SIZES.
"""

import math
import os
import struct
import sys
import zlib

CANVAS = 256
SIZES = (48, 128, 256)
NAME = "kqm2710-editor"

BODY = "#263238"
BUTTONS = "#455A64"
ACCENT = "#29B6F6"
GLOW = "#81D4FA"


class RoundedRect:
    def __init__(self, x, y, w, h, r, colour, clip=None):
        self.x, self.y, self.w, self.h, self.r, self.colour = x, y, w, h, r, colour
        self.clip = clip  # a shape this one is cut to (drawn inside the SVG's clip group)

    def contains(self, px, py):
        if self.clip is not None and not self.clip.contains(px, py):
            return False
        # Distance to a rounded rectangle: shrink the rectangle by r, measure, compare with r.
        cx, cy = self.x + self.w / 2, self.y + self.h / 2
        qx = abs(px - cx) - (self.w / 2 - self.r)
        qy = abs(py - cy) - (self.h / 2 - self.r)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) <= self.r

    def svg(self, fill=True):
        paint = f' fill="{self.colour}"' if fill else ""
        rounding = f' rx="{self.r:g}"' if self.r else ""
        return (f'<rect x="{self.x:g}" y="{self.y:g}" width="{self.w:g}" height="{self.h:g}"'
                f'{rounding}{paint}/>')


# Painted in order, later shapes over earlier ones.
BODY_SHAPE = RoundedRect(60, 20, 136, 216, 68, BODY)
BUTTON_TOP = 114
SHAPES = [
    BODY_SHAPE,
    RoundedRect(0, 0, CANVAS, BUTTON_TOP, 0, BUTTONS, clip=BODY_SHAPE),  # the two buttons
    RoundedRect(125, 0, 6, BUTTON_TOP, 0, BODY, clip=BODY_SHAPE),  # the gap between the buttons
    RoundedRect(0, BUTTON_TOP - 3, CANVAS, 6, 0, BODY, clip=BODY_SHAPE),  # the gap between buttons and palm
    RoundedRect(114, 44, 28, 50, 14, ACCENT),  # the wheel
    RoundedRect(121, 52, 14, 8, 4, GLOW),  # a light on the wheel
    RoundedRect(100, 196, 56, 8, 4, ACCENT),  # the lamp strip on the palm
]


def svg_text():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" '
        f'viewBox="0 0 {CANVAS} {CANVAS}">',
        "  <title>KQM2710 mouse editor</title>",
        "  <defs>",
        '    <clipPath id="body">',
        "      " + BODY_SHAPE.svg(fill=False),
        "    </clipPath>",
        "  </defs>",
    ]
    group_open = False
    for shape in SHAPES:
        if (shape.clip is not None) != group_open:
            group_open = not group_open
            lines.append('  <g clip-path="url(#body)">' if group_open else "  </g>")
        lines.append(("    " if group_open else "  ") + shape.svg())
    if group_open:
        lines.append("  </g>")
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def render(size, samples=4):
    scale = CANVAS / size
    colours = [rgb(shape.colour) for shape in SHAPES]
    rows = []
    for y in range(size):
        row = bytearray([0])  # filter type none
        for x in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    px = (x + (sx + 0.5) / samples) * scale
                    py = (y + (sy + 0.5) / samples) * scale
                    hit = None
                    for index in range(len(SHAPES) - 1, -1, -1):
                        if SHAPES[index].contains(px, py):
                            hit = colours[index]
                            break
                    if hit is not None:
                        r, g, b, a = r + hit[0], g + hit[1], b + hit[2], a + 1
            n = samples * samples
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: make_icon.py OUTPUT_FOLDER\n")
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg_text())
    for size in SIZES:
        with open(os.path.join(folder, f"{NAME}-{size}.png"), "wb") as out:
            out.write(render(size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
