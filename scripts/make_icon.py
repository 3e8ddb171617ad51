#!/usr/bin/env python3
"""Draws the program's icon, a laced wheel, as a scalable SVG picture.

    python3 scripts/make_icon.py [output file, default: packaging/lacetrove.svg]

A 16-spoke wheel laced two cross seen from the side: tyre, rim, the far
flange's spokes in the right side's green, the near flange's in the left
side's near-black, crossing, and the hub. Few, thick spokes keep the lacing
readable at 48 pixels; the same drawing stands at 256. Standard library only.
"""

import math
import os
import sys

SIZE = 256
C = SIZE / 2
SPOKES = 16
CROSS = 2
RIM_R = 101.0      # where the spokes meet the rim
HOLE_R = 19.0      # the flange holes
NEAR = "#2b3033"
FAR = "#1f9d55"


def point(radius, degrees):
    a = math.radians(degrees - 90.0)
    return C + radius * math.cos(a), C + radius * math.sin(a)


def spokes(offset, colour, width):
    """One flange: its spokes alternately leading and trailing."""
    per_side = SPOKES // 2
    step = 360.0 / per_side
    travel = CROSS * 720.0 / SPOKES
    lines = []
    for i in range(per_side):
        hole = offset + i * step
        rim = hole + (travel if i % 2 == 0 else -travel)
        x1, y1 = point(HOLE_R, hole)
        x2, y2 = point(RIM_R, rim)
        lines.append(f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}"/>')
    body = "\n    ".join(lines)
    return (f'  <g stroke="{colour}" stroke-width="{width}" stroke-linecap="round">\n'
            f'    {body}\n  </g>\n')


def nipples():
    dots = []
    for j in range(SPOKES):
        x, y = point(RIM_R - 1.0, j * 360.0 / SPOKES)
        dots.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="3.2"/>')
    return '  <g fill="#59636b">\n    ' + "\n    ".join(dots) + "\n  </g>\n"


def icon():
    half = 360.0 / SPOKES
    return (
        f'<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<!-- Lacetrove: a laced wheel. Made by scripts/make_icon.py. -->\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">\n'
        f'  <defs>\n'
        f'    <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">\n'
        f'      <stop offset="0" stop-color="#e9eef2"/>\n'
        f'      <stop offset="1" stop-color="#9aa5ae"/>\n'
        f'    </linearGradient>\n'
        f'    <radialGradient id="hub" cx="0.4" cy="0.35" r="0.7">\n'
        f'      <stop offset="0" stop-color="#f4f6f8"/>\n'
        f'      <stop offset="1" stop-color="#a7b1b9"/>\n'
        f'    </radialGradient>\n'
        f'  </defs>\n'
        # The tyre, then the rim inside it.
        f'  <circle cx="{C}" cy="{C}" r="117" fill="none" stroke="#23272a" stroke-width="16"/>\n'
        f'  <circle cx="{C}" cy="{C}" r="104.5" fill="none" stroke="url(#rim)" stroke-width="11"/>\n'
        f'  <circle cx="{C}" cy="{C}" r="98.5" fill="none" stroke="#6d7880" stroke-width="2"/>\n'
        + spokes(half, FAR, 5.5)
        + spokes(0.0, NEAR, 5.5)
        + nipples()
        # The hub: flange, shell and axle.
        + f'  <circle cx="{C}" cy="{C}" r="25" fill="url(#hub)" stroke="#4f5a62" stroke-width="3"/>\n'
        f'  <circle cx="{C}" cy="{C}" r="10" fill="#5d6870"/>\n'
        f'  <circle cx="{C}" cy="{C}" r="4" fill="#23272a"/>\n'
        f'</svg>\n')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging", "lacetrove.svg")
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(icon())


if __name__ == "__main__":
    main()
