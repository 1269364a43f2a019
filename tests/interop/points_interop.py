#!/usr/bin/python3
"""Reads back with `corvane-cli puntos` drawings that no one here wrote: made by ezdxf in the versions
R12, R2000 and R2018 the way draughtsmen draw a survey, and checks that every point is paired as a
person pairs it, then that the survey, drawn again, gives ezdxf the same points.

Each drawing holds POINTs at Z 0 on the layer PTOS, a number TEXT above and to the right of each and an
elevation TEXT below it on the layers NUM and COTA, in several heights; some labels were moved by hand,
some turned with the drawing, some are MTEXT (R2000 and later), a few points carry no label, and a
stray text lies where no point is.

Usage: points_interop.py CORVANE_CLI
"""

import math
import random
import subprocess
import sys
import tempfile
from pathlib import Path

import ezdxf

TOLERANCE = 1e-3


def draw_survey(version, path):
    """Writes the drawing; gives the expected rows: layer, number, x, y, z, and the unused texts."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    rng = random.Random(28)
    expected = []
    unnumbered = 0
    for i in range(120):
        x = 440000 + (i % 12) * 15 + rng.uniform(-2, 2)
        y = 4470000 + (i // 12) * 15 + rng.uniform(-2, 2)
        z = round(650 + rng.uniform(-5, 5), 3)
        h = rng.choice([0.5, 1.0, 1.5])
        msp.add_point((x, y, 0), dxfattribs={"layer": "PTOS"})
        if i % 17 == 5:
            unnumbered += 1
            expected.append(("PTOS", f"SN{unnumbered}", x, y, 0.0))
            continue
        number = rng.choice(["", "P", "E "]) + str(100 + i)
        # Draughtsmen put the number up and to the right and the elevation under it, not exactly where
        # Corvane would; some were dragged by hand, some turned with the drawing.
        turn = math.radians(30) if i % 11 == 3 else 0.0
        moved = rng.uniform(-0.5, 0.5) * h if i % 4 == 0 else 0.0
        places = {"number": (0.3 * h + moved, 0.4 * h), "elevation": (0.3 * h, -1.3 * h - moved / 2)}
        for kind, (dx, dy) in places.items():
            at = (x + dx * math.cos(turn) - dy * math.sin(turn), y + dx * math.sin(turn) + dy * math.cos(turn))
            text = number if kind == "number" else (f"{z:.3f}" if i % 3 else f"{z:.3f}".replace(".", ","))
            layer = "NUM" if kind == "number" else "COTA"
            if version != "R12" and i % 5 == 2:
                # Turned as CAD programs turn an MTEXT: by its direction (11, 21).
                mtext = msp.add_mtext(text, dxfattribs={"layer": layer, "char_height": h, "insert": at,
                                                        "attachment_point": 7,
                                                        "text_direction": (math.cos(turn), math.sin(turn), 0)})
                mtext.dxf.width = 10 * h
            else:
                msp.add_text(text, dxfattribs={"layer": layer, "height": h, "insert": at,
                                               "rotation": math.degrees(turn)})
        expected.append(("PTOS", number.replace(" ", "_"), x, y, z))
    msp.add_text("VER PLANO 3", dxfattribs={"layer": "NUM", "height": 1.0, "insert": (440500, 4470500)})
    doc.saveas(path)
    return expected, 1


def survey_rows(path):
    rows = []
    layer = None
    lines = path.read_bytes().decode("cp1252").split("\r\n")
    i = 0
    while i < len(lines):
        if lines[i] == "[PUNTO2]":
            layer = lines[i + 1]
            i += 2
            continue
        if lines[i] and lines[i] != "[FIN]":
            number, x, y, z = lines[i].split(" ")
            rows.append((layer, number, float(x), float(y), float(z)))
        i += 1
    return rows


def same_rows(got, expected, what):
    problems = []
    if len(got) != len(expected):
        problems.append(f"{what}: {len(got)} rows, expected {len(expected)}")
    for a, b in zip(got, expected):
        if a[:2] != b[:2] or any(abs(p - q) > TOLERANCE for p, q in zip(a[2:], b[2:])):
            problems.append(f"{what}: {a} is not {b}")
    return problems


def main():
    cli = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        folder = Path(folder)
        for version in ("R12", "R2000", "R2018"):
            drawing = folder / f"{version}.dxf"
            expected, stray = draw_survey(version, drawing)
            survey = folder / f"{version}.txt"
            run = subprocess.run([cli, "puntos", drawing, survey, "--capa-numeros=NUM", "--capa-cotas=COTA", "-f"],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"{version}: puntos failed: {run.stderr}")
                continue
            problems += same_rows(survey_rows(survey), expected, version)
            unnumbered = sum(1 for row in expected if row[1].startswith("SN"))
            for line in (f" {len(expected)} puntos en la capa PTOS", f" {len(expected) - unnumbered} números tomados de textos",
                         f" {len(expected) - unnumbered} cotas tomadas de textos", f" {unnumbered} puntos sin número",
                         f" {stray} textos de número o cota sin usar"):
                if line not in run.stdout.splitlines():
                    problems.append(f"{version}: the summary lacks {line!r}:\n{run.stdout}")
            # The survey, drawn again, gives ezdxf the points as they were, at their elevations.
            again = folder / f"{version}_otra_vez.dxf"
            subprocess.run([cli, "txt2dxf", survey, again, "-f"], check=True, capture_output=True)
            points = [("PTOS", "", p.dxf.location.x, p.dxf.location.y, p.dxf.location.z)
                      for p in ezdxf.readfile(again).modelspace().query("POINT")]
            problems += same_rows(points, [(row[0], "") + row[2:] for row in expected], f"{version} drawn again")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
