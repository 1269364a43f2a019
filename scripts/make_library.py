#!/usr/bin/env python3
"""Draws data/BIBLIOTECA.DXF: a library of the symbols a surveyor inserts, for txt2dxf --biblioteca.

Each block is about one unit across around its base point, on layer 0 and in the colour BYLAYER, so that
an insert is drawn in its layer's colour: ARBOL (a tree: a scalloped crown and its trunk), POZO (a manhole:
two rings and a cross), FAROLA (a street lamp: a light and its rays), ARQUETA (a utility box: a square
and its diagonals), VERTICE (a control point: a triangle about a point) and BASE (a station: a square
about a VERTICE, inserted). The drawing is Release 12 in Windows-1252, which every reader takes; its
entities show each symbol once, with its name under it. Needs only the Python standard library; the
output is the same on every run.
"""

import math
import pathlib

OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "BIBLIOTECA.DXF"


def number(value):
    """A coordinate as the drawings of the program write it: three decimals, never "-0.000"."""
    text = f"{value:.3f}"
    return "0.000" if text == "-0.000" else text


class Drawing:
    """Group lines of a DXF, each pair a code right-aligned in three places and its value."""

    def __init__(self):
        self.lines = []

    def pair(self, code, value):
        self.lines += [f"{code:>3}", str(value)]

    def whole(self, code, value):
        self.pair(code, f"{value:>6}")

    def point(self, x, y, first=10):
        self.pair(first, number(x))
        self.pair(first + 10, number(y))
        self.pair(first + 20, number(0))

    def line(self, start, end):
        self.pair(0, "LINE")
        self.pair(8, "0")
        self.point(*start)
        self.point(*end, first=11)

    def circle(self, centre, radius):
        self.pair(0, "CIRCLE")
        self.pair(8, "0")
        self.point(*centre)
        self.pair(40, number(radius))

    def arc(self, centre, radius, start, end):
        self.pair(0, "ARC")
        self.pair(8, "0")
        self.point(*centre)
        self.pair(40, number(radius))
        self.pair(50, number(start))
        self.pair(51, number(end))

    def outline(self, vertices):
        """A closed outline of lines: one reader takes a polyline inside a block for a broken one."""
        for start, end in zip(vertices, vertices[1:] + vertices[:1]):
            self.line(start, end)

    def solid(self, corners):
        self.pair(0, "SOLID")
        self.pair(8, "0")
        for index, corner in enumerate(corners):
            self.point(*corner, first=10 + index)

    def point_entity(self, at):
        self.pair(0, "POINT")
        self.pair(8, "0")
        self.point(*at)

    def insert(self, name, at, scale=1.0, layer="0"):
        self.pair(0, "INSERT")
        self.pair(8, layer)
        self.pair(2, name)
        self.point(*at)
        if scale != 1.0:
            for code in (41, 42, 43):
                self.pair(code, number(scale))

    def text(self, at, height, value, layer):
        self.pair(0, "TEXT")
        self.pair(8, layer)
        self.point(*at)
        self.pair(40, number(height))
        self.pair(1, value)

    def block(self, name, draw):
        self.pair(0, "BLOCK")
        self.pair(8, "0")
        self.pair(2, name)
        self.whole(70, 0)
        self.point(0, 0)
        self.pair(3, name)
        draw(self)
        self.pair(0, "ENDBLK")
        self.pair(8, "0")


def polar(radius, degrees):
    return (radius * math.cos(math.radians(degrees)), radius * math.sin(math.radians(degrees)))


def arbol(d):
    lobes = 8
    for k in range(lobes):
        angle = k * 360 / lobes
        d.arc(polar(0.38, angle), 0.14, angle - 80, angle + 80)
    d.circle((0, 0), 0.08)


def pozo(d):
    d.circle((0, 0), 0.5)
    d.circle((0, 0), 0.35)
    d.line((-0.35, 0), (0.35, 0))
    d.line((0, -0.35), (0, 0.35))


def farola(d):
    d.circle((0, 0), 0.15)
    d.solid([(-0.05, -0.05), (0.05, -0.05), (-0.05, 0.05), (0.05, 0.05)])
    for k in range(8):
        d.line(polar(0.22, k * 45), polar(0.5, k * 45))


def arqueta(d):
    d.outline([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)])
    d.line((-0.5, -0.5), (0.5, 0.5))
    d.line((-0.5, 0.5), (0.5, -0.5))


def vertice(d):
    height = math.sqrt(3) / 2
    d.outline([(-0.5, -height / 3), (0.5, -height / 3), (0, 2 * height / 3)])
    d.circle((0, 0), 0.1)
    d.point_entity((0, 0))


def base(d):
    d.outline([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)])
    d.insert("VERTICE", (0, 0), scale=0.7)


SYMBOLS = [("ARBOL", arbol), ("POZO", pozo), ("FAROLA", farola), ("ARQUETA", arqueta), ("VERTICE", vertice),
           ("BASE", base)]


def library():
    d = Drawing()
    width = 2 * len(SYMBOLS) - 1
    d.pair(0, "SECTION")
    d.pair(2, "HEADER")
    d.pair(9, "$ACADVER")
    d.pair(1, "AC1009")
    d.pair(9, "$DWGCODEPAGE")
    d.pair(3, "ANSI_1252")
    d.pair(9, "$INSBASE")
    d.point(0, 0)
    d.pair(9, "$EXTMIN")
    d.point(-0.5, -1.0)
    d.pair(9, "$EXTMAX")
    d.point(width - 0.5, 0.5)
    d.pair(0, "ENDSEC")
    d.pair(0, "SECTION")
    d.pair(2, "TABLES")
    d.pair(0, "TABLE")
    d.pair(2, "LTYPE")
    d.whole(70, 1)
    d.pair(0, "LTYPE")
    d.pair(2, "CONTINUOUS")
    d.whole(70, 0)
    d.pair(3, "Solid line")
    d.whole(72, 65)
    d.whole(73, 0)
    d.pair(40, number(0))
    d.pair(0, "ENDTAB")
    d.pair(0, "TABLE")
    d.pair(2, "LAYER")
    d.whole(70, 2)
    for name, colour in (("0", 7), ("NOMBRES", 8)):
        d.pair(0, "LAYER")
        d.pair(2, name)
        d.whole(70, 0)
        d.whole(62, colour)
        d.pair(6, "CONTINUOUS")
    d.pair(0, "ENDTAB")
    d.pair(0, "TABLE")
    d.pair(2, "STYLE")
    d.whole(70, 1)
    d.pair(0, "STYLE")
    d.pair(2, "STANDARD")
    d.whole(70, 0)
    d.pair(40, number(0))
    d.pair(41, number(1))
    d.pair(50, number(0))
    d.whole(71, 0)
    d.pair(42, number(0.2))
    d.pair(3, "txt")
    d.pair(4, "")
    d.pair(0, "ENDTAB")
    d.pair(0, "ENDSEC")
    d.pair(0, "SECTION")
    d.pair(2, "BLOCKS")
    for name, draw in SYMBOLS:
        d.block(name, draw)
    d.pair(0, "ENDSEC")
    d.pair(0, "SECTION")
    d.pair(2, "ENTITIES")
    for index, (name, _) in enumerate(SYMBOLS):
        d.insert(name, (2 * index, 0))
        d.text((2 * index - 0.45, -0.9), 0.2, name, "NOMBRES")
    d.pair(0, "ENDSEC")
    d.pair(0, "EOF")
    return "".join(line + "\r\n" for line in d.lines).encode("cp1252")


if __name__ == "__main__":
    OUTPUT.write_bytes(library())
