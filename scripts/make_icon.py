#!/usr/bin/env python3
"""Renders the program's icon, resources/icons/velmora.svg, into the PNG sizes beside it
(resources/icons/velmora-16.png to velmora-256.png) with rsvg-convert (Debian's librsvg2-bin).

The PNGs are kept in the repository, so building needs no SVG renderer; run this after editing
the SVG and commit both.

    scripts/make_icon.py [icon folder]
"""
import pathlib
import subprocess
import sys

SIZES = (16, 32, 48, 64, 128, 256)


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "resources/icons")
    svg = folder / "velmora.svg"
    for size in SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(folder / f"velmora-{size}.png"), str(svg)], check=True)


if __name__ == "__main__":
    main()
