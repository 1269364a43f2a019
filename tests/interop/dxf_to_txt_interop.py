#!/usr/bin/python3
"""Lists drawings written by other programs with `corvane-cli dxf2txt` and checks every row, and every
count of the summary, against what ezdxf itself reads from the model space of the same file.

The drawings are made here, at test time: by ezdxf in the versions R12, R2000 and R2018, and by
`ogr2ogr -f DXF`. Coordinates are compared in world coordinates (ezdxf's own object coordinate
systems) to 1e-3; layers, texts and block names as the listing writes them (Windows-1252, a character
outside it as \\U+XXXX). Every model-space entity must be listed or counted as not transformed.

Usage: dxf_to_txt_interop.py CORVANE_CLI
"""

import csv
import re
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

import ezdxf
from ezdxf.math import Vec3

SECTIONS = {
    "[PUNTOS]": "points",
    "[TEXTOS]": "texts",
    "[LINEAS]": "lines",
    "[POLILINEAS]": "polylines",
    "[BLOQUES]": "blocks",
}
WITH_TEXT = ("texts", "blocks")
LISTED_KINDS = {"POINT", "TEXT", "MTEXT", "LINE", "POLYLINE", "LWPOLYLINE", "INSERT"}
TOLERANCE = 1e-3


UNICODE_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")


def listed_text(text):
    """A string as the listing writes it: its \\U+XXXX escapes decoded (ezdxf keeps those of drawings
    before R2007), in Windows-1252 with escapes for the rest, no trailing blanks."""
    text = UNICODE_ESCAPE.sub(lambda match: chr(int(match.group(1), 16)), text)
    out = bytearray()
    for character in text:
        try:
            out += character.encode("cp1252")
        except UnicodeEncodeError:
            out += f"\\U+{ord(character):04X}".encode("ascii")
    return bytes(out).rstrip(b" ")


def row(location, layer, text=None):
    return (tuple(location), listed_text(layer), None if text is None else listed_text(text))


def rows_ezdxf_reads(path):
    """The rows of each section and the summary's counts, from ezdxf's reading of the model space."""
    doc = ezdxf.readfile(path)
    expected = {name: [] for name in SECTIONS.values()}
    counts = Counter()
    others = Counter()
    for entity in doc.modelspace():
        kind = entity.dxftype()
        layer = entity.dxf.layer
        if kind == "POINT":
            expected["points"].append(row(entity.dxf.location, layer))
            counts["points"] += 1
        elif kind == "TEXT":
            expected["texts"].append(row(entity.ocs().to_wcs(entity.dxf.insert), layer, entity.dxf.text))
            counts["texts"] += 1
        elif kind == "MTEXT":
            plain = entity.plain_text().replace("\n", " ")
            expected["texts"].append(row(entity.dxf.insert, layer, plain))
            counts["texts"] += 1
        elif kind == "INSERT":
            expected["blocks"].append(row(entity.ocs().to_wcs(entity.dxf.insert), layer, entity.dxf.name))
            counts["blocks"] += 1
            for attrib in entity.attribs:
                expected["texts"].append(
                    row(attrib.ocs().to_wcs(attrib.dxf.insert), attrib.dxf.layer, attrib.dxf.text))
                counts["texts"] += 1
        elif kind == "LINE":
            expected["lines"] += [row(entity.dxf.start, layer), row(entity.dxf.end, layer), None]
            counts["lines"] += 1
        elif kind == "POLYLINE":
            expected["polylines"] += polyline_rows(entity) + [None]
            counts["polylines"] += 1
        elif kind == "LWPOLYLINE":
            expected["polylines"] += [row(vertex, layer) for vertex in entity.vertices_in_wcs()] + [None]
            counts["polylines"] += 1
        else:
            others[kind] += 1
    return expected, counts, others


def polyline_rows(polyline):
    rows = []
    ocs = polyline.ocs()
    for vertex in polyline.vertices:
        if polyline.is_poly_face_mesh and vertex.is_face_record:
            continue
        layer = vertex.dxf.layer if vertex.dxf.hasattr("layer") else polyline.dxf.layer
        location = vertex.dxf.location
        if polyline.is_2d_polyline:
            location = ocs.to_wcs(Vec3(location.x, location.y, polyline.dxf.elevation.z))
        rows.append(row(location, layer))
    return rows


ROW = re.compile(r"^(\S+) +(\S+) +(\S+)(?: (.*))?$")


def parse_row(line, with_text):
    """A row of the listing: three numbers, each apart from the next, then the layer and the text."""
    x, y, z, rest = ROW.match(line).groups()
    rest = (rest or "").encode("cp1252")
    if not with_text or len(rest) <= 15 or rest[14:15] == b" ":
        layer, text = rest[:15].rstrip(b" "), rest[15:]
    else:
        # A layer of 15 characters or more is followed by one blank before the text.
        layer, _, text = rest.partition(b" ")
    return ((float(x), float(y), float(z)), layer, text if with_text else None)


def rows_listed(txt_bytes):
    """The rows of each section of our listing; None stands for an empty line."""
    listed = {name: [] for name in SECTIONS.values()}
    lines = txt_bytes.decode("cp1252").split("\r\n")
    assert lines[-1] == "", "the listing must end with CR LF"
    order = []
    section = None
    skip_header = False
    for line in lines[:-1]:
        if line in SECTIONS:
            section = SECTIONS[line]
            order.append(section)
            skip_header = True
            continue
        if skip_header:
            skip_header = False
            continue
        listed[section].append(None if line == "" else parse_row(line, section in WITH_TEXT))
    return listed, order


def same_rows(ours, theirs):
    if len(ours) != len(theirs):
        return False
    for mine, other in zip(ours, theirs):
        if (mine is None) != (other is None):
            return False
        if mine is None:
            continue
        if any(abs(a - b) > TOLERANCE for a, b in zip(mine[0], other[0])) or mine[1:] != other[1:]:
            return False
    return True


def summary_counts(summary):
    """The counts and the names of the summary's lines, as the command prints them."""
    names = {"punto": "points", "texto": "texts", "linea": "lines", "polilineas": "polylines", "bloque": "blocks"}
    counts = Counter()
    others = (0, [])
    for line in summary.splitlines():
        if " entidades de " in line:
            number, _, kind = line.strip().partition(" entidades de ")
            counts[names[kind]] = int(number)
        elif " entidades no transformadas: " in line:
            number, _, kinds = line.strip().partition(" entidades no transformadas: ")
            others = (int(number), kinds.split(", "))
    return counts, others


def check(name, dxf_path, workdir, cli):
    txt_path = Path(workdir) / (name + ".txt")
    result = subprocess.run([cli, "dxf2txt", str(dxf_path), str(txt_path), "-f"], capture_output=True,
                            stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        print(f"{name}: exit {result.returncode}\n{result.stderr.decode()}")
        return False
    listed, order = rows_listed(txt_path.read_bytes())
    expected, counts, others = rows_ezdxf_reads(str(dxf_path))
    good = True
    for section in SECTIONS.values():
        if not same_rows(listed[section], expected[section]):
            print(f"{name}: {section} differ\n  ours:  {listed[section]}\n  ezdxf: {expected[section]}")
            good = False
    wanted_order = [section for section in SECTIONS.values() if expected[section]]
    if order != wanted_order:
        print(f"{name}: sections {order}, expected {wanted_order}")
        good = False
    listed_counts, listed_others = summary_counts(result.stdout.decode())
    wanted_counts = {section: counts[section] for section in SECTIONS.values()}
    if dict(listed_counts) != wanted_counts:
        print(f"{name}: summary counts {dict(listed_counts)}, ezdxf {wanted_counts}")
        good = False
    wanted_others = (sum(others.values()), sorted(others)) if others else (0, [])
    if listed_others != wanted_others:
        print(f"{name}: not transformed {listed_others}, ezdxf {wanted_others}")
        good = False
    print(f"{name}: {wanted_counts}, others {dict(others)}: " + ("same as ezdxf" if good else "DIFFERENT"))
    return good


def write_ezdxf_drawing(path, version):
    doc = ezdxf.new(version)
    modern = version != "R12"
    for layer in ("TEXT", "POINT", "LINE", "PUNTOS"):
        doc.layers.add(layer)
    msp = doc.modelspace()
    msp.add_point((345678.901, 4567890.123, 102.55), dxfattribs={"layer": "PUNTOS"})
    msp.add_point((1.5, -2.25), dxfattribs={"layer": "POINT"})
    msp.add_point((-0.0004, 7.0006, 3.0), dxfattribs={"layer": "0"})
    msp.add_text("CAMINO VIEJO", dxfattribs={"layer": "TEXT", "insert": (351.0, 897.5, 1.25), "height": 2.0})
    msp.add_text("LINE", dxfattribs={"layer": "POINT", "insert": (352.0, 898.5)})
    msp.add_text("Caño 中 ∅", dxfattribs={"layer": "RÓTULOS", "insert": (1, 2, 3)})
    msp.add_text("ESPEJO", dxfattribs={"layer": "TEXT", "insert": (-12.5, 4, -2), "extrusion": (0, 0, -1)})
    block = doc.blocks.new("MOJON")
    block.add_point((0, 0, 0))
    block.add_attdef("NUM", (0.5, 0.5), dxfattribs={"height": 0.2})
    block.add_text("MJ", dxfattribs={"layer": "BLOQUES", "insert": (0.1, 0.2, 0.3)})
    block.add_line((0, 0), (1, 1))
    reference = msp.add_blockref("MOJON", (100, 200, 5), dxfattribs={"layer": "MOJONES"})
    reference.add_attrib("NUM", "M-7", (100.5, 200.5, 5), dxfattribs={"layer": "MOJONES"})
    reference.add_attrib("NOTA", "HITO", (100.5, 199.5, 5), dxfattribs={"layer": "NOTAS"})
    msp.add_blockref("MOJON", (10, 20, 30), dxfattribs={"layer": "POINT", "extrusion": (0.3, -0.5, 0.8)})
    msp.add_line((300, 800, 0), (400, 900, 1.5), dxfattribs={"layer": "LINE"})
    msp.add_line((-5, -6, -7), (8, 9, 10), dxfattribs={"layer": "EJES"})
    msp.add_polyline3d([(300, 800, 0), (310, 805.5, 0.25), (320, 800, -1.25)], dxfattribs={"layer": "BORDE"})
    msp.add_polyline3d([(1, 2, 3), (4, 5, 6)], close=True, dxfattribs={"layer": "CERRADA"})
    msp.add_polyline2d([(10, 20), (11, 21), (12, 20)], dxfattribs={"layer": "CURVA", "elevation": (0, 0, 654)})
    msp.add_polyline2d([(1, 2), (3, 4)], close=True,
                       dxfattribs={"layer": "MURO", "elevation": (0, 0, 3), "extrusion": (0, 0, -1)})
    face = msp.add_polyface(dxfattribs={"layer": "MALLA"})
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 1)])
    msp.add_circle((5, 5), 2)
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    if modern:
        msp.add_mtext("{\\fArial|b1;Pozo} de\\Pregistro \\U+00D1", dxfattribs={"layer": "NOTAS", "insert": (7, 8, 9)})
        msp.add_lwpolyline([(1, 2), (3, 4), (5, 6)], dxfattribs={"layer": "CURVAS", "elevation": 12.5})
        msp.add_lwpolyline([(1, 2), (3, 4)], dxfattribs={"layer": "CURVAS", "elevation": 2,
                                                         "extrusion": (0.3, -0.5, 0.8)})
    paper = doc.layout()
    paper.add_point((1, 1), dxfattribs={"layer": "PAPEL"})
    paper.add_text("EN PAPEL", dxfattribs={"layer": "PAPEL"})
    doc.saveas(path)


def write_ogr2ogr_drawing(path, workdir):
    features = Path(workdir) / "elementos.csv"
    with open(features, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["WKT", "Layer"])
        writer.writerow(["POINT Z (345678.901 4567890.123 102.55)", "PUNTOS"])
        writer.writerow(["POINT (-12.5 0.004)", "COTAS"])
        writer.writerow(["POINT Z (1000 2000 654)", "PUNTOS"])
        writer.writerow(["POINT (0.0015 -999999.9995)", "TEXT"])
        writer.writerow(["LINESTRING (0 0,10 5,20 0)", "CAMINO"])
        writer.writerow(["LINESTRING Z (0 0 1,10 5 2)", "POINT"])
        writer.writerow(["POLYGON ((0 0,10 0,10 10,0 0))", "PARCELA"])
    subprocess.run(["ogr2ogr", "-f", "DXF", str(path), str(features), "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-oo",
                    "KEEP_GEOM_COLUMNS=NO"], check=True, capture_output=True)


def main():
    cli = sys.argv[1]
    results = []
    with tempfile.TemporaryDirectory(prefix="corvane-interop-") as workdir:
        for version in ("R12", "R2000", "R2018"):
            drawing = Path(workdir) / f"ezdxf_{version}.dxf"
            write_ezdxf_drawing(str(drawing), version)
            results.append(check(f"ezdxf {version}", drawing, workdir, cli))
        ogr_drawing = Path(workdir) / "ogr2ogr.dxf"
        write_ogr2ogr_drawing(ogr_drawing, workdir)
        results.append(check("ogr2ogr", ogr_drawing, workdir, cli))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
