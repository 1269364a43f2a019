"""Converts a survey with point codes through a table of codes and a library with corvane-cli, and reads the
drawing with python3-ezdxf.

Usage: codes_interop.py CORVANE_CLI SURVEY.TXT CODIGOS.TXT BIBLIOTECA.DXF

The table is read here on its own terms (PATTERN LAYER [BLOCK], "*" and "?" as wildcards, any case, the
first row that takes a code wins): every POINT of [PUNTO1] and [PUNTO2], or of a file without sections, must be on the layer its code's
rule names, or on PUNTOS or its section's layer when no rule takes it; every rule with a block must give
an INSERT of that block at the point, on the same layer, and the BLOCKS section must define the block
with entities. The drawing must pass ezdxf's audit without errors. Exits 77 (skipped) without ezdxf.
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def read_table(path):
    rules = []
    for line in path.read_bytes().decode("utf-8-sig").splitlines():
        fields = line.replace(";", " ").split()
        if not fields or fields[0].startswith("#"):
            continue
        pattern = "".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in fields[0].upper())
        rules.append((re.compile(pattern + r"\Z"), fields[1], fields[2] if len(fields) > 2 else None))
    return rules


def starts_with_number(field):
    return re.match(r"[+-]?[.,]?[0-9]", field) is not None


def plain_points(lines):
    """(x, y, z, PUNTOS, code) of every row of a file without sections, in the columns N X Y Z C, after a
    first row of titles."""
    rows = [line.replace(";", " ").split() for line in lines]
    rows = [fields for fields in rows if fields]
    if rows and not all(starts_with_number(field) for field in rows[0][1:4]):
        rows = rows[1:]
    return [tuple(float(v.replace(",", ".")) for v in fields[1:4]) + ("PUNTOS", fields[4] if len(fields) > 4 else "")
            for fields in rows]


def coded_points(path):
    """(x, y, z, own layer, code) of every row of the [PUNTO1] and [PUNTO2] sections, or of every point of
    a file without sections."""
    points = []
    text = path.read_text(encoding="cp1252").splitlines()
    if not any(re.match(r"\[(PUNTO|LINEA|BLOQUE)[12]\]", line) for line in text):
        return plain_points(text)
    lines = iter(text)
    for line in lines:
        if line.startswith("[PUNTO1]") or line.startswith("[PUNTO2]"):
            own = "PUNTOS" if line.startswith("[PUNTO1]") else next(lines).rstrip()
            for row in lines:
                if row.startswith("[FIN]"):
                    break
                fields = row.replace(";", " ").split()
                if fields:
                    x, y, z = (float(v.replace(",", ".")) for v in fields[1:4])
                    points.append((x, y, z, own, fields[4] if len(fields) > 4 else ""))
    return points


def main():
    try:
        import ezdxf
    except ImportError:
        print("python3-ezdxf is not installed", file=sys.stderr)
        sys.exit(SKIPPED)
    cli, survey, table, library = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
    rules = read_table(table)
    with tempfile.TemporaryDirectory() as folder:
        dxf = Path(folder) / "codigos.dxf"
        run = subprocess.run([cli, "txt2dxf", str(survey), str(dxf), "-f", f"--codigos={table}",
                              f"--biblioteca={library}"], capture_output=True, text=True)
        if run.returncode != 0:
            fail(f"corvane-cli txt2dxf failed:\n{run.stdout}{run.stderr}")
        doc = ezdxf.readfile(dxf)
        auditor = doc.audit()
        if auditor.has_errors:
            fail(f"ezdxf's audit found errors: {[str(e.message) for e in auditor.errors]}")
        msp = doc.modelspace()
        drawn = [(tuple(p.dxf.location), p.dxf.layer) for p in msp.query("POINT")]
        inserts = [(tuple(i.dxf.insert), i.dxf.layer, i.dxf.name.upper()) for i in msp.query("INSERT")]
        points = coded_points(survey)
        if len(drawn) != len(points):
            fail(f"{len(drawn)} POINT entities for {len(points)} rows")
        expected_inserts = []
        for (x, y, z, own, code), (at, layer) in zip(points, drawn):
            rule = next((r for r in rules if code and r[0].match(code.upper())), None)
            expected = rule[1] if rule else own
            if at != (x, y, z) or layer != expected:
                fail(f"the point at {(x, y, z)} with code {code!r} is at {at} on {layer!r}, not on {expected!r}")
            if rule and rule[2]:
                expected_inserts.append(((x, y, z), expected, rule[2].upper()))
        if sorted(inserts) != sorted(expected_inserts):
            fail(f"INSERT entities {inserts}, expected {expected_inserts}")
        for _, _, name in inserts:
            block = doc.blocks.get(name)
            if block is None or len(block) == 0:
                fail(f"the block {name} is not defined with entities in the BLOCKS section")
        print(f"{len(points)} points on their codes' layers, {len(inserts)} blocks inserted at them")


if __name__ == "__main__":
    main()
