#!/usr/bin/python3
"""Draws the contours of a random survey with `corvane-cli txt2dxf --curvas` and checks them with
readers and a tool no one here wrote.

ezdxf must read every contour as a 3D polyline (flag 8, and 1 when closed) with every vertex at its
level, a multiple of the equidistance, on CURVAS or, every fifth level, on CURVAS_MAESTRAS; every
master label on CURVAS_ROTULOS must read a master's level; and every 3DFACE on TIN must have survey
points as its corners, as many as the summary's triangles.

The survey has no breaklines, so GDAL's raster route (gdal_grid -a linear at 0.1 m cells, then
gdal_contour at the same levels) interpolates the same Delaunay surface: at each level the two sets of
lines must lie within 0.2 m of each other (Hausdorff distance on points 5 cm apart along them). GDAL's
grid stops half a cell inside the survey's edge, so points within 1 m of it are not compared.

Usage: contours_interop.py CORVANE_CLI
Exits 77 (skipped) when ezdxf or GDAL's tools are not installed.
"""

import json
import math
import random
import re
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict
from pathlib import Path

SKIPPED = 77
SIDE = 60.0
INTERVAL = 0.5
MASTER_EVERY = 5
CELL = 0.1
TOLERANCE = 0.2
EDGE_LEFT_OUT = 1.0
SPACING = 0.05

try:
    import ezdxf
except ImportError:
    ezdxf = None


def height(x, y):
    return 100 + 3 * math.sin(x / 9) + 2 * math.cos(y / 7) + 0.05 * x


def survey_points():
    """Random points over a square whose corners and sides are among them, so that it is the hull."""
    rng = random.Random(45)
    points = [(0, 0), (SIDE, 0), (SIDE, SIDE), (0, SIDE)]
    for _ in range(12):
        t = rng.uniform(1, SIDE - 1)
        points += [(t, 0), (SIDE, t), (t, SIDE), (0, t)]
    points += [(rng.uniform(0.5, SIDE - 0.5), rng.uniform(0.5, SIDE - 0.5)) for _ in range(300)]
    return [(round(x, 3), round(y, 3), round(height(x, y), 3)) for x, y in points]


def sampled(polyline, closed):
    """Points SPACING apart along the line, its vertices included."""
    vertices = list(polyline) + ([polyline[0]] if closed else [])
    samples = []
    for (ax, ay), (bx, by) in zip(vertices, vertices[1:]):
        steps = max(1, math.ceil(math.hypot(bx - ax, by - ay) / SPACING))
        samples += [(ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps) for i in range(steps)]
    samples.append(vertices[-1])
    return samples


class Buckets:
    """Points found by their square of side `size`."""

    def __init__(self, points, size=0.5):
        self.size = size
        self.cells = defaultdict(list)
        for p in points:
            self.cells[(math.floor(p[0] / size), math.floor(p[1] / size))].append(p)

    def nearest(self, p, reach=TOLERANCE * 4):
        """The distance to the nearest point, or `reach` when none is nearer."""
        best = reach
        span = math.ceil(reach / self.size)
        cx, cy = math.floor(p[0] / self.size), math.floor(p[1] / self.size)
        for i in range(cx - span, cx + span + 1):
            for j in range(cy - span, cy + span + 1):
                for q in self.cells.get((i, j), ()):
                    best = min(best, math.hypot(p[0] - q[0], p[1] - q[1]))
        return best


def inside(p):
    return EDGE_LEFT_OUT <= p[0] <= SIDE - EDGE_LEFT_OUT and EDGE_LEFT_OUT <= p[1] <= SIDE - EDGE_LEFT_OUT


def hausdorff(ours, theirs):
    """The Hausdorff distance of two sets of samples, each side's samples near the edge left out."""
    a, b = Buckets(ours), Buckets(theirs)
    there = max((b.nearest(p) for p in ours if inside(p)), default=0)
    back = max((a.nearest(p) for p in theirs if inside(p)), default=0)
    return max(there, back)


def check_drawing(dxf, points, summary):
    """The ezdxf checks; gives our samples by level."""
    doc = ezdxf.readfile(dxf)
    levels = defaultdict(list)
    masters = set()
    survey = {(x, y, z) for x, y, z in points}
    faces = 0
    for entity in doc.modelspace():
        layer = entity.dxf.layer
        if entity.dxftype() == "POLYLINE" and layer.startswith("CURVAS"):
            vertices = [v.dxf.location for v in entity.vertices]
            level = vertices[0][2]
            k = round(level / INTERVAL)
            assert abs(level - k * INTERVAL) < 1e-9, f"level {level} is no multiple of {INTERVAL}"
            assert all(v[2] == level for v in vertices), f"a vertex off its level {level}"
            assert entity.dxf.flags & 8, "not a 3D polyline"
            master = k % MASTER_EVERY == 0
            assert layer == ("CURVAS_MAESTRAS" if master else "CURVAS"), f"level {level} on {layer}"
            if master:
                masters.add(f"{level:.3f}")
            levels[k] += sampled([(v[0], v[1]) for v in vertices], entity.is_closed)
        elif entity.dxftype() == "3DFACE":
            assert layer == "TIN"
            corners = [tuple(round(c, 3) for c in entity.dxf.get(f"vtx{i}")) for i in range(4)]
            assert corners[3] == corners[2] and all(c in survey for c in corners), f"a face off the survey: {corners}"
            faces += 1
    labels = {t.dxf.text for t in doc.modelspace().query("TEXT[layer=='CURVAS_ROTULOS']")}
    assert labels and labels <= masters, f"labels {labels - masters} name no master"
    triangles = int(re.search(r"(\d+) triángulos,", summary).group(1))
    assert faces == triangles, f"{faces} faces, {triangles} triangles told"
    return levels


def gdal_levels(work, points, levels):
    """GDAL's contours at the same levels, sampled likewise."""
    csv = work / "puntos.csv"
    csv.write_text("x,y,z\n" + "".join(f"{x},{y},{z}\n" for x, y, z in points))
    vrt = work / "puntos.vrt"
    vrt.write_text('<OGRVRTDataSource><OGRVRTLayer name="puntos"><SrcDataSource>' + str(csv) +
                   '</SrcDataSource><GeometryType>wkbPoint25D</GeometryType>'
                   '<GeometryField encoding="PointFromColumns" x="x" y="y" z="z"/></OGRVRTLayer></OGRVRTDataSource>')
    cells = round(SIDE / CELL)
    subprocess.run(["gdal_grid", "-q", "-a", "linear", "-txe", "0", str(SIDE), "-tye", "0", str(SIDE), "-outsize",
                    str(cells), str(cells), "-ot", "Float64", str(vrt), str(work / "rejilla.tif")], check=True)
    subprocess.run(["gdal_contour", "-q", "-a", "cota", "-f", "GeoJSON", "-fl",
                    *[f"{k * INTERVAL:.3f}" for k in sorted(levels)], str(work / "rejilla.tif"),
                    str(work / "curvas.geojson")], check=True)
    theirs = defaultdict(list)
    for feature in json.loads((work / "curvas.geojson").read_text())["features"]:
        k = round(feature["properties"]["cota"] / INTERVAL)
        geometry = feature["geometry"]
        lines = [geometry["coordinates"]] if geometry["type"] == "LineString" else geometry["coordinates"]
        for line in lines:
            theirs[k] += sampled([(p[0], p[1]) for p in line], False)
    return theirs


def main():
    if ezdxf is None or not shutil.which("gdal_grid") or not shutil.which("gdal_contour"):
        print("ezdxf or GDAL's tools are not installed")
        return SKIPPED
    cli = sys.argv[1]
    points = survey_points()
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        txt = work / "terreno.txt"
        txt.write_bytes(("[PUNTO1]\r\n" + "".join(f"{i + 1} {x} {y} {z}\r\n" for i, (x, y, z) in enumerate(points))
                         + "[FIN]\r\n").encode())
        dxf = work / "terreno.dxf"
        run = subprocess.run([cli, "txt2dxf", str(txt), str(dxf), "--curvas=0,5", "--triangulos", "--punto1=ninguno"],
                             capture_output=True, text=True, check=True)
        ours = check_drawing(dxf, points, run.stdout)
        theirs = gdal_levels(work, points, ours)
        assert set(theirs) <= set(ours), f"GDAL has levels {set(theirs) - set(ours)} we lack"
        worst = max((hausdorff(ours[k], theirs.get(k, [])), k * INTERVAL) for k in ours)
        print(f"{len(ours)} levels; the largest Hausdorff distance to GDAL's is {worst[0]:.3f} m, at {worst[1]:.3f}")
        assert worst[0] <= TOLERANCE, f"contours at {worst[1]} are {worst[0]:.3f} m from GDAL's"
    return 0


if __name__ == "__main__":
    sys.exit(main())
