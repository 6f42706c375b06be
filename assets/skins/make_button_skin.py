#!/usr/bin/env python3
"""Draws the skinned button's artwork: five looks side by side, each cell 18 x 21
pixels with a 3-pixel border that is kept when the cell is stretched (nine-slice).

Looks, left to right: 0 normal, 1 pressed, 2 disabled, 3 hovered, 4 focused/default.
Writes button.png beside this script. Needs only the Python standard library.

    python3 make_button_skin.py
"""

import os
import struct
import zlib

CELL_W, CELL_H = 18, 21
RADIUS = 3.0
SAMPLES = 4  # supersampling per axis for smooth corners

# Each look: outer border colour, optional inner ring colour (focus), and the fill
# gradient from the top row to the bottom row.
LOOKS = [
    # normal: light, cool grey
    dict(border=(138, 150, 168), ring=None, top=(253, 254, 255), bottom=(224, 230, 238)),
    # pressed: the gradient turned over, a deeper blue edge
    dict(border=(52, 104, 176), ring=None, top=(190, 209, 235), bottom=(220, 232, 248)),
    # disabled: flat and pale
    dict(border=(196, 198, 202), ring=None, top=(244, 244, 245), bottom=(236, 237, 239)),
    # hovered: a light blue glow
    dict(border=(74, 138, 214), ring=None, top=(242, 248, 255), bottom=(204, 225, 250)),
    # focused or default: normal fill inside a blue double edge
    dict(border=(36, 104, 196), ring=(156, 194, 242), top=(253, 254, 255), bottom=(224, 230, 238)),
]


def inside_rounded(x, y, left, top, right, bottom, radius):
    """True when the point lies inside the rectangle with rounded corners."""
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def cell_pixel(look, px, py):
    """RGBA of one pixel of a look's cell, averaged over its subsamples."""
    ring_width = 1.0
    fill_inset = 2.0 if look["ring"] else 1.0
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if not inside_rounded(x, y, 0, 0, CELL_W, CELL_H, RADIUS):
                continue
            if inside_rounded(x, y, fill_inset, fill_inset, CELL_W - fill_inset, CELL_H - fill_inset,
                              RADIUS - fill_inset):
                t = (y - fill_inset) / (CELL_H - 2 * fill_inset)
                colour = mix(look["top"], look["bottom"], min(max(t, 0.0), 1.0))
            elif look["ring"] and inside_rounded(x, y, ring_width, ring_width, CELL_W - ring_width,
                                                 CELL_H - ring_width, RADIUS - ring_width):
                colour = look["ring"]
            else:
                colour = look["border"]
            for i in range(3):
                acc[i] += colour[i]
            acc[3] += 1
    if acc[3] == 0:
        return (0, 0, 0, 0)
    coverage = acc[3] / (SAMPLES * SAMPLES)
    return tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(255 * coverage)),)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += png_chunk(b"IDAT", zlib.compress(raw, 9))
    png += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    width = CELL_W * len(LOOKS)
    rows = []
    for py in range(CELL_H):
        row = []
        for look in LOOKS:
            for px in range(CELL_W):
                row.extend(cell_pixel(look, px, py))
        rows.append(row)
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "button.png"), width, CELL_H, rows)


if __name__ == "__main__":
    main()
