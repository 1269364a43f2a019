"""Converts a TXT file with corvane-cli and reads the drawing with independent DXF readers.

Usage: read_with_real_readers.py CORVANE_CLI ENTRADA.TXT [opciones de txt2dxf...]

ezdxf must load the drawing, keep every entity through an audit that finds nothing to mend (every
INSERT names a block the drawing defines), find nothing to mend either when it recovers the drawing,
and read every layer name as the TXT names it, accents included, whether the TXT is UTF-8 or
Windows-1252. Every layer the entities use must be in the layer table in its colour; $EXTMIN and
$EXTMAX must hold ezdxf's own box of every entity that is no text and every insertion point, and be at
most a tenth wider than ezdxf's box of everything; the view must be centred inside them. ogrinfo, asked to list block references rather
than draw their blocks, must list one feature per POINT, TEXT, POLYLINE with vertices, 3DFACE and
INSERT, on the same layers. LibreCAD must print the drawing to a PDF file.
A reader that is not installed is left out; exits 77 (skipped) only when none is.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

SKIPPED = 77
HEADERS = ("[PUNTO1]", "[PUNTO2]", "[LINEA1]", "[LINEA2]", "[BLOQUE1]", "[BLOQUE2]")
TXT_BLANKS = " \t;"
# The layers the conversion names itself (points and labels of [PUNTO1], and the grid) and their colours;
# CODIGOS only when the points of [PUNTO1] are labelled with their codes;
# the sections' layers take the others in turn, in the order the entities first use them.
OWN_COLOURS = {"PUNTOS": 7, "NUMEROS": 3, "COTAS": 4, "CODIGOS": 6, "CUADRO": 8,
               "CURVAS": 34, "CURVAS_MAESTRAS": 14, "CURVAS_ROTULOS": 14, "TIN": 9}
# The terrain's layers, drawn only with --curvas.
TERRAIN_LAYERS = {"CURVAS", "CURVAS_MAESTRAS", "CURVAS_ROTULOS", "TIN"}
OWN_LAYERS = set(OWN_COLOURS) - TERRAIN_LAYERS - {"CODIGOS"}
DRAWN_KINDS = ("POINT", "TEXT", "POLYLINE", "INSERT", "3DFACE")
SECTION_COLOURS = (1, 2, 3, 4, 5, 6, 30, 40, 140, 200, 210, 220)
# How much wider than ezdxf's box of everything the extents may be: they count texts by an estimate.
EXTENTS_SLACK = 1.1
LIBRECAD_SECONDS = 120


def windows1252(value: bytes) -> str:
    """Windows-1252 text; the five bytes the set leaves undefined stand for themselves, as readers take them."""
    return "".join(bytes([b]).decode("cp1252", errors="ignore") or chr(b) for b in value)


def entities_of(dxf: Path) -> tuple[Counter, int, set, set, list]:
    """Counts the entities of the drawing by kind and the polylines that have at least one vertex, and
    gives the layer names of all entities and of those with geometry (a polyline's are its vertices'),
    read as the Windows-1252 the drawing declares, and the layers in the order the entities first use them."""
    lines = dxf.read_bytes().split(b"\r\n")
    kinds = Counter()
    layers = set()
    layers_in_order = []
    drawn_layers = set()
    polylines_with_vertices = 0
    kind = None
    in_entities = False
    for code, value in zip(lines[0::2], lines[1::2]):
        if code == b"  2" and value == b"ENTITIES":
            in_entities = True
        if not in_entities:
            continue
        if code == b"  8":
            if windows1252(value) not in layers:
                layers_in_order.append(windows1252(value))
            layers.add(windows1252(value))
            if kind in ("POINT", "TEXT", "INSERT", "VERTEX", "3DFACE"):
                drawn_layers.add(windows1252(value))
        if code != b"  0":
            continue
        previous, kind = kind, windows1252(value)
        kinds[kind] += 1
        if kind == "VERTEX" and previous == "POLYLINE":
            polylines_with_vertices += 1
    return kinds, polylines_with_vertices, layers, drawn_layers, layers_in_order


def txt_text(txt: Path) -> str:
    """The TXT as its user wrote it: UTF-8 when it is well-formed UTF-8 beyond ASCII, else Windows-1252."""
    data = txt.read_bytes().removeprefix(b"\xef\xbb\xbf")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return windows1252(data)


def as_layer_name(name: str) -> str:
    """A layer name as the drawing can hold it: what Windows-1252 lacks becomes "_"."""
    return "".join(c if c.encode("cp1252", errors="ignore") else "_" for c in name)


def layers_the_txt_names(txt: Path, options: list[str]) -> set:
    """The layer lines of the TXT's sections, without their trailing blanks, and the conversion's own layers."""
    lines = iter(re.split(r"\r\n|\r|\n", txt_text(txt)))
    terrain = any(option.startswith("--curvas") for option in options)
    layers = OWN_LAYERS | (TERRAIN_LAYERS if terrain else set())
    if any(option.startswith("--punto1") and "codigos" in option for option in options):
        layers.add("CODIGOS")
    for line in lines:
        header = next((h for h in HEADERS if line.startswith(h)), None)
        if header is None:
            continue
        if header != "[PUNTO1]":
            layers.add(as_layer_name(next(lines, "").rstrip(TXT_BLANKS)))
        line_section = header.startswith("[LINEA")
        for row in lines:
            if (row.rstrip(TXT_BLANKS) == "[FIN]") if line_section else row.startswith("[FIN]"):
                break
    return layers


def expected_colours(layers_in_order: list) -> dict:
    """The colour of every layer the entities use, by its name as CAD programs compare names."""
    colours = {"0": 7}
    for layer in layers_in_order:
        key = layer.lower()
        if key in colours:
            continue
        own = OWN_COLOURS.get(layer.upper())
        colours[key] = own if own is not None else SECTION_COLOURS[
            sum(1 for k in colours if k != "0" and k.upper() not in OWN_COLOURS) % len(SECTION_COLOURS)]
    return colours


def check_layer_table(doc, layers_in_order: list) -> list[str]:
    problems = []
    table = {layer.dxf.name.lower(): layer.dxf.color for layer in doc.layers}
    for key, colour in expected_colours(layers_in_order).items():
        if table.get(key) != colour:
            problems.append(f"la capa {key} tiene en la tabla el color {table.get(key)}, se esperaba {colour}")
    return problems


def check_extents(doc) -> list[str]:
    from ezdxf import bbox

    msp = doc.modelspace()
    placed = bbox.extents(e for e in msp if e.dxftype() not in ("TEXT", "INSERT"))
    for entity in msp:
        if entity.dxftype() == "TEXT":
            placed.extend([entity.dxf.insert])
        elif entity.dxftype() == "INSERT":
            placed.extend([entity.dxf.insert])
    everything = bbox.extents(msp)
    everything.extend(placed)
    if "$EXTMIN" not in doc.header or "$EXTMAX" not in doc.header or "*ACTIVE" not in doc.viewports:
        return ["el dibujo no tiene $EXTMIN, $EXTMAX o la vista *ACTIVE"]
    low, high = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    problems = []
    if placed.has_data:
        for axis in range(3):
            if not (low[axis] - 1e-9 <= placed.extmin[axis] and placed.extmax[axis] <= high[axis] + 1e-9):
                problems.append(f"$EXTMIN {tuple(low)} y $EXTMAX {tuple(high)} no contienen la caja de ezdxf "
                                f"{tuple(placed.extmin)} a {tuple(placed.extmax)}")
                break
        for axis in range(2):
            ours, theirs = high[axis] - low[axis], everything.extmax[axis] - everything.extmin[axis]
            if ours > EXTENTS_SLACK * theirs + 1e-6:
                problems.append(f"las extensiones miden {ours} en el eje {axis}; la caja de todo en ezdxf, {theirs}")
    elif tuple(low) != (0, 0, 0) or tuple(high) != (0, 0, 0):
        problems.append(f"un dibujo vacío tiene las extensiones {tuple(low)} a {tuple(high)}")
    view = doc.viewports.get("*ACTIVE")[0]
    centre = view.dxf.center
    if not all(low[axis] <= centre[axis] <= high[axis] for axis in range(2)):
        problems.append(f"la vista *ACTIVE está centrada en {tuple(centre)}, fuera de las extensiones")
    return problems


def check_recovered(dxf: Path) -> list[str]:
    from ezdxf import recover

    _, auditor = recover.readfile(str(dxf))
    return [f"ezdxf recover: {entry.code}: {entry.message}" for entry in list(auditor.errors) + list(auditor.fixes)]


def check_with_ezdxf(dxf: Path, kinds: Counter, layers: set, named: set, layers_in_order: list) -> list[str]:
    import ezdxf

    doc = ezdxf.readfile(str(dxf))
    problems = []
    expected = Counter({k: n for k, n in kinds.items() if k in DRAWN_KINDS})
    auditor = doc.audit()
    for entry in list(auditor.errors) + list(auditor.fixes):
        problems.append(f"ezdxf audit: {entry.code}: {entry.message}")
    kept = Counter(entity.dxftype() for entity in doc.modelspace())
    if kept != expected:
        problems.append(f"ezdxf conservó {dict(kept)} tras la auditoría, se esperaba {dict(expected)}")
    read_layers = {entity.dxf.layer for entity in doc.modelspace()}
    if read_layers != layers:
        problems.append(f"ezdxf leyó las capas {sorted(read_layers)}, el dibujo tiene {sorted(layers)}")
    if not read_layers <= named:
        problems.append(f"capas que el TXT no nombra: {sorted(read_layers - named)}")
    problems += check_layer_table(doc, layers_in_order)
    problems += check_extents(doc)
    problems += check_recovered(dxf)
    print(f"ezdxf {ezdxf.__version__}: {sum(kept.values())} entidades, {len(auditor.errors)} errores y "
          f"{len(auditor.fixes)} arreglos de la auditoría; capas {sorted(read_layers)}")
    return problems


def check_with_ogrinfo(ogrinfo: str, dxf: Path, kinds: Counter, polylines: int, layers: set) -> list[str]:
    expected = kinds["POINT"] + kinds["TEXT"] + polylines + kinds["INSERT"] + kinds["3DFACE"]
    listing = subprocess.run([ogrinfo, "-ro", "-al", "-q", "--config", "DXF_INLINE_BLOCKS", "FALSE", str(dxf)],
                             capture_output=True, encoding="utf-8", errors="replace", check=False)
    features = sum(1 for line in listing.stdout.splitlines() if line.startswith("OGRFeature(entities):"))
    inserts = sum(1 for line in listing.stdout.splitlines() if line.startswith("  BlockName (String) = "))
    read_layers = {line.split(" = ", 1)[1] for line in listing.stdout.splitlines()
                   if line.startswith("  Layer (String) = ")}
    print(f"ogrinfo: {features} elementos ({inserts} referencias a bloque), se esperaban {expected}")
    problems = []
    if listing.returncode != 0 or features != expected or inserts != kinds["INSERT"]:
        problems.append(f"ogrinfo terminó con {listing.returncode} y listó {features} elementos y {inserts} "
                        f"referencias, se esperaban {expected} y {kinds['INSERT']}:\n{listing.stderr}")
    if read_layers != layers:
        problems.append(f"ogrinfo leyó las capas {sorted(read_layers)}, se esperaban {sorted(layers)}")
    return problems


def check_with_librecad(librecad: str, dxf: Path) -> list[str]:
    pdf = dxf.with_suffix(".pdf")
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        run = subprocess.run([librecad, "dxf2pdf", "-a", "-o", str(pdf), str(dxf)], capture_output=True, text=True,
                             env=environment, timeout=LIBRECAD_SECONDS, check=False)
    except subprocess.TimeoutExpired:
        return [f"LibreCAD no terminó de imprimir en {LIBRECAD_SECONDS} s"]
    printed = pdf.read_bytes() if pdf.exists() else b""
    print(f"LibreCAD: terminó con {run.returncode}, PDF de {len(printed)} bytes")
    if run.returncode != 0 or not printed.startswith(b"%PDF"):
        return [f"LibreCAD no imprimió el dibujo (código {run.returncode}):\n{run.stdout}{run.stderr}"]
    return []


def have_ezdxf() -> bool:
    try:
        import ezdxf  # noqa: F401
    except ImportError:
        return False
    return True


def main() -> int:
    cli, txt, options = sys.argv[1], Path(sys.argv[2]), sys.argv[3:]
    ogrinfo = shutil.which("ogrinfo")
    librecad = shutil.which("librecad")
    if not have_ezdxf() and not ogrinfo and not librecad:
        print("Ni ezdxf ni ogrinfo ni LibreCAD están instalados: prueba omitida.")
        return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        dxf = Path(folder) / "dibujo.dxf"
        run = subprocess.run([cli, "txt2dxf", str(txt), str(dxf), "-f", *options], capture_output=True, text=True,
                             check=False)
        if run.returncode != 0:
            print(f"corvane-cli terminó con {run.returncode}:\n{run.stdout}{run.stderr}")
            return 1
        kinds, polylines, layers, drawn_layers, layers_in_order = entities_of(dxf)
        print(f"{txt.name} {' '.join(options)}: {dict(kinds)}")
        problems = []
        for name, available, check in (
                ("ezdxf", have_ezdxf(), lambda: check_with_ezdxf(dxf, kinds, layers, layers_the_txt_names(txt, options),
                                                                   layers_in_order)),
                ("ogrinfo", ogrinfo, lambda: check_with_ogrinfo(ogrinfo, dxf, kinds, polylines, drawn_layers)),
                ("LibreCAD", librecad, lambda: check_with_librecad(librecad, dxf))):
            if available:
                problems += check()
            else:
                print(f"{name} no está instalado: se omite su lectura.")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
