#!/usr/bin/python3
"""Lists drawings written by other programs with `corvane-cli dxf2txt` and checks every row
against what ezdxf itself reads back from the same file.

Usage: dxf_to_txt_interop.py CORVANE_CLI
"""

import csv
import subprocess
import sys
import tempfile
from pathlib import Path

import ezdxf

SECTIONS = {"[PUNTOS]": "points", "[TEXTOS]": "texts", "[LINEAS]": "lines", "[POLILINEAS]": "polylines"}


def three_decimals(value):
    text = f"{value:.3f}"
    return "0.000" if text == "-0.000" else text


def row_of(location, layer, text=None):
    row = (three_decimals(location[0]), three_decimals(location[1]), three_decimals(location[2]), layer.rstrip(" "))
    return row if text is None else row + (text.rstrip(" "),)


def rows_ezdxf_reads(path):
    """The rows each section should hold, taken from ezdxf's own reading of the drawing."""
    doc = ezdxf.readfile(path)
    expected = {name: [] for name in SECTIONS.values()}
    layouts = [doc.modelspace()] + [block for block in doc.blocks if not block.name.lower().startswith("*")]
    for layout in layouts:
        for entity in layout:
            kind = entity.dxftype()
            if kind == "POINT":
                expected["points"].append(row_of(entity.dxf.location, entity.dxf.layer))
            elif kind in ("TEXT", "ATTRIB"):
                expected["texts"].append(row_of(entity.dxf.insert, entity.dxf.layer, entity.dxf.text))
            elif kind == "INSERT":
                for attrib in entity.attribs:
                    expected["texts"].append(row_of(attrib.dxf.insert, attrib.dxf.layer, attrib.dxf.text))
            elif kind == "LINE":
                expected["lines"].append(row_of(entity.dxf.start, entity.dxf.layer))
                expected["lines"].append(row_of(entity.dxf.end, entity.dxf.layer))
                expected["lines"].append(None)
            elif kind == "POLYLINE":
                for vertex in entity.vertices:
                    expected["polylines"].append(row_of(vertex.dxf.location, vertex.dxf.layer))
                expected["polylines"].append(None)
    return expected


def rows_listed(txt_bytes):
    """The rows of our listing, cut at its fixed columns; None stands for an empty line."""
    listed = {name: [] for name in SECTIONS.values()}
    lines = txt_bytes.decode("cp1252").split("\r\n")
    assert lines[-1] == "", "the listing must end with CR LF"
    section = None
    skip_header = False
    for line in lines[:-1]:
        if line in SECTIONS:
            section = SECTIONS[line]
            skip_header = True
            continue
        if skip_header:
            skip_header = False
            continue
        if line == "":
            listed[section].append(None)
            continue
        row = (line[0:12].strip(), line[12:24].strip(), line[24:36].strip(), line[37:52].rstrip(" "))
        listed[section].append(row + (line[52:],) if section == "texts" else row)
    return listed


def ordered(rows):
    """Rows in a stable order: ezdxf does not promise the file order of its block layouts."""
    return sorted(rows, key=lambda row: ("",) if row is None else row)


def check(name, dxf_path, workdir, cli, sections_present):
    txt_path = Path(workdir) / (name + ".txt")
    result = subprocess.run([cli, "dxf2txt", str(dxf_path), str(txt_path), "-f"], capture_output=True,
                            stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        print(f"{name}: exit {result.returncode}\n{result.stderr.decode()}")
        return False
    listed = rows_listed(txt_path.read_bytes())
    expected = rows_ezdxf_reads(str(dxf_path))
    good = True
    for section in SECTIONS.values():
        if section in ("lines", "polylines"):
            same = listed[section] == expected[section]
        else:
            same = ordered(listed[section]) == ordered(expected[section])
        if not same:
            print(f"{name}: {section} differ\n  ours:  {listed[section]}\n  ezdxf: {expected[section]}")
            good = False
    counts = {section: len(rows) for section, rows in listed.items()}
    if [section for section, count in counts.items() if count] != sections_present:
        print(f"{name}: expected rows in {sections_present}")
        good = False
    print(f"{name}: {counts} rows, " + ("same as ezdxf" if good else "DIFFERENT"))
    return good


def write_ezdxf_drawing(path):
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_point((345678.901, 4567890.123, 102.55), dxfattribs={"layer": "PUNTOS"})
    msp.add_point((1.5, -2.25), dxfattribs={"layer": "PUNTOS"})
    msp.add_point((-0.0004, 7.0006, 3.0), dxfattribs={"layer": "0"})
    msp.add_text("CAMINO VIEJO", dxfattribs={"layer": "TEXTOS", "insert": (351.0, 897.5, 1.25), "height": 2.0})
    msp.add_text("COTA 12,5", dxfattribs={"layer": "TEXTOS", "insert": (352.0, 898.5)})
    block = doc.blocks.new("MOJON")
    block.add_attdef("NUM", (0.5, 0.5), dxfattribs={"height": 0.2})
    block.add_text("MJ", dxfattribs={"layer": "BLOQUES", "insert": (0.1, 0.2, 0.3)})
    block.new_entity("ATTRIB", {"tag": "NOTA", "text": "EN BLOQUE", "insert": (0.25, -0.5, 0.75), "layer": "BLOQUES"})
    reference = msp.add_blockref("MOJON", (100, 200, 5), dxfattribs={"layer": "MOJONES"})
    reference.add_attrib("NUM", "M-7", (100.5, 200.5, 5), dxfattribs={"layer": "MOJONES"})
    msp.add_line((300, 800, 0), (400, 900, 1.5), dxfattribs={"layer": "EJES"})
    msp.add_line((-5, -6, -7), (8, 9, 10), dxfattribs={"layer": "EJES"})
    msp.add_polyline3d([(300, 800, 0), (310, 805.5, 0.25), (320, 800, -1.25)], dxfattribs={"layer": "BORDE"})
    msp.add_polyline3d([(1, 2, 3), (4, 5, 6)], close=True, dxfattribs={"layer": "CERRADA"})
    doc.saveas(path)


def write_ogr2ogr_drawing(path, workdir):
    points = Path(workdir) / "puntos.csv"
    with open(points, "w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["x", "y", "z", "Layer"])
        writer.writerow(["345678.901", "4567890.123", "102.55", "PUNTOS"])
        writer.writerow(["-12.5", "0.004", "-1.0005", "COTAS"])
        writer.writerow(["1000", "2000", "0", "0"])
        writer.writerow(["0.0015", "-999999.9995", "12345.678", "PUNTOS"])
    subprocess.run(["ogr2ogr", "-f", "DXF", str(path), str(points), "-oo", "X_POSSIBLE_NAMES=x", "-oo",
                    "Y_POSSIBLE_NAMES=y", "-oo", "Z_POSSIBLE_NAMES=z", "-oo", "KEEP_GEOM_COLUMNS=NO"], check=True)


def main():
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="corvane-interop-") as workdir:
        ezdxf_drawing = Path(workdir) / "ezdxf_r12.dxf"
        write_ezdxf_drawing(str(ezdxf_drawing))
        ogr_drawing = Path(workdir) / "ogr2ogr_points.dxf"
        write_ogr2ogr_drawing(ogr_drawing, workdir)
        results = [
            check("ezdxf", ezdxf_drawing, workdir, cli, ["points", "texts", "lines", "polylines"]),
            check("ogr2ogr", ogr_drawing, workdir, cli, ["points"]),
        ]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
