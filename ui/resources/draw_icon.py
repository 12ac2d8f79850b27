#!/usr/bin/env python3
"""Draws the program icon, a 32 x 32 image in 16 colours: a sheet of lines
(the roster) with a green tick on a blue ground. Writes a 4-bit palette PNG
with the standard library only.

    python3 draw_icon.py program-icon.png
"""
import struct
import sys
import zlib

PALETTE = [
    (0, 0, 0, 0),        # 0 transparent
    (0x1f, 0x4e, 0x8c, 255),  # 1 blue ground
    (0xff, 0xff, 0xff, 255),  # 2 sheet
    (0x40, 0x40, 0x40, 255),  # 3 outline
    (0x9a, 0xa8, 0xb8, 255),  # 4 lines
    (0x1e, 0x9e, 0x3c, 255),  # 5 tick
    (0xe0, 0x30, 0x30, 255),  # 6 pending mark
]

W = H = 32
px = [[0] * W for _ in range(H)]


def fill(x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = c


# rounded blue square
fill(1, 1, 30, 30, 1)
for x, y in ((1, 1), (30, 1), (1, 30), (30, 30)):
    px[y][x] = 0
# the sheet with its outline
fill(6, 4, 25, 27, 3)
fill(7, 5, 24, 26, 2)
# six lines of the list: a mark on the left, the text on the right
for i in range(6):
    y = 8 + i * 3
    mark = 5 if i % 3 != 2 else 6
    fill(9, y, 10, y + 1, mark)
    fill(12, y, 22 - (i % 2) * 3, y, 4)
# a large tick over the lower right corner
tick = [(16, 22), (17, 23), (18, 24), (19, 23), (20, 22), (21, 21), (22, 20),
        (23, 19), (24, 18), (25, 17), (26, 16), (27, 15)]
for x, y in tick:
    fill(x - 1, y - 1, x + 1, y + 1, 5)
for x, y in ((15, 21), (14, 20)):
    fill(x - 1, y - 1, x + 1, y + 1, 5)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


raw = bytearray()
for row in px:
    raw.append(0)  # filter: none
    for x in range(0, W, 2):
        raw.append((row[x] << 4) | row[x + 1])

png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 4, 3, 0, 0, 0))
plte = b"".join(bytes(c[:3]) for c in PALETTE)
plte += bytes(3 * (16 - len(PALETTE)))
png += chunk(b"PLTE", plte)
png += chunk(b"tRNS", bytes(c[3] for c in PALETTE))
png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
png += chunk(b"IEND", b"")

with open(sys.argv[1] if len(sys.argv) > 1 else "program-icon.png", "wb") as f:
    f.write(png)
