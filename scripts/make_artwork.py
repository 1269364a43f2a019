#!/usr/bin/env python3
"""Draws Corvane's pictures: a topographic contour motif in the 16-colour palette.

Writes ui/images/fondo_principal.png (490 x 150), ui/images/fondo_autor.png (489 x 226) and
ui/images/icono.png (32 x 32) as 4-bit palette PNG files. Run it again after changing the motif;
the output is the same on every run.
"""

import math
import pathlib
import struct
import zlib

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


def write_png(path, pixels):
    """Writes rows of palette indices as a 4-bit palette PNG."""
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        padded = row + [0] * (width % 2)
        raw.extend((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", bytes(c for colour in PALETTE for c in colour))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def terrain(hills):
    """A height function made of round hills (x, y, height, spread) and a gentle slope."""
    def height(x, y):
        total = 0.02 * x + 0.01 * y
        for hx, hy, h, spread in hills:
            total += h * math.exp(-((x - hx) ** 2 + (y - hy) ** 2) / (2 * spread * spread))
        return total
    return height


def contour_map(width, height, hills, interval, index_every, line, index_line, ground):
    """Pale ground with thin contour lines and a darker line every `index_every` contours."""
    h = terrain(hills)
    levels = [[math.floor(h(x, y) / interval) for x in range(width + 1)] for y in range(height + 1)]
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            here = levels[y][x]
            crossed = max(here, levels[y][x + 1], levels[y + 1][x])
            if crossed != here or levels[y][x + 1] != here or levels[y + 1][x] != here:
                row.append(index_line if crossed % index_every == 0 else line)
            else:
                row.append(ground)
        pixels.append(row)
    return pixels


def mark_station(pixels, cx, cy, colour):
    """A small survey station: a triangle with a dot at its centre."""
    for dy in range(-4, 3):
        half = (dy + 4) // 2
        for dx in range(-half, half + 1):
            if abs(dx) == half or dy == 2:
                pixels[cy + dy][cx + dx] = colour
    pixels[cy][cx] = colour


def main_background():
    hills = [(90, 40, 60, 38), (300, 120, 75, 55), (420, 20, 40, 30), (200, -20, 30, 45)]
    pixels = contour_map(490, 150, hills, 6, 5, SILVER, TEAL, WHITE)
    mark_station(pixels, 90, 40, RED)
    mark_station(pixels, 300, 120, RED)
    return pixels


def about_background():
    hills = [(380, 170, 90, 60), (60, 200, 50, 40), (250, 40, 35, 50), (470, 30, 45, 35)]
    pixels = contour_map(489, 226, hills, 7, 5, SILVER, GREY, WHITE)
    mark_station(pixels, 380, 170, RED)
    return pixels


def icon():
    bands = [TEAL, GREEN, LIME, YELLOW, OLIVE, MAROON]
    h = terrain([(17, 15, 1.0, 7.5), (8, 25, 0.5, 4.5), (26, 26, 0.35, 4.0)])
    pixels = []
    for y in range(32):
        row = []
        for x in range(32):
            if x in (0, 31) or y in (0, 31):
                row.append(BLACK)
                continue
            value = h(x, y) - 0.02 * x - 0.01 * y
            row.append(bands[min(len(bands) - 1, int(value * len(bands)))])
        pixels.append(row)
    mark_station(pixels, 17, 15, WHITE)
    return pixels


def main():
    images = pathlib.Path(__file__).resolve().parent.parent / "ui" / "images"
    images.mkdir(exist_ok=True)
    write_png(images / "fondo_principal.png", main_background())
    write_png(images / "fondo_autor.png", about_background())
    write_png(images / "icono.png", icon())


if __name__ == "__main__":
    main()
