"""Writes, with python3-ezdxf, a library of blocks as a drawing of version R2018 (AC1032, UTF-8 strings).

Usage: make_r2018_library.py SALIDA.DXF

ARBOL holds a closed LWPOLYLINE of two half circles (bulges), at an elevation, on a layer of its own with
a colour; an MTEXT, which a Release 12 drawing cannot hold; and a TEXT with a character outside
Windows-1252. POZO holds a CIRCLE, a dashed LINE and an INSERT of TAPA, which holds a LINE and a 3D
POLYLINE. Señal has a name with a letter beyond ASCII, in small letters. The drawing's entities insert
each block once. tests/data/txt_to_dxf/library_r2018.dxf was written by this script.
"""

import sys

import ezdxf


def build(path):
    doc = ezdxf.new("R2018", setup=True)
    doc.layers.add("COPA", color=3)
    arbol = doc.blocks.new("ARBOL")
    arbol.add_lwpolyline([(-0.5, 0, 0, 0, 1), (0.5, 0, 0, 0, 1)], format="xyseb", close=True,
                         dxfattribs={"layer": "COPA", "color": 3, "elevation": 0.25})
    arbol.add_mtext("copa del árbol", dxfattribs={"char_height": 0.1})
    arbol.add_text("Árbol Ω", dxfattribs={"height": 0.2, "insert": (-0.4, -0.8)})
    tapa = doc.blocks.new("TAPA")
    tapa.add_line((-0.3, 0), (0.3, 0))
    tapa.add_polyline3d([(0, -0.3, 0), (0, 0.3, 0.1), (0.1, 0.3, 0.2)])
    pozo = doc.blocks.new("POZO")
    pozo.add_circle((0, 0), 0.5)
    pozo.add_line((-0.5, -0.5), (0.5, 0.5), dxfattribs={"linetype": "DASHED", "color": 1})
    pozo.add_blockref("TAPA", (0, 0))
    senal = doc.blocks.new("Señal")
    senal.add_solid([(-0.2, 0), (0.2, 0), (0, 0.5)])
    senal.add_arc((0, 0), 0.4, 0, 180)
    msp = doc.modelspace()
    for index, name in enumerate(("ARBOL", "POZO", "Señal")):
        msp.add_blockref(name, (2 * index, 0))
    doc.saveas(path)


if __name__ == "__main__":
    build(sys.argv[1])
