#!/usr/bin/env python3
"""Draws the game's icon, a candy keycap with a crisp C on its top, as a PNG: keycap_icon.py OUT.png [SIZE]."""
import math
import struct
import sys
import zlib


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance from (x, y) to a box centred at (cx, cy) with half sizes hw, hh and corner radius r."""
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def letter_c(x, y, cx, cy, radius, half_width, gap):
    """Signed distance to a C: an arc of a circle, open by gap radians each side of the right, with round ends."""
    dx, dy = x - cx, cy - y
    if abs(math.atan2(dy, dx)) < gap:
        ex, ey = radius * math.cos(gap), radius * math.sin(gap)
        return math.hypot(dx - ex, abs(dy) - ey) - half_width
    return abs(math.hypot(dx, dy) - radius) - half_width


def coverage(d, pixel):
    return min(max(0.5 - d / pixel, 0.0), 1.0)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def over(dst, colour, alpha):
    """Paints colour at alpha over a straight (not premultiplied) RGBA pixel."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    blend = [(colour[i] * alpha + dst[i] * a * (1 - alpha)) / out_a for i in range(3)]
    return (blend[0], blend[1], blend[2], out_a)


SKIRT_TOP, SKIRT_BOTTOM = (0.93, 0.33, 0.46), (0.70, 0.18, 0.33)
FACE_TOP, FACE_BOTTOM = (1.00, 0.62, 0.70), (0.98, 0.45, 0.57)
RIM = (1.00, 0.80, 0.84)
LEGEND, LEGEND_SHADOW = (1.00, 1.00, 1.00), (0.62, 0.16, 0.30)


def pixel_at(u, v, pixel):
    """The colour at (u, v) in a unit square, y down."""
    rgba = (0.0, 0.0, 0.0, 0.0)
    shadow = math.hypot((u - 0.5) / 0.44, (v - 0.90) / 0.07) - 1.0
    rgba = over(rgba, (0.1, 0.05, 0.1), 0.35 * min(max(-shadow * 2.0, 0.0), 1.0))
    skirt = rounded_box(u, v, 0.5, 0.53, 0.42, 0.37, 0.13)
    rgba = over(rgba, mix(SKIRT_TOP, SKIRT_BOTTOM, min(max((v - 0.16) / 0.74, 0.0), 1.0)), coverage(skirt, pixel))
    face = rounded_box(u, v, 0.5, 0.44, 0.33, 0.28, 0.10)
    rgba = over(rgba, RIM, coverage(face - 0.012, pixel))  # the bevel's lit edge
    shade = mix(FACE_TOP, FACE_BOTTOM, min(max((v - 0.16) / 0.56, 0.0), 1.0))
    rgba = over(rgba, shade, coverage(face, pixel))
    glint = rounded_box(u, v, 0.40, 0.24, 0.17, 0.035, 0.035)
    rgba = over(rgba, (1.0, 1.0, 1.0), 0.35 * coverage(glint, pixel))
    c_shadow = letter_c(u, v, 0.505, 0.465, 0.16, 0.055, 0.75)
    rgba = over(rgba, LEGEND_SHADOW, 0.55 * coverage(c_shadow, pixel))
    c = letter_c(u, v, 0.5, 0.45, 0.16, 0.055, 0.75)
    return over(rgba, LEGEND, coverage(c, pixel))


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: keycap_icon.py OUT.png [SIZE]")
    size = int(sys.argv[2]) if len(sys.argv) == 3 else 256
    pixel = 1.0 / size
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixel_at((x + 0.5) * pixel, (y + 0.5) * pixel, pixel)
            row += bytes(round(min(max(c, 0.0), 1.0) * 255) for c in (r, g, b, a))
        rows.append(bytes(row))
    with open(sys.argv[1], "wb") as f:
        f.write(png(size, size, rows))


if __name__ == "__main__":
    main()
