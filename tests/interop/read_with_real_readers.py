"""Converts a TXT file with corvane-cli and reads the drawing with two independent DXF readers.

Usage: read_with_real_readers.py CORVANE_CLI ENTRADA.TXT [opciones de txt2dxf...]

ezdxf must load the drawing, and its audit may only complain about the block definitions that the
drawing never holds (INSERT entities name their blocks only). ogrinfo must list one feature per POINT,
TEXT and POLYLINE with vertices (it drops INSERT entities of undefined blocks, as it should).
Exits 77 (skipped) only when neither reader is installed.
"""

import shutil
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

SKIPPED = 77


def entity_kinds(dxf: Path) -> tuple[Counter, int]:
    """Counts the entities of the drawing by kind, and the polylines that have at least one vertex."""
    lines = dxf.read_bytes().split(b"\r\n")
    kinds = Counter()
    polylines_with_vertices = 0
    previous = None
    for code, value in zip(lines[0::2], lines[1::2]):
        if code != b"  0":
            continue
        kind = value.decode("cp1252")
        kinds[kind] += 1
        if kind == "VERTEX" and previous == "POLYLINE":
            polylines_with_vertices += 1
        previous = kind
    return kinds, polylines_with_vertices


def check_with_ezdxf(dxf: Path, kinds: Counter) -> list[str]:
    import ezdxf
    from ezdxf.audit import AuditError

    doc = ezdxf.readfile(str(dxf))
    problems = []
    loaded = Counter(entity.dxftype() for entity in doc.modelspace())
    expected = Counter({k: n for k, n in kinds.items() if k in ("POINT", "TEXT", "POLYLINE", "INSERT")})
    if loaded != expected:
        problems.append(f"ezdxf cargó {dict(loaded)}, se esperaba {dict(expected)}")
    auditor = doc.audit()
    for entry in list(auditor.errors) + list(auditor.fixes):
        if entry.code != AuditError.UNDEFINED_BLOCK:
            problems.append(f"ezdxf audit: {AuditError(entry.code).name}: {entry.message}")
    print(f"ezdxf {ezdxf.__version__}: {sum(loaded.values())} entidades, "
          f"{len(auditor.errors)} errores y {len(auditor.fixes)} arreglos de bloques sin definir")
    return problems


def check_with_ogrinfo(ogrinfo: str, dxf: Path, kinds: Counter, polylines: int) -> list[str]:
    expected = kinds["POINT"] + kinds["TEXT"] + polylines
    listing = subprocess.run([ogrinfo, "-ro", "-al", "-so", str(dxf)], capture_output=True, text=True, check=False)
    counts = [int(line.split(":")[1]) for line in listing.stdout.splitlines() if line.startswith("Feature Count:")]
    print(f"ogrinfo: {counts} elementos, se esperaban {expected}")
    if listing.returncode != 0 or counts != [expected]:
        return [f"ogrinfo terminó con {listing.returncode} y contó {counts}, se esperaba [{expected}]:\n"
                f"{listing.stderr}"]
    return []


def main() -> int:
    cli, txt, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        import ezdxf  # noqa: F401
        have_ezdxf = True
    except ImportError:
        have_ezdxf = False
    ogrinfo = shutil.which("ogrinfo")
    if not have_ezdxf and not ogrinfo:
        print("Ni ezdxf ni ogrinfo están instalados: prueba omitida.")
        return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        dxf = Path(folder) / "dibujo.dxf"
        run = subprocess.run([cli, "txt2dxf", txt, str(dxf), "-f", *options], capture_output=True, text=True,
                             check=False)
        if run.returncode != 0:
            print(f"corvane-cli terminó con {run.returncode}:\n{run.stdout}{run.stderr}")
            return 1
        kinds, polylines = entity_kinds(dxf)
        print(f"{Path(txt).name} {' '.join(options)}: {dict(kinds)}")
        problems = []
        if have_ezdxf:
            problems += check_with_ezdxf(dxf, kinds)
        else:
            print("ezdxf no está instalado: se omite su lectura.")
        if ogrinfo:
            problems += check_with_ogrinfo(ogrinfo, dxf, kinds, polylines)
        else:
            print("ogrinfo no está instalado: se omite su lectura.")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
