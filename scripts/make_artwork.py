#!/usr/bin/env python3
"""Draws Corvane's pictures: a topographic contour motif in the 16-colour palette.

Writes ui/images/fondo_principal.png (490 x 190), ui/images/fondo_autor.png (489 x 226) and
ui/images/icono.png (32 x 32) as 4-bit palette PNG files, and the desktop icon of the same design
as packaging/icons/corvane.svg and smoothed RGBA PNG files packaging/icons/corvane-N.png for the
sizes of the icon theme. Needs only the Python standard library. Run it again after changing the
motif; the output is the same on every run.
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
    palette = bytes(c for colour in PALETTE for c in colour)
    path.write_bytes(png_bytes(width, height, 4, 3, palette, bytes(raw)))


def write_rgba_png(path, pixels):
    """Writes rows of (red, green, blue, alpha) pixels as an 8-bit RGBA PNG."""
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)
    path.write_bytes(png_bytes(width, height, 8, 6, b"", bytes(raw)))


def png_bytes(width, height, depth, colour_type, palette, raw):
    """A whole PNG file of filtered rows `raw`, with a PLTE chunk when `palette` is given."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))
    if palette:
        png += chunk(b"PLTE", palette)
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    return png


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
    pixels = contour_map(490, 190, hills, 6, 5, SILVER, TEAL, WHITE)
    mark_station(pixels, 90, 40, RED)
    mark_station(pixels, 300, 120, RED)
    return pixels


def about_background():
    hills = [(380, 170, 90, 60), (60, 200, 50, 40), (250, 40, 35, 50), (470, 30, 45, 35)]
    pixels = contour_map(489, 226, hills, 7, 5, SILVER, GREY, WHITE)
    mark_station(pixels, 380, 170, RED)
    return pixels


# The icon, drawn on a square of 32 units: a black frame one unit wide around coloured height bands
# of three elliptic hills (x, y, height, half-axes, turn in degrees), and a survey station on the
# highest. A point lies in band k when some hill reaches k / 6 of its height there.
ICON_UNITS = 32
ICON_BANDS = [TEAL, GREEN, LIME, YELLOW, OLIVE, MAROON]
ICON_HILLS = [(17, 15, 1.0, 8.5, 6.5, -30), (8, 25, 0.5, 5.0, 4.0, 20), (26, 26, 0.35, 4.5, 3.5, 45)]
STATION = [(17.5, 11.0), (14.0, 17.5), (21.0, 17.5)]
STATION_CENTRE = (17.5, 15.5)
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def band_ellipse(hill, level):
    """The ellipse (x, y, rx, ry, turn) inside which `hill` reaches `level`, or None."""
    x, y, height, rx, ry, turn = hill
    if height <= level:
        return None
    reach = math.sqrt(2 * math.log(height / level))
    return x, y, rx * reach, ry * reach, turn


def band_ellipses():
    """Every (band, ellipse) of the icon, lowest band first, as the SVG paints them."""
    levels = [k / len(ICON_BANDS) for k in range(1, len(ICON_BANDS))]
    return [(band, e) for band, level in enumerate(levels, 1)
            for e in (band_ellipse(hill, level) for hill in ICON_HILLS) if e]


def inside_ellipse(u, v, ellipse):
    x, y, rx, ry, turn = ellipse
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    du, dv = u - x, v - y
    return ((du * c + dv * s) / rx) ** 2 + ((dv * c - du * s) / ry) ** 2 <= 1


def distance_to_segment(u, v, a, b):
    (ax, ay), (bx, by) = a, b
    t = ((u - ax) * (bx - ax) + (v - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)
    t = min(1, max(0, t))
    return math.hypot(u - ax - t * (bx - ax), v - ay - t * (by - ay))


def station_width(pixels_per_unit):
    """The station's line on a smoothed icon: at least one pixel, a little over a unit on the large ones."""
    return max(1.0 / pixels_per_unit, 1.2)


def icon_colour(u, v, ellipses, line):
    """The palette index of the icon at (u, v), in units."""
    if min(u, v) < 1 or max(u, v) > ICON_UNITS - 1:
        return BLACK
    corners = STATION + STATION[:1]
    if any(distance_to_segment(u, v, a, b) <= line / 2 for a, b in zip(corners, corners[1:])):
        return WHITE
    if math.hypot(u - STATION_CENTRE[0], v - STATION_CENTRE[1]) <= line * 0.75:
        return WHITE
    band = 0
    for level, ellipse in ellipses:
        if level > band and inside_ellipse(u, v, ellipse):
            band = level
    return ICON_BANDS[band]


def icon():
    """The 16-colour 32 x 32 picture: one sample in the middle of each pixel, the station one pixel wide."""
    ellipses = band_ellipses()
    return [[icon_colour(x + 0.5, y + 0.5, ellipses, 1.0) for x in range(32)] for y in range(32)]


def smooth_icon(size, samples=4):
    """The icon at `size` pixels, each pixel the mean of samples x samples points."""
    ellipses = band_ellipses()
    scale = ICON_UNITS / size
    line = station_width(1 / scale)
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [0, 0, 0]
            for i in range(samples):
                for j in range(samples):
                    u, v = (x + (i + 0.5) / samples) * scale, (y + (j + 0.5) / samples) * scale
                    colour = PALETTE[icon_colour(u, v, ellipses, line)]
                    total = [t + c for t, c in zip(total, colour)]
            row.append(tuple(round(t / samples ** 2) for t in total) + (255,))
        pixels.append(row)
    return pixels


def hex_colour(index):
    return "#%02x%02x%02x" % PALETTE[index]


def icon_svg():
    """The icon as scalable vector graphics, drawn as the PNG files are at the largest size."""
    line = station_width(256 / ICON_UNITS)
    shapes = ['<rect width="32" height="32" fill="%s"/>' % hex_colour(ICON_BANDS[0])]
    for band, (x, y, rx, ry, turn) in band_ellipses():
        shapes.append('<ellipse cx="%g" cy="%g" rx="%.3f" ry="%.3f" transform="rotate(%g %g %g)" fill="%s"/>'
                      % (x, y, rx, ry, turn, x, y, hex_colour(ICON_BANDS[band])))
    points = " ".join("%g,%g" % corner for corner in STATION)
    shapes.append('<polygon points="%s" fill="none" stroke="#ffffff" stroke-width="%g" stroke-linejoin="round"/>'
                  % (points, line))
    shapes.append('<circle cx="%g" cy="%g" r="%g" fill="#ffffff"/>' % (STATION_CENTRE + (line * 0.75,)))
    shapes.append('<rect x="0.5" y="0.5" width="31" height="31" fill="none" stroke="#000000" stroke-width="1"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">\n'
            + "".join("  %s\n" % shape for shape in shapes) + "</svg>\n")


def main():
    images = pathlib.Path(__file__).resolve().parent.parent / "ui" / "images"
    images.mkdir(exist_ok=True)
    write_png(images / "fondo_principal.png", main_background())
    write_png(images / "fondo_autor.png", about_background())
    write_png(images / "icono.png", icon())
    icons = pathlib.Path(__file__).resolve().parent.parent / "packaging" / "icons"
    icons.mkdir(parents=True, exist_ok=True)
    for size in ICON_SIZES:
        write_rgba_png(icons / ("corvane-%d.png" % size), smooth_icon(size))
    (icons / "corvane.svg").write_text(icon_svg(), encoding="utf-8")


if __name__ == "__main__":
    main()
