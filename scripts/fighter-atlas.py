#!/usr/bin/env python3
"""Draws the fighter equipment screen's slot icons, content/Textures/Duel/FighterSlots.png, and prints the
atlas's sprite list.

One 32 x 32 icon per equipment slot of the piece set "00": the crown, the gloves, the core, the boots and the
charm. They are drawn light, since the screen tints each with the colour of the slot's roster member. Run from
the project's root.
"""
import json
import sys

from rgba_png import write_png

SIZE = 32
SLOTS = ["crown", "gloves", "core", "boots", "charm"]
WIDTH, HEIGHT = SIZE * len(SLOTS), SIZE
pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
LIGHT = (236, 236, 240, 255)
SHADE = (178, 178, 190, 255)
RIM = (40, 36, 44, 255)


def put(x, y, colour):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        pixels[y][x] = colour


def rect(x, y, w, h, colour):
    for j in range(y, y + h):
        for i in range(x, x + w):
            put(i, j, colour)


def disc(cx, cy, r, colour):
    for j in range(int(cy - r), int(cy + r) + 1):
        for i in range(int(cx - r), int(cx + r) + 1):
            if (i - cx) ** 2 + (j - cy) ** 2 <= r * r:
                put(i, j, colour)


def outline(ox):
    """Rims every drawn texel of the cell that borders a transparent one."""
    edge = []
    for j in range(SIZE):
        for i in range(ox, ox + SIZE):
            if pixels[j][i][3] != 0:
                continue
            for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                a, b = i + di, j + dj
                if ox <= a < ox + SIZE and 0 <= b < SIZE and pixels[b][a][3] != 0 and pixels[b][a] != RIM:
                    edge.append((i, j))
                    break
    for i, j in edge:
        put(i, j, RIM)


def crown(ox):
    rect(ox + 6, 18, 20, 8, LIGHT)
    rect(ox + 6, 24, 20, 2, SHADE)
    for tip in (6, 14, 22):
        for k in range(8):
            rect(ox + tip + k // 2, 18 - k, 4 - (k // 2) * 2 + 1 if k < 6 else 1, 1, LIGHT)
    disc(ox + 16, 21, 2, SHADE)


def gloves(ox):
    rect(ox + 9, 10, 14, 14, LIGHT)
    for finger in range(4):
        rect(ox + 9 + finger * 3 + (1 if finger else 0), 6, 3, 5, LIGHT)
    rect(ox + 4, 14, 5, 5, LIGHT)
    rect(ox + 8, 24, 16, 4, SHADE)


def core(ox):
    disc(ox + 16, 16, 11, LIGHT)
    disc(ox + 16, 16, 6, SHADE)
    disc(ox + 16, 16, 3, LIGHT)


def boots(ox):
    rect(ox + 10, 5, 9, 17, LIGHT)
    rect(ox + 10, 20, 17, 7, LIGHT)
    rect(ox + 10, 25, 17, 2, SHADE)
    rect(ox + 10, 9, 9, 2, SHADE)


def charm(ox):
    rect(ox + 15, 3, 2, 8, SHADE)
    for k in range(9):
        rect(ox + 16 - k, 11 + k, 2 * k + 1, 1, LIGHT)
    for k in range(9):
        rect(ox + 8 + k, 20 + k, 17 - 2 * k, 1, LIGHT)
    disc(ox + 16, 19, 2, SHADE)


sprites = []
for index, (name, draw) in enumerate(zip(SLOTS, (crown, gloves, core, boots, charm))):
    draw(index * SIZE)
    outline(index * SIZE)
    sprites.append({"name": "slot_" + name + "00_icon", "x": index * SIZE, "y": 0, "width": SIZE, "height": SIZE})
write_png(sys.argv[1] if len(sys.argv) > 1 else "content/Textures/Duel/FighterSlots.png", pixels)
print(json.dumps(sprites))
