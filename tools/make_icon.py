#!/usr/bin/env python3
"""Draws the program icon, a red racing car seen from above on a round blue badge, and writes it
as a Windows icon of 32 x 32 pixels in 16 colours: app/res/Velmorta.ico. With --png FOLDER it
writes the same picture as the PNG icons of the desktop instead, FOLDER/NxN/apps/velmorta.png,
enlarged pixel for pixel."""
import math
import os
import struct
import sys
import zlib

# The 16 colours of the classic icon palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, GREY, RED, YELLOW, BLUE, CYAN, WHITE, NAVY, SILVER = 0, 1, 8, 9, 11, 12, 14, 15, 4, 7
SIZE = 32


def draw():
    pixels = [[None] * SIZE for _ in range(SIZE)]
    # The badge: a navy disc with a blue ring.
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - 15.5, y - 15.5)
            if d <= 15.5:
                pixels[y][x] = BLUE if d > 13.5 else NAVY
    # A chequered strip across the badge, the finish line.
    for y in range(24, 28):
        for x in range(SIZE):
            if pixels[y][x] is not None and math.hypot(x - 15.5, y - 15.5) <= 13.5:
                pixels[y][x] = WHITE if (x // 2 + y // 2) % 2 else BLACK
    # The car, nose up: tyres, body, cockpit, wing.
    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                pixels[y][x] = colour
    rect(9, 7, 11, 11, BLACK)
    rect(20, 7, 22, 11, BLACK)
    rect(9, 19, 11, 24, BLACK)
    rect(20, 19, 22, 24, BLACK)
    rect(13, 4, 18, 26, RED)
    rect(12, 8, 19, 24, RED)
    rect(14, 3, 17, 4, DARK_RED)
    rect(10, 25, 21, 26, DARK_RED)
    rect(14, 12, 17, 16, CYAN)
    rect(15, 6, 16, 10, YELLOW)
    rect(13, 18, 18, 18, SILVER)
    return pixels


def write_icon(path, pixels):
    stride = SIZE // 2  # 4 bits a pixel, rows a multiple of 4 bytes already
    xor_rows, and_rows = [], []
    for y in reversed(range(SIZE)):  # bottom row first
        row = bytearray()
        mask = bytearray(4)
        for x in range(0, SIZE, 2):
            a = pixels[y][x] if pixels[y][x] is not None else 0
            b = pixels[y][x + 1] if pixels[y][x + 1] is not None else 0
            row.append((a << 4) | b)
        for x in range(SIZE):
            if pixels[y][x] is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        xor_rows.append(bytes(row))
        and_rows.append(bytes(mask))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 4, 0,
                         stride * SIZE + 4 * SIZE, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(directory + entry + image)


PNG_SIZES = (32, 64, 128, 256)  # whole multiples of the drawing, so every pixel stays square


def write_png(path, pixels, side):
    """An RGBA PNG of side x side pixels; each icon pixel becomes a square of side // SIZE."""
    scale = side // SIZE
    rows = bytearray()
    for y in range(side):
        rows.append(0)  # no filter
        for x in range(side):
            index = pixels[y // scale][x // scale]
            rows += bytes(PALETTE[index]) + b'\xff' if index is not None else bytes(4)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))
    header = struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    if len(sys.argv) > 2 and sys.argv[1] == '--png':
        for side in PNG_SIZES:
            folder = os.path.join(sys.argv[2], f'{side}x{side}', 'apps')
            os.makedirs(folder, exist_ok=True)
            write_png(os.path.join(folder, 'velmorta.png'), draw(), side)
    else:
        write_icon(sys.argv[1] if len(sys.argv) > 1 else 'app/res/Velmorta.ico', draw())
