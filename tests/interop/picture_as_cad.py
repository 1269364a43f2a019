"""Draws a drawing that python3-ezdxf writes with corvane-cli dibujo and reads the SVG back.

Usage: picture_as_cad.py CORVANE_CLI

The drawing has layers of colours 1 and 5 in its layer table, $PDMODE 34 (a circle around a plus) and
a block of a LINE and a CIRCLE inserted twice as large and turned a quarter turn. The picture must
draw each layer in the colour ezdxf gives its number, each point with a circle, and the block's line
and circle where the reference puts them. Exits 77 (skipped) without ezdxf.
"""

import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SKIPPED = 77
SVG = "{http://www.w3.org/2000/svg}"
try:
    import ezdxf
    from ezdxf.colors import aci2rgb
except ImportError:
    print("python3-ezdxf is not installed")
    sys.exit(SKIPPED)


def hex_colour(aci: int) -> str:
    return "#%02x%02x%02x" % tuple(aci2rgb(aci))


def write_drawing(path: Path) -> None:
    doc = ezdxf.new("R2000")
    doc.header["$PDMODE"] = 34
    doc.layers.add("ROJO", color=1)
    doc.layers.add("AZUL", color=5)
    block = doc.blocks.new("SIMBOLO", base_point=(0, 0))
    block.add_line((0, 0), (1, 0))
    block.add_circle((0.5, 0), 0.25)
    msp = doc.modelspace()
    msp.add_point((0, 0), dxfattribs={"layer": "ROJO"})
    msp.add_point((20, 20), dxfattribs={"layer": "AZUL"})
    msp.add_line((0, 20), (20, 0), dxfattribs={"layer": "ROJO"})
    msp.add_blockref("SIMBOLO", (10, 10), dxfattribs={"layer": "AZUL", "xscale": 2, "yscale": 2, "rotation": 90})
    doc.saveas(path)


def drawn_items(svg: Path) -> list:
    """(stroke colour, element) for every circle and polyline of the picture."""
    items = []
    for group in ElementTree.parse(svg).getroot().iter(SVG + "g"):
        for element in group:
            if element.tag in (SVG + "circle", SVG + "polyline"):
                items.append((group.get("stroke"), element))
    return items


def vertices(polyline) -> list:
    return [tuple(float(n) for n in pair.split(",")) for pair in polyline.get("points").split()]


def fail(message: str) -> None:
    print(message)
    sys.exit(1)


def main() -> None:
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        dxf = Path(work) / "simbolos.dxf"
        svg = Path(work) / "simbolos.svg"
        write_drawing(dxf)
        subprocess.run([cli, "dibujo", str(dxf), str(svg), "--ancho", "800"], check=True)
        items = drawn_items(svg)

    red, blue = hex_colour(1), hex_colour(5)
    circles = {colour: [e for c, e in items if c == colour and e.tag == SVG + "circle"] for colour in (red, blue)}
    if len(circles[red]) != 1 or len(circles[blue]) != 1:
        fail(f"one circle per point in its layer's colour expected: {circles}")
    if not any(c == red and e.tag == SVG + "polyline" for c, e in items):
        fail("the line of layer ROJO is not drawn in colour 1")

    # The points at (0, 0) and (20, 20) give how drawing units land in the picture (y downwards).
    x0, y0 = float(circles[red][0].get("cx")), float(circles[red][0].get("cy"))
    x1 = float(circles[blue][0].get("cx"))
    scale = (x1 - x0) / 20

    def world(point):
        return ((point[0] - x0) / scale, (y0 - point[1]) / scale)

    # The block's points p land at (10, 10) + 2 (p turned a quarter turn): its line from (10, 10) to
    # (10, 12), its circle of radius 0.5 about (10, 11), both in the reference's layer colour.
    near = 1.5 / scale
    blue_vertices = [world(v) for c, e in items if c == blue and e.tag == SVG + "polyline" for v in vertices(e)]

    def drawn_at(x, y):
        return any(abs(vx - x) < near and abs(vy - y) < near for vx, vy in blue_vertices)

    if not (drawn_at(10, 10) and drawn_at(10, 12)):
        fail(f"the block's line is not drawn from (10, 10) to (10, 12): {blue_vertices}")
    on_circle = [v for v in blue_vertices if abs(((v[0] - 10) ** 2 + (v[1] - 11) ** 2) ** 0.5 - 0.5) < near]
    quadrants = {(v[0] > 10, v[1] > 11) for v in on_circle}
    if len(on_circle) < 16 or len(quadrants) < 4:
        fail(f"the block's circle about (10, 11) is not drawn: {len(on_circle)} vertices on it")
    print("picture drawn as the drawing's tables say")


if __name__ == "__main__":
    main()
