#!/usr/bin/python3
"""Lists drawings that ezdxf writes at test time (R12, R2000, R2018), full of the percent and caret codes of texts
("%%d", "%%c", "%%u", "\\N", "^J"...), with `corvane-cli dxf2txt`, and checks that each listed text is
what ezdxf's own reading gives: `plain_text()` of each TEXT and ATTRIB, and of each MTEXT (ezdxf's plain
MTEXT), with the line feeds, carriage returns and tabs that ezdxf gives shown as one blank, as a row of
the listing must. Where the two readings part on purpose, the table below says what we list and why;
the test also fails if ezdxf stops differing there, so that the table stays true.

Usage: text_codes_interop.py CORVANE_CLI
Exits 77 (skipped) when python3-ezdxf is not installed.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77

try:
    import ezdxf
except ImportError:
    print("python3-ezdxf is not installed")
    sys.exit(SKIPPED)

from dxf_to_txt_interop import listed_text, rows_listed

TEXT_CASES = [
    "45%%d TO 60%%d",
    "%%u2 CAR GARAGE",
    "%%c200",
    "%%p0.05",
    "100%%%",
    "%%uabc%%u",
    "%%D %%P %%C",
    "%%O sobre %%o",
    "%%z",
    "5% de 10%",
    "45\u00b0 = 45%%d",
    "Ca\u00f1o %%c \u4e2d",
    # Ours part from ezdxf's on these (see below).
    "%%176",
    "50%%",
    "%%k",
    "%%%d",
    "CAMINO^JVIEJO",
    "a^ b",
    "a^Ib",
]

MTEXT_CASES = [
    "Wipeout exploded\\N",
    "UNO\\NDOS",
    "Xxp^Jabc",
    "A^MB",
    "COL1^ICOL2",
    "2^ 3",
    "x^",
    "45%%d",
    "%%c200 %%p0.05 %%D",
    "{\\C1;45%%d} TO 60%%D",
    "%%z",
    "\u00d8200 = %%c200",
    # Ours part from ezdxf's on these (see below).
    "%%uX%%u",
    "100%%%",
    "%%176",
    "end%%",
    "a^jb",
    "a^Ab",
    "\\S1^ 2;",
]

# What we list where ezdxf reads otherwise, and why ours is kept:
OURS_WHERE_EZDXF_DIFFERS = {
    # "%%nnn" is the character numbered nnn in Windows-1252, as CAD programs draw it; ezdxf keeps the code.
    ("TEXT", "%%176"): "\u00b0",
    ("MTEXT", "%%176"): "\u00b0",
    # A "%%" that starts no code is drawn as written; ezdxf drops one at the end of the text.
    ("TEXT", "50%%"): "50%%",
    ("MTEXT", "end%%"): "end%%",
    # Only the underline and overline switches are removed; ezdxf also drops "%%k".
    ("TEXT", "%%k"): "%%k",
    # Codes are read from the left: "%%%" is the percent sign, then "d"; ezdxf reads "%" and "%%d".
    ("TEXT", "%%%d"): "%d",
    # The caret codes are those of MTEXT; a TEXT, one line, keeps its carets as written.
    ("TEXT", "CAMINO^JVIEJO"): "CAMINO^JVIEJO",
    ("TEXT", "a^ b"): "a^ b",
    ("TEXT", "a^Ib"): "a^Ib",
    # The switches and the percent sign are codes in every text; ezdxf keeps them in MTEXT.
    ("MTEXT", "%%uX%%u"): "X",
    ("MTEXT", "100%%%"): "100%",
    # Only ^J, ^M, ^I and "^ " are caret codes; ezdxf makes any caret and letter a control character.
    ("MTEXT", "a^jb"): "a^jb",
    ("MTEXT", "a^Ab"): "a^Ab",
    # In a stack the caret parts the two numbers and is shown as "/".
    ("MTEXT", "\\S1^ 2;"): "1/ 2",
}

LINE_BREAKS = str.maketrans({"\n": " ", "\r": " ", "\t": " "})


def write_drawing(path, version):
    """The cases as TEXTs, ATTRIBs of one INSERT and, from R2000 on, MTEXTs; the kind and source of
    each listed text, in the order the listing gives them."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    written = []
    for k, text in enumerate(TEXT_CASES):
        msp.add_text(text, dxfattribs={"layer": "TEXTOS", "insert": (0, k)})
        written.append(("TEXT", text))
    doc.blocks.new("ROTULO")
    reference = msp.add_blockref("ROTULO", (100, 0), dxfattribs={"layer": "BLOQUES"})
    for k, text in enumerate(TEXT_CASES):
        reference.add_attrib(f"T{k}", text, (100, k), dxfattribs={"layer": "ATRIBUTOS"})
        written.append(("TEXT", text))
    if version != "R12":
        for k, text in enumerate(MTEXT_CASES):
            msp.add_mtext(text, dxfattribs={"layer": "NOTAS", "insert": (200, k)})
            written.append(("MTEXT", text))
    doc.saveas(path)
    return written


def texts_ezdxf_reads(path):
    """The plain text of each text of the model space, in file order, the ATTRIBs after their INSERT."""
    texts = []
    for entity in ezdxf.readfile(path).modelspace():
        if entity.dxftype() == "TEXT":
            texts.append(entity.plain_text())
        elif entity.dxftype() == "INSERT":
            texts += [attrib.plain_text() for attrib in entity.attribs]
        elif entity.dxftype() == "MTEXT":
            texts.append(entity.plain_text().translate(LINE_BREAKS))
    return texts


def check(version, workdir, cli):
    dxf = Path(workdir) / f"codigos_{version}.dxf"
    txt = Path(workdir) / f"codigos_{version}.txt"
    written = write_drawing(str(dxf), version)
    result = subprocess.run([cli, "dxf2txt", str(dxf), str(txt), "-f"], capture_output=True,
                            stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        print(f"{version}: exit {result.returncode}\n{result.stderr.decode()}")
        return False
    ours = [text for _, _, text in rows_listed(txt.read_bytes())[0]["texts"]]
    theirs = texts_ezdxf_reads(str(dxf))
    if not len(ours) == len(theirs) == len(written):
        print(f"{version}: {len(ours)} texts listed, ezdxf reads {len(theirs)}, {len(written)} written")
        return False
    good = True
    for (kind, source), listed, plain in zip(written, ours, theirs):
        kept = OURS_WHERE_EZDXF_DIFFERS.get((kind, source))
        if kept is not None and listed_text(plain) == listed_text(kept):
            print(f"{version}: {kind} {source!r}: ezdxf now reads it as we do ({plain!r}); move it to the agreed cases")
            good = False
        wanted = listed_text(plain if kept is None else kept)
        if listed != wanted:
            print(f"{version}: {kind} {source!r}: listed {listed!r}, expected {wanted!r} (ezdxf: {plain!r})")
            good = False
    print(f"{version}: {len(ours)} texts, " + ("as expected" if good else "DIFFERENT"))
    return good


def main():
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="corvane-codes-") as workdir:
        results = [check(version, workdir, cli) for version in ("R12", "R2000", "R2018")]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
