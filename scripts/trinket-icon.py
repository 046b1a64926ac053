#!/usr/bin/env python3
"""Draws the trinket's icon into its cell of the menu icon sheet, content/Textures/Menu/Icons.png, and prints
the sprite entry the atlas "Item Icons" names it by.

The trinket, a good that raiders drop, is a teal gem hanging from a gold loop, outlined as the sheet's other
icons are. Only its own 16 x 16 cell is written: the rest of the sheet is kept as it is. Run from the
project's root.
"""
import menu_icon

CELL_X, CELL_Y = 112, 16
SIZE = menu_icon.SIZE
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
    return colours


menu_icon.draw("Trinket", CELL_X, CELL_Y, icon())
