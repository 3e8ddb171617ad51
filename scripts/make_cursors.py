#!/usr/bin/env python3
"""Draws the program's mouse pointers and writes them as Windows cursor files.

    python3 scripts/make_cursors.py [output folder, default: resources/]

Each cursor is a 32 x 32 true-colour picture with alpha (plus the one-bit mask
that older readers use) and its hotspot. The shapes are drawn from distance
functions and smoothed by sampling every pixel 4 x 4 times, so the output is
the same on every machine. Standard library only.
"""

import math
import os
import struct
import sys

SIZE = 32
SAMPLES = 4
OUTLINE = 1.1

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


# Signed distances: negative inside, positive outside, in pixels.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def ring(shape, half_width):
    return lambda x, y: abs(shape(x, y)) - half_width


def grown(shape, by):
    return lambda x, y: shape(x, y) - by


def rotated(shape, degrees, cx, cy):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)

    def d(x, y):
        # Sample the unrotated shape at the point turned back.
        dx, dy = x - cx, y - cy
        return shape(cx + c * dx + s * dy, cy - s * dx + c * dy)
    return d


def rotate_point(px, py, degrees, cx, cy):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    dx, dy = px - cx, py - cy
    return cx + c * dx - s * dy, cy + s * dx + c * dy


# Pictures: layers of (shape, colour) painted in order over transparency.

def render(layers):
    pixels = []
    step = 1.0 / SAMPLES
    for row in range(SIZE):
        line = []
        for col in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = col + (sx + 0.5) * step
                    y = row + (sy + 0.5) * step
                    r = g = b = a = 0.0
                    for shape, (cr, cg, cb, ca) in layers:
                        if shape(x, y) <= 0:
                            alpha = ca / 255.0
                            r = cr * alpha + r * (1 - alpha)
                            g = cg * alpha + g * (1 - alpha)
                            b = cb * alpha + b * (1 - alpha)
                            a = alpha + a * (1 - alpha)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a <= 0:
                line.append((0, 0, 0, 0))
            else:
                line.append(tuple(int(round(acc[i] / n / a)) for i in range(3)) + (int(round(a * 255)),))
        pixels.append(line)
    return pixels


def outlined(shape, fill=WHITE):
    return [(grown(shape, OUTLINE), BLACK), (shape, fill)]


def strokes(segments, width=0.45):
    return [(capsule(ax, ay, bx, by, width), BLACK) for ax, ay, bx, by in segments]


# The cursor file: one directory entry, then a bitmap of twice the height
# (colour rows, then the mask rows), both bottom-up.

def cursor_file(pixels, hotspot):
    colour = bytearray()
    mask = bytearray()
    for line in reversed(pixels):
        for r, g, b, a in line:
            colour += bytes((b, g, r, a))
        bits = 0
        row = bytearray()
        for i, (_, _, _, a) in enumerate(line):
            bits = (bits << 1) | (1 if a < 128 else 0)
            if i % 8 == 7:
                row.append(bits)
                bits = 0
        row += bytes((-len(row)) % 4)
        mask += row
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image += colour + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return header + entry + image


# The drawings.

def hand_shape():
    return union(
        capsule(11.5, 3.6, 11.5, 17.0, 2.3),             # index finger
        capsule(15.9, 13.8, 15.9, 17.5, 2.2),            # the curled fingers
        capsule(20.1, 14.8, 20.1, 18.5, 2.1),
        capsule(24.0, 16.2, 24.0, 19.5, 1.9),
        capsule(9.6, 22.2, 5.6, 17.2, 2.2),               # thumb
        polygon([(9.3, 16.0), (25.8, 17.5), (25.8, 24.5), (22.8, 29.0), (12.4, 29.0), (9.3, 24.5)]),
    )


HAND_DETAILS = [(13.8, 15.2, 13.8, 19.0), (18.0, 16.2, 18.0, 19.8), (22.1, 17.4, 22.1, 20.6),
                (10.0, 20.3, 12.0, 20.3)]


def hand():
    return render(outlined(hand_shape()) + strokes(HAND_DETAILS)), (11, 1)


def finger():
    # The same hand turned to point up and to the left, as a finger about to press.
    angle, cx, cy = -35.0, 16.0, 16.0
    shape = rotated(hand_shape(), angle, cx, cy)
    details = []
    for ax, ay, bx, by in HAND_DETAILS:
        p = rotate_point(ax, ay, angle, cx, cy)
        q = rotate_point(bx, by, angle, cx, cy)
        details.append(p + q)
    tip = rotate_point(11.5, 1.3, angle, cx, cy)
    layers = [(grown(shape, OUTLINE), BLACK), (shape, (255, 236, 200, 255))] + strokes(details)
    return render(layers), (int(tip[0]), int(tip[1]))


def arrow_up_shape():
    return polygon([(15.5, 1.2), (25.5, 12.0), (19.2, 12.0), (19.2, 24.0), (11.8, 24.0), (11.8, 12.0), (5.5, 12.0)])


def spin_up():
    shape = arrow_up_shape()
    bar = polygon([(8.0, 27.0), (23.0, 27.0), (23.0, 29.5), (8.0, 29.5)])  # the control's lower edge
    return render(outlined(shape) + outlined(bar, (128, 128, 128, 255))), (15, 1)


def spin_down():
    up = arrow_up_shape()
    shape = lambda x, y: up(x, SIZE - y)
    bar = polygon([(8.0, 2.5), (23.0, 2.5), (23.0, 5.0), (8.0, 5.0)])
    return render(outlined(shape) + outlined(bar, (128, 128, 128, 255))), (15, 30)


def magnify():
    lens = circle(12.5, 12.5, 8.0)
    handle = capsule(19.0, 19.0, 27.5, 27.5, 2.6)
    layers = [
        (grown(handle, OUTLINE), BLACK),
        (handle, (120, 72, 24, 255)),
        (grown(lens, OUTLINE + 2.2), BLACK),
        (grown(lens, 1.8), (160, 160, 170, 255)),          # the rim
        (lens, (200, 235, 255, 150)),                       # the glass
        (capsule(8.5, 10.0, 10.5, 7.5, 0.9), (255, 255, 255, 230)),  # a glint
    ]
    return render(layers), (12, 12)


CURSORS = {
    "hand.cur": hand,
    "finger.cur": finger,
    "spinup.cur": spin_up,
    "spindown.cur": spin_down,
    "magnify.cur": magnify,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(out, exist_ok=True)
    for name, draw in CURSORS.items():
        pixels, hotspot = draw()
        with open(os.path.join(out, name), "wb") as f:
            f.write(cursor_file(pixels, hotspot))
        print(f"{name}: hotspot {hotspot}")


if __name__ == "__main__":
    main()
