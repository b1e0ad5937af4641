#!/usr/bin/env python3
"""Draws the program icon, a red racing car seen from above on a round blue badge, and writes it
as a Windows icon of 32 x 32 pixels in 16 colours: app/res/Velmorta.ico. With --png FOLDER it
writes the same picture as the PNG icons of the desktop instead, FOLDER/NxN/apps/velmorta.png:
drawn at 16, 24 and 48 pixels, enlarged pixel for pixel from the 32-pixel drawing above that."""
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


# The car, nose up, as rectangles of the 32-unit design square (corners included): tyres, body,
# cockpit, wing, in the order they are painted.
CAR = [
    (9, 7, 11, 11, BLACK), (20, 7, 22, 11, BLACK), (9, 19, 11, 24, BLACK), (20, 19, 22, 24, BLACK),
    (13, 4, 18, 26, RED), (12, 8, 19, 24, RED), (14, 3, 17, 4, DARK_RED), (10, 25, 21, 26, DARK_RED),
    (14, 12, 17, 16, CYAN), (15, 6, 16, 10, YELLOW), (13, 18, 18, 18, SILVER),
]


def colour_at(u, v):
    """The picture's colour at the point (u, v) of its 32 x 32 design square; None outside."""
    colour = None
    d = math.hypot(u - 16, v - 16)
    # The badge: a navy disc with a blue ring.
    if d <= 15.5:
        colour = BLUE if d > 13.5 else NAVY
    # A chequered strip across the badge, the finish line.
    if 24 <= v < 28 and d <= 13.5:
        colour = WHITE if (int(u // 2) + int(v // 2)) % 2 else BLACK
    for x0, y0, x1, y1, car_colour in CAR:
        if x0 <= u < x1 + 1 and y0 <= v < y1 + 1:
            colour = car_colour
    return colour


def draw(side=SIZE):
    """The picture drawn at side x side pixels, each pixel the colour at its centre."""
    unit = SIZE / side
    return [[colour_at((x + 0.5) * unit, (y + 0.5) * unit) for x in range(side)]
            for y in range(side)]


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


# The small sizes are drawn at their own size; the larger ones are the 32-pixel drawing enlarged
# pixel for pixel, so every pixel stays square.
DRAWN_SIZES = (16, 24, 48)
ENLARGED_SIZES = (32, 64, 128, 256)


def write_png(path, pixels, side):
    """An RGBA PNG of side x side pixels; each pixel of the drawing becomes a square of
    side // len(pixels)."""
    scale = side // len(pixels)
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
        for side in DRAWN_SIZES + ENLARGED_SIZES:
            folder = os.path.join(sys.argv[2], f'{side}x{side}', 'apps')
            os.makedirs(folder, exist_ok=True)
            write_png(os.path.join(folder, 'velmorta.png'), draw(side if side in DRAWN_SIZES else SIZE),
                      side)
    else:
        write_icon(sys.argv[1] if len(sys.argv) > 1 else 'app/res/Velmorta.ico', draw())
