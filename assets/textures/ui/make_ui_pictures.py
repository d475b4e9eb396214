#!/usr/bin/env python3
"""Writes the menus' pictures (the PNG files beside it): the padlock on locked level buttons, the
closed and open safe of the loading screen, and the mask of the title. Run again to remake them."""
import math
import os
import struct
import zlib

OUT = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # per axis, for smooth edges


def write_png(name, size, shade):
    """shade(u, v) -> (r, g, b, a) or None, with u, v in 0..1 from the top-left corner."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / size
                    v = (y + (sy + 0.5) / SAMPLES) / size
                    colour = shade(u, v)
                    if colour is None:
                        continue
                    r, g, b, a = colour
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if alpha > 0:
                rgb = [c / total[3] for c in total[:3]]
            else:
                rgb = [0, 0, 0]
            rows += bytes(max(0, min(255, int(round(c)))) for c in (*rgb, alpha * 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as file:
        file.write(png)


def in_round_rect(u, v, x0, y0, x1, y1, radius):
    cx = min(max(u, x0 + radius), x1 - radius)
    cy = min(max(v, y0 + radius), y1 - radius)
    return (u - cx) ** 2 + (v - cy) ** 2 <= radius ** 2 and x0 <= u <= x1 and y0 <= v <= y1


def in_ring(u, v, cx, cy, inner, outer):
    d = math.hypot(u - cx, v - cy)
    return inner <= d <= outer


def lock(u, v):
    gold = (236, 186, 62, 1.0)
    dark = (120, 80, 20, 1.0)
    # keyhole
    if math.hypot(u - 0.5, v - 0.62) < 0.06 or (abs(u - 0.5) < 0.025 and 0.62 <= v <= 0.76):
        return dark
    if in_round_rect(u, v, 0.2, 0.45, 0.8, 0.9, 0.07):
        edge = min(u - 0.2, 0.8 - u, v - 0.45, 0.9 - v)
        return (200, 150, 40, 1.0) if edge < 0.03 else gold
    if v < 0.47 and in_ring(u, v, 0.5, 0.42, 0.16, 0.25) and not (v > 0.42 and abs(u - 0.5) < 0.16):
        return (190, 190, 200, 1.0)
    if 0.42 <= v <= 0.47 and (0.25 <= u <= 0.34 or 0.66 <= u <= 0.75):
        return (190, 190, 200, 1.0)
    return None


def safe_body(u, v):
    steel = (92, 100, 112, 1.0)
    if in_round_rect(u, v, 0.08, 0.08, 0.92, 0.86, 0.05):
        edge = min(u - 0.08, 0.92 - u, v - 0.08, 0.86 - v)
        return (62, 68, 78, 1.0) if edge < 0.025 else steel
    if 0.86 <= v <= 0.94 and (0.14 <= u <= 0.26 or 0.74 <= u <= 0.86):
        return (40, 44, 50, 1.0)
    return None


def dial(u, v, cx, cy):
    d = math.hypot(u - cx, v - cy)
    if d < 0.03:
        return (40, 40, 44, 1.0)
    if d < 0.13:
        angle = math.atan2(v - cy, u - cx)
        tick = d > 0.1 and (math.degrees(angle) % 30) < 4
        return (60, 60, 66, 1.0) if tick else (196, 200, 208, 1.0)
    if d < 0.15:
        return (60, 60, 66, 1.0)
    return None


def safe_closed(u, v):
    colour = dial(u, v, 0.5, 0.45)
    if colour:
        return colour
    if 0.74 <= u <= 0.8 and 0.3 <= v <= 0.6:
        return (210, 214, 220, 1.0)
    if in_round_rect(u, v, 0.14, 0.14, 0.86, 0.8, 0.03):
        edge = min(u - 0.14, 0.86 - u, v - 0.14, 0.8 - v)
        return (70, 76, 86, 1.0) if edge < 0.015 else (110, 118, 130, 1.0)
    return safe_body(u, v)


def safe_open(u, v):
    # the door swung out to the left, the inside lit and holding gold bars
    if 0.02 <= u <= 0.14 and 0.12 + (0.14 - u) * 0.4 <= v <= 0.82 - (0.14 - u) * 0.4:
        return (120, 128, 140, 1.0)
    if 0.14 <= u <= 0.86 and 0.14 <= v <= 0.8:
        bar_rows = ((0.62, 0.74), (0.5, 0.62))
        for row, (top, bottom) in enumerate(bar_rows):
            for i in range(3 - row):
                x0 = 0.24 + 0.17 * i + 0.085 * row
                if x0 <= u <= x0 + 0.15 and top <= v <= bottom:
                    return (250, 206, 70, 1.0) if v < top + 0.03 else (226, 170, 40, 1.0)
        light = 0.6 + 0.4 * (1 - abs(u - 0.5) * 2)
        return (28 * light, 30 * light, 36 * light, 1.0)
    return safe_body(u, v)


def mask(u, v):
    """A burglar's eye mask for the title, white to be tinted."""
    band = 0.4 <= v <= 0.62 and 0.04 <= u <= 0.96
    eye = any(((u - cx) / 0.14) ** 2 + ((v - 0.5) / 0.075) ** 2 < 1 for cx in (0.33, 0.67))
    shape = ((u - 0.5) / 0.46) ** 2 + ((v - 0.5) / 0.2) ** 2 < 1
    if eye:
        return None
    if shape:
        return (250, 250, 250, 1.0)
    if band and (u < 0.1 or u > 0.9):
        return (250, 250, 250, 1.0)
    return None


if __name__ == "__main__":
    write_png("Lock.png", 96, lock)
    write_png("SafeClosed.png", 192, safe_closed)
    write_png("SafeOpen.png", 192, safe_open)
    write_png("Mask.png", 192, mask)
