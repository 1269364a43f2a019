"""Converts TXT files that insert blocks of a library with corvane-cli --biblioteca and reads the drawings
with independent DXF readers.

Usage: block_library_interop.py CORVANE_CLI BIBLIOTECA.DXF

Two libraries: the one given (the program's own, Release 12) and one that python3-ezdxf writes here as
R2018 (make_r2018_library.py). ezdxf must find in the drawing every block the TXT inserts with the
entities of the library's block, kind by kind and in number (an LWPOLYLINE as a POLYLINE, an MTEXT left
out), and the blocks they insert; every INSERT must give virtual entities; the summary must name the
block drawn as the placeholder and the kind left out. ogrinfo, asked to draw the blocks in place
(DXF_INLINE_BLOCKS), must give each INSERT the geometry ezdxf finds in it, the placeholder's included.
A reader that is not installed is left out; exits 77 (skipped) only when none is.
"""

import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

SKIPPED = 77
PLACEHOLDER = "FAROLA_QUE_FALTA"
# A block's kinds as they come through a Release 12 drawing.
CONVERTED = {"LWPOLYLINE": "POLYLINE"}
LEFT_OUT = {"MTEXT"}
# Kinds whose drawing GDAL keeps apart from the geometry of the block it draws in place.
APART_IN_GDAL = {"TEXT", "ATTDEF"}
TOLERANCE = 0.02  # GDAL draws arcs as chords


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def txt_inserting(names):
    """A TXT of one [BLOQUE1] section that inserts each block once, two units apart, in Windows-1252."""
    rows = ["[BLOQUE1]", "SIMBOLOS"]
    rows += [f"{name} {3 * index}.0 {2 * index}.0 {index}.0" for index, name in enumerate(names)]
    rows.append("[FIN]")
    return "".join(row + "\r\n" for row in rows).encode("cp1252")


def convert(cli, folder, library, names):
    txt = folder / "bloques.txt"
    dxf = folder / "bloques.dxf"
    txt.write_bytes(txt_inserting(names))
    run = subprocess.run([cli, "txt2dxf", str(txt), str(dxf), "-f", f"--biblioteca={library}"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"corvane-cli txt2dxf with {library} failed:\n{run.stdout}{run.stderr}")
    return dxf, run.stdout


def library_kinds(doc, name, seen=None):
    """The kinds of entity a library block comes through with, and those of the blocks it inserts."""
    kinds = {}
    block = doc.blocks.get(name)
    kept = Counter(CONVERTED.get(e.dxftype(), e.dxftype()) for e in block if e.dxftype() not in LEFT_OUT)
    kinds[name.upper()] = kept
    for insert in block.query("INSERT"):
        if insert.dxf.name.upper() not in kinds:
            kinds.update(library_kinds(doc, insert.dxf.name))
    return kinds


def check_with_ezdxf(dxf, library, names, summary):
    import ezdxf
    from ezdxf import bbox

    source = ezdxf.readfile(library)
    drawing = ezdxf.readfile(dxf)
    expected = {}
    for name in names:
        if name != PLACEHOLDER:
            expected.update(library_kinds(source, name))
    written = {block.name.upper(): Counter(e.dxftype() for e in block)
               for block in drawing.blocks if not block.name.startswith("*")}
    for name, kinds in expected.items():
        if written.get(name) != kinds:
            fail(f"{dxf.name}: block {name} holds {dict(written.get(name, {}))}, the library's {dict(kinds)}")
    if written.get(PLACEHOLDER) != Counter({"CIRCLE": 1, "LINE": 2}):
        fail(f"{dxf.name}: the placeholder holds {dict(written.get(PLACEHOLDER, {}))}")
    if f"dibujados como un círculo con una cruz: {PLACEHOLDER}" not in summary:
        fail(f"the summary does not name the placeholder:\n{summary}")
    boxes = []
    for insert in drawing.modelspace().query("INSERT"):
        drawn = [e for e in insert.virtual_entities() if e.dxftype() not in APART_IN_GDAL]
        if not drawn:
            fail(f"{dxf.name}: the INSERT of {insert.dxf.name} gives no virtual entities")
        box = bbox.extents(drawn)
        boxes.append((box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
    return sorted(boxes)


def gdal_boxes(dxf):
    """The box of each feature ogrinfo gives when it draws the blocks in place."""
    run = subprocess.run(["ogrinfo", "--config", "DXF_INLINE_BLOCKS", "TRUE", "-al", str(dxf)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"ogrinfo could not read {dxf.name}:\n{run.stderr}")
    boxes = []
    for line in run.stdout.splitlines():
        if re.match(r"^  (MULTI|GEOMETRYCOLLECTION|LINESTRING|POLYGON)", line):
            numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", line.split("(", 1)[1])]
            xs, ys = numbers[0::3], numbers[1::3]
            boxes.append((min(xs), min(ys), max(xs), max(ys)))
    return sorted(boxes)


def check_with_gdal(dxf, ezdxf_boxes):
    boxes = gdal_boxes(dxf)
    if len(boxes) != len(ezdxf_boxes) or any(
            abs(a - b) > TOLERANCE for box, other in zip(boxes, ezdxf_boxes) for a, b in zip(box, other)):
        fail(f"{dxf.name}: ogrinfo draws the inserts in {boxes}, ezdxf in {ezdxf_boxes}")


def main():
    cli, shipped = sys.argv[1], Path(sys.argv[2])
    has_ezdxf = True
    try:
        import ezdxf  # noqa: F401
    except ImportError:
        has_ezdxf = False
    has_gdal = shutil.which("ogrinfo") is not None
    if not has_ezdxf:
        # Without ezdxf neither the R2018 library can be written nor the drawings' blocks be counted.
        print("python3-ezdxf is not installed", file=sys.stderr)
        sys.exit(SKIPPED)
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    from make_r2018_library import build

    with tempfile.TemporaryDirectory() as temporary:
        folder = Path(temporary)
        r2018 = folder / "r2018.dxf"
        build(r2018)
        cases = [(shipped, ["ARBOL", "POZO", "FAROLA", "ARQUETA", "VERTICE", "BASE", PLACEHOLDER]),
                 (r2018, ["ARBOL", "POZO", "SEÑAL", PLACEHOLDER])]
        for library, names in cases:
            dxf, summary = convert(cli, folder, library, names)
            boxes = check_with_ezdxf(dxf, library, names, summary)
            if library == r2018 and "MTEXT en ARBOL" not in summary:
                fail(f"the summary does not name the MTEXT left out:\n{summary}")
            if has_gdal:
                check_with_gdal(dxf, boxes)


if __name__ == "__main__":
    main()
