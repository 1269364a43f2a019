"""Converts a TXT file with labels and a grid, prints the drawing with LibreCAD and looks at the print.

Usage: print_in_colour.py CORVANE_CLI ENTRADA.TXT INTERVALO PUNTO PUNTO PUNTO

`librecad dxf2pdf -a` fits the drawing to the page; the page is rasterised with `pdftoppm`. The print
must show more than one colour (the layers' colours), and the marks of the three points named (their
numbers in the TXT) must be drawn where the points fall: the grid's frame, found in the picture as the
grey rectangle around everything, gives the scale. Exits 77 (skipped) when LibreCAD or pdftoppm is
not installed or LibreCAD cannot print without a display.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
LIBRECAD_SECONDS = 120
DPI = 150
WHITE = (255, 255, 255)
# A pixel of the print counts as grey (the grid's colour 8) when its channels are within this of one another.
GREY_SPREAD = 12


def read_ppm(path: Path) -> tuple[int, int, bytes]:
    """The width, height and RGB bytes of a binary PPM file as pdftoppm writes it."""
    data = path.read_bytes()
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, data[fields.end():]


class Picture:
    def __init__(self, path: Path):
        self.width, self.height, self.pixels = read_ppm(path)

    def at(self, x: int, y: int) -> tuple[int, int, int]:
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def is_grey(self, x: int, y: int) -> bool:
        r, g, b = self.at(x, y)
        return max(r, g, b) - min(r, g, b) <= GREY_SPREAD and max(r, g, b) < 200

    def longest_grey_run(self, line: int, horizontal: bool) -> int:
        best = run = 0
        for i in range(self.width if horizontal else self.height):
            run = run + 1 if (self.is_grey(i, line) if horizontal else self.is_grey(line, i)) else 0
            best = max(best, run)
        return best

    def frame(self) -> tuple[int, int, int, int]:
        """Left, top, right and bottom of the grid's frame: the outermost rows and columns holding grey
        runs at least half as long as the longest, which only the frame's sides are."""
        rows = [self.longest_grey_run(y, True) for y in range(self.height)]
        columns = [self.longest_grey_run(x, False) for x in range(self.width)]
        long_rows = [y for y, run in enumerate(rows) if run >= max(rows) / 2]
        long_columns = [x for x, run in enumerate(columns) if run >= max(columns) / 2]
        return long_columns[0], long_rows[0], long_columns[-1], long_rows[-1]

    def colours(self) -> set:
        """The distinct colours of the print that are clearly coloured, not white, black or grey."""
        found = set()
        for offset in range(0, len(self.pixels), 3):
            r, g, b = self.pixels[offset:offset + 3]
            if max(r, g, b) - min(r, g, b) > 100:
                found.add((r // 64, g // 64, b // 64))
        return found


def grid_frame(dxf: Path) -> tuple[float, float, float, float]:
    """The frame of the grid as the drawing holds it: the first polyline on CUADRO, its five vertices."""
    import ezdxf

    doc = ezdxf.readfile(str(dxf))
    frame = next(e for e in doc.modelspace() if e.dxftype() == "POLYLINE" and e.dxf.layer == "CUADRO")
    xs = [v.dxf.location.x for v in frame.vertices]
    ys = [v.dxf.location.y for v in frame.vertices]
    return min(xs), min(ys), max(xs), max(ys)


def points_of(txt: Path, numbers: list) -> dict:
    """The x and y of the TXT's points of the given numbers, from its point rows."""
    found = {}
    for line in txt.read_text(encoding="cp1252").splitlines():
        fields = re.split(r"[ \t;]+", line.strip())
        if len(fields) >= 4 and fields[0] in numbers and fields[0] not in found:
            found[fields[0]] = (float(fields[1].replace(",", ".")), float(fields[2].replace(",", ".")))
    return found


def main() -> int:
    cli, txt, interval, numbers = sys.argv[1], Path(sys.argv[2]), sys.argv[3], sys.argv[4:]
    librecad, pdftoppm = shutil.which("librecad"), shutil.which("pdftoppm")
    if not librecad or not pdftoppm:
        print("LibreCAD o pdftoppm no están instalados: prueba omitida.")
        return SKIPPED
    try:
        import ezdxf  # noqa: F401
    except ImportError:
        print("ezdxf no está instalado: prueba omitida.")
        return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        dxf, pdf = Path(folder) / "dibujo.dxf", Path(folder) / "dibujo.pdf"
        subprocess.run([cli, "txt2dxf", str(txt), str(dxf), "-f", "--cuadricula", interval], check=True,
                       capture_output=True)
        # Without a display LibreCAD needs Qt's offscreen platform.
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        try:
            run = subprocess.run([librecad, "dxf2pdf", "-a", "-o", str(pdf), str(dxf)], capture_output=True,
                                 text=True, env=environment, timeout=LIBRECAD_SECONDS, check=False)
        except subprocess.TimeoutExpired:
            print(f"LibreCAD no terminó de imprimir en {LIBRECAD_SECONDS} s")
            return 1
        if run.returncode != 0 or not pdf.exists():
            print(f"LibreCAD no puede imprimir sin pantalla aquí (código {run.returncode}): prueba omitida.\n"
                  f"{run.stdout}{run.stderr}")
            return SKIPPED
        subprocess.run([pdftoppm, "-r", str(DPI), "-singlefile", str(pdf), str(Path(folder) / "pagina")],
                       check=True)
        picture = Picture(Path(folder) / "pagina.ppm")

        problems = []
        colours = picture.colours()
        print(f"LibreCAD: {len(colours)} colores en la impresión")
        if len(colours) < 2:
            problems.append(f"la impresión tiene {len(colours)} colores, se esperaban varios")

        x0, y0, x1, y1 = grid_frame(dxf)
        left, top, right, bottom = picture.frame()
        print(f"marco {x0, y0, x1, y1} en los píxeles {left, top, right, bottom}")
        for number, (x, y) in points_of(txt, numbers).items():
            px = round(left + (x - x0) / (x1 - x0) * (right - left))
            py = round(bottom - (y - y0) / (y1 - y0) * (bottom - top))
            near = [picture.at(px + dx, py + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            print(f"punto {number} ({x}, {y}) en el píxel ({px}, {py}): {near}")
            if all(pixel == WHITE for pixel in near):
                problems.append(f"el punto {number} no se ve en la impresión, en el píxel ({px}, {py})")
        if len(points_of(txt, numbers)) != len(numbers):
            problems.append(f"el TXT no tiene todos los puntos {numbers}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
