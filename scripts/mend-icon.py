#!/usr/bin/env python3
"""Draws the mend's icon into its cell of the action icon sheet, content/Textures/Battle/ActionIcons.png, and prints
the sprite entry the atlas "Action Icons" names it by.

The mend, the heal of one member, is a rose heart with a pale gleam on its upper left lobe, flat as the sheet's
other icons are. The sheet's three rows of 16 x 16 cells are full, so it gains a fourth, clear but for this icon in
its first cell; only that cell is written and the rest of the sheet is kept as it is. Running it again writes the
same sheet. Run from the project's root.
"""
import json

from rgba_png import read_png, write_png

SHEET = "content/Textures/Battle/ActionIcons.png"
SIZE = 16
ROWS = 4
CELL_X, CELL_Y = 0, 48
CLEAR = (0, 0, 0, 0)
ROSE = (232, 86, 112, 255)
GLEAM = (255, 190, 200, 255)


# The heart, texel by texel: "#" rose, "+" gleam, "." clear; it stands in the cell's middle, a texel from each side.
HEART = [
    "..###....###..",
    ".#+###..#####.",
    "#+############",
    "#+############",
    "##############",
    ".############.",
    "..##########..",
    "...########...",
    "....######....",
    ".....####.....",
    "......##......",
]
LEFT, TOP = 1, 3


def icon():
    cell = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y, line in enumerate(HEART):
        for x, mark in enumerate(line):
            if mark != ".":
                cell[TOP + y][LEFT + x] = GLEAM if mark == "+" else ROSE
    return cell


def main():
    sheet = read_png(SHEET)
    width = len(sheet[0])
    while len(sheet) < ROWS * SIZE:
        sheet.append([CLEAR] * width)
    for y, row in enumerate(icon()):
        sheet[CELL_Y + y][CELL_X : CELL_X + SIZE] = row
    write_png(SHEET, sheet)
    print(json.dumps({"name": "Mend", "x": CELL_X, "y": CELL_Y, "width": SIZE, "height": SIZE}))


main()
