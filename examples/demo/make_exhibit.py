#!/usr/bin/env python3
"""Draws the demo's exhibit picture, planets.gif: the Sun at the left and the
eight planets in order, not to scale, with one planet circled in red.

Run it from this folder to make the picture again; it needs nothing but Python.
"""

import math
import struct

WIDTH, HEIGHT = 480, 160

PALETTE = [
    (8, 10, 40),      # 0 night sky
    (255, 214, 64),   # 1 sun
    (160, 160, 160),  # 2 Mercury
    (230, 190, 120),  # 3 Venus
    (60, 120, 220),   # 4 Earth
    (200, 80, 50),    # 5 Mars
    (210, 160, 110),  # 6 Jupiter
    (225, 200, 140),  # 7 Saturn
    (150, 210, 230),  # 8 Uranus
    (70, 90, 210),    # 9 Neptune
    (230, 30, 30),    # 10 marker
    (255, 255, 255),  # 11 stars
    (120, 110, 90),   # 12 ring
    (0, 0, 0), (0, 0, 0), (0, 0, 0),
]

# (centre x, radius, colour) for each planet, Mercury first.
PLANETS = [(95, 4, 2), (125, 7, 3), (158, 7, 4), (188, 5, 5),
           (245, 26, 6), (320, 21, 7), (385, 13, 8), (440, 12, 9)]
MARKED = 4  # Jupiter


def draw():
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]
    cy = HEIGHT // 2
    # A few fixed stars.
    for i in range(60):
        x = (i * 97 + 13) % WIDTH
        y = (i * 53 + 7) % HEIGHT
        pixels[y][x] = 11
    for y in range(HEIGHT):
        for x in range(WIDTH):
            # The Sun, cut by the left edge.
            if (x + 40) ** 2 + (y - cy) ** 2 <= 95 ** 2:
                pixels[y][x] = 1
            for n, (px, r, colour) in enumerate(PLANETS):
                d = math.hypot(x - px, y - cy)
                if d <= r:
                    pixels[y][x] = colour
                elif colour == 7 and abs((x - px) / 38.0) ** 2 + abs((y - cy) / 8.0) ** 2 <= 1.0 \
                        and abs(y - cy) >= 2 and d > r:
                    pixels[y][x] = 12  # Saturn's ring
                if n == MARKED and r + 6 <= d <= r + 8:
                    pixels[y][x] = 10
    return pixels


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    codes = []  # (code, bit width)
    size = min_size + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code = end + 1
    codes.append((clear, size))
    w = b""
    for value in indices:
        wc = w + bytes([value])
        if wc in table:
            w = wc
            continue
        codes.append((table[w], size))
        if next_code < 4096:
            table[wc] = next_code
            if next_code == (1 << size) and size < 12:
                size += 1
            next_code += 1
        else:
            codes.append((clear, size))
            table = {bytes([i]): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        w = bytes([value])
    codes.append((table[w], size))
    codes.append((end, size))
    out, acc, bits = bytearray(), 0, 0
    for code, width in codes:
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif(pixels):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF3, 0, 0)  # global table of 16 colours
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, WIDTH, HEIGHT, 0)
    min_size = 4
    data.append(min_size)
    stream = lzw([v for row in pixels for v in row], min_size)
    for i in range(0, len(stream), 255):
        block = stream[i:i + 255]
        data.append(len(block))
        data += block
    data += b"\x00\x3B"
    return bytes(data)


if __name__ == "__main__":
    with open("planets.gif", "wb") as f:
        f.write(gif(draw()))
