#!/usr/bin/env python3
"""Writes the game's small procedural textures (the PNG files beside it). Run again to remake them.

Every pattern repeats exactly across the picture's edges (its waves have whole periods in SIZE
pixels and its rows of boards and tiles divide SIZE), so a surface that tiles the texture shows
no seam and no band at the edges of the tiles."""
import math
import os
import random
import struct
import zlib

SIZE = 64
OUT = os.path.dirname(os.path.abspath(__file__))


def write_png(name, pixel):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            r, g, b = (max(0, min(255, int(c))) for c in pixel(x, y))
            rows += bytes((r, g, b, 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as file:
        file.write(png)


def wave(position, periods):
    return math.sin(2 * math.pi * periods * position / SIZE)


BOARD_SHADES = (1.0, 0.93, 0.97, 0.9)


def planks(x, y):
    board = y // 16
    offset = (board * 23) % SIZE
    grain = 7 * wave(x + offset, 5 + board) + 4 * wave(y, 12) + 5 * (NOISE[y][x] - 0.5)
    seam = 0.55 if y % 16 == 0 or (x + offset) % SIZE == 0 else 1.0
    shade = BOARD_SHADES[board % len(BOARD_SHADES)]
    return tuple(c * seam * shade + grain for c in (176, 124, 78))


def tiles(x, y):
    grout = x % 16 == 0 or y % 16 == 0
    if grout:
        return (150, 150, 145)
    checker = ((x // 16) + (y // 16)) % 2
    return (236, 236, 230) if checker else (205, 214, 222)


BRICK_SHADES = (1.0, 0.88, 0.95, 1.06, 0.91, 0.98, 0.85, 1.03, 0.94)


def bond(x, y, course_height, joint, colour, shade_of, noise):
    """Stones laid in courses `course_height` pixels high, each twice as long as high and laid
    half over the course below, with 1-pixel joints; each stone a shade of its own."""
    course = y // course_height
    length = 2 * course_height
    offset = course_height * (course % 2)
    if y % course_height == 0 or (x + offset) % length == 0:
        return joint
    stone = (x + offset) // length % (SIZE // length)
    shade = BRICK_SHADES[shade_of(course, stone) % len(BRICK_SHADES)]
    return tuple(c * shade + noise for c in colour)


def bricks(x, y):
    return bond(x, y, 8, (186, 178, 164), (172, 86, 62), lambda course, brick: course * 5 + brick * 3,
                14 * (NOISE[y][x] - 0.5))


def blocks(x, y):
    # Dressed stone: blocks twice the bricks' size.
    return bond(x, y, 16, (120, 118, 112), (172, 170, 164), lambda course, block: course * 3 + block * 5 + 2,
                30 * (NOISE[x][y] - 0.5))


def wallpaper(x, y):
    stripe = (x // 8) % 2
    flower = 18 if (x % 16 - 8) ** 2 + (y % 16 - 8) ** 2 < 6 else 0
    base = (214, 200, 170) if stripe else (200, 186, 156)
    return tuple(c - flower for c in base)


random.seed(7)
NOISE = [[random.random() for _ in range(SIZE)] for _ in range(SIZE)]


def carpet(x, y):
    # Pile and a fine weave; a rug's border belongs to the rug, not to every tile of it.
    n = NOISE[y][x] * 24
    weave = 6 if (x + y) % 4 < 2 else 0
    return (120 + n + weave, 40 + n * 0.5, 48 + n * 0.5 + weave * 0.5)


def _make_leaves(count=170):
    rng = random.Random(11)
    return [(rng.uniform(0, SIZE), rng.uniform(0, SIZE), rng.uniform(2.5, 4.5), rng.uniform(0.65, 1.0),
             rng.uniform(0, math.pi)) for _ in range(count)]


LEAVES = _make_leaves()


def foliage(x, y):
    # Leaves laid over one another on a shadowed mass, each an ellipse lit from above; the last
    # laid is on top. Distances wrap round the picture's edges so that it tiles.
    shade = 0.45 + 0.1 * NOISE[y][x]
    for cx, cy, size, brightness, angle in LEAVES:
        dx = (x - cx + SIZE / 2) % SIZE - SIZE / 2
        dy = (y - cy + SIZE / 2) % SIZE - SIZE / 2
        u = dx * math.cos(angle) + dy * math.sin(angle)
        v = -dx * math.sin(angle) + dy * math.cos(angle)
        if (u / size) ** 2 + (v / (size * 0.55)) ** 2 <= 1.0:
            shade = brightness * (1.05 - 0.25 * (dy / size + 1) / 2)
    return tuple(255 * shade for _ in range(3))


def concrete(x, y):
    n = NOISE[x][y] * 30
    return (150 + n, 150 + n, 148 + n)


if __name__ == "__main__":
    for name, pattern in (("Planks.png", planks), ("Tiles.png", tiles), ("Bricks.png", bricks), ("Blocks.png", blocks), ("Wallpaper.png", wallpaper),
                          ("Carpet.png", carpet), ("Concrete.png", concrete), ("Foliage.png", foliage)):
        write_png(name, pattern)
