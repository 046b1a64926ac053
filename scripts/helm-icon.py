#!/usr/bin/env python3
"""Draws the helm's icon into its cell of the menu icon sheet, content/Textures/Menu/Icons.png, and prints the
sprite entry the team screen's atlas "Team Icons" names it by.

The helm, the shop's headgear, is a steel dome with a dark eye slit and a gold crest, outlined as the sheet's
other icons are. Only its own 16 x 16 cell (the third row's fourth, beside the comparison arrows) is written: the
rest of the sheet is kept as it is. Run from the project's root.
"""
import menu_icon

CELL_X, CELL_Y = 48, 32
SIZE = menu_icon.SIZE
STEEL = (170, 180, 195, 255)
STEEL_LIGHT = (225, 230, 240, 255)
STEEL_SHADE = (110, 118, 135, 255)
SLIT = (25, 25, 35, 255)
GOLD = (220, 170, 40, 255)


def icon():
    colours = {}
    # The dome and its cheek guards: a half disc over a band, lit from the upper left.
    for y in range(3, 14):
        for x in range(2, 14):
            dx, dy = x - 7.5, y - 8.5
            if (y <= 8.5 and dx * dx + dy * dy <= 30) or (y > 8.5 and abs(dx) <= 5.5):
                colours[(x, y)] = STEEL_LIGHT if dx + dy < -4 else STEEL_SHADE if dx > 3 else STEEL
    # The eye slit across the face, the nose guard down its middle.
    for x in range(3, 13):
        if x not in (7, 8):
            colours[(x, 9)] = SLIT
    # The crest along the dome's top.
    for y in range(1, 4):
        for x in range(6, 10):
            colours[(x, y)] = GOLD
    return colours


menu_icon.draw("Helm", CELL_X, CELL_Y, icon())
