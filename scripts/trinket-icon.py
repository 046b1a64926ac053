#!/usr/bin/env python3
"""Draws the trinket's icon into its cell of the menu icon sheet, content/Textures/Menu/Icons.png, and prints
the sprite entry the atlas "Item Icons" names it by.

The trinket, a good that raiders drop, is a teal gem hanging from a gold loop, outlined as the sheet's other
icons are. Only its own 16 x 16 cell is written: the rest of the sheet is kept as it is. Run from the
project's root.
"""
import json

from rgba_png import read_png, write_png

SHEET = "content/Textures/Menu/Icons.png"
CELL_X, CELL_Y, SIZE = 112, 16, 16
CLEAR = (0, 0, 0, 0)
RIM = (30, 30, 40, 255)
GOLD = (220, 170, 40, 255)
GEM = (70, 190, 200, 255)
GEM_LIGHT = (190, 245, 245, 255)
GEM_SHADE = (40, 130, 150, 255)


def icon():
    colours = {}
    # The loop: a ring two texels out from its middle.
    for y in range(SIZE):
        for x in range(SIZE):
            if 1.5 <= ((x - 7.5) ** 2 + (y - 3) ** 2) ** 0.5 <= 2.4:
                colours[(x, y)] = GOLD
    # The gem: a diamond under the loop, lit from the upper left.
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - 7.5, y - 10
            if abs(dx) + abs(dy) <= 4.5:
                colours[(x, y)] = GEM_LIGHT if dx + dy < -2 else GEM_SHADE if dx + dy > 2 else GEM
    cell = [[CLEAR] * SIZE for _ in range(SIZE)]
    for (x, y), colour in colours.items():
        cell[y][x] = colour
    # The rim: every clear texel beside a drawn one.
    for y in range(SIZE):
        for x in range(SIZE):
            if (x, y) in colours:
                continue
            if any((x + i, y + j) in colours for i in (-1, 0, 1) for j in (-1, 0, 1)):
                cell[y][x] = RIM
    return cell


sheet = read_png(SHEET)
for y, row in enumerate(icon()):
    sheet[CELL_Y + y][CELL_X : CELL_X + SIZE] = row
write_png(SHEET, sheet)
print(json.dumps({"name": "Trinket", "x": CELL_X, "y": CELL_Y, "width": SIZE, "height": SIZE}))
