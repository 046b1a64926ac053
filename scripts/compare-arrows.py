#!/usr/bin/env python3
"""Draws the three arrows of the stat comparison rows into the menu icon sheet,
content/Textures/Menu/Icons.png, and prints the sprite entries the atlas "Item Icons" names them by.

A row whose value rises shows a green arrow pointing up, one that falls a red arrow pointing down, and one
that stays the same two grey bars. Each arrow is 10 x 10 texels at the left top of a 16 x 16 cell of the
sheet's third row, outlined as the sheet's other icons are; the sheet gains that row when it has only two.
Only those cells are written: the rest of the sheet is kept as it is. Run from the project's root.
"""
import json

from rgba_png import read_png, write_png

SHEET = "content/Textures/Menu/Icons.png"
ROW_Y, CELL, SIZE = 32, 16, 10
CLEAR = (0, 0, 0, 0)
RIM = (30, 30, 40, 255)
GREEN = (90, 200, 100, 255)
RED = (225, 85, 70, 255)
GREY = (170, 175, 190, 255)


def up():
    texels = set()
    # The head: a triangle three rows tall whose base spans the cell's inner eight texels.
    for y in range(1, 5):
        for x in range(1, 9):
            if abs(x - 4.5) <= y - 0.5:
                texels.add((x, y))
    # The shaft.
    for y in range(5, 9):
        for x in (4, 5):
            texels.add((x, y))
    return texels


def down():
    return {(x, SIZE - 1 - y) for (x, y) in up()}


def same():
    return {(x, y) for x in range(2, 8) for y in (3, 6)}


def cell(texels, colour):
    rows = [[CLEAR] * CELL for _ in range(CELL)]
    for x, y in texels:
        rows[y][x] = colour
    # The rim: every clear texel of the arrow's square beside a drawn one.
    for y in range(SIZE):
        for x in range(SIZE):
            if (x, y) not in texels and any((x + i, y + j) in texels for i in (-1, 0, 1) for j in (-1, 0, 1)):
                rows[y][x] = RIM
    return rows


sheet = read_png(SHEET)
while len(sheet) < ROW_Y + CELL:
    sheet.append([CLEAR] * len(sheet[0]))
entries = []
for index, (name, texels, colour) in enumerate(
    [("ArrowUp", up(), GREEN), ("ArrowDown", down(), RED), ("ArrowSame", same(), GREY)]
):
    x0 = index * CELL
    for y, row in enumerate(cell(texels, colour)):
        sheet[ROW_Y + y][x0 : x0 + CELL] = row
    entries.append({"name": name, "x": x0, "y": ROW_Y, "width": SIZE, "height": SIZE})
write_png(SHEET, sheet)
for entry in entries:
    print(json.dumps(entry))
