#!/usr/bin/env python3
"""Draws the ending's and the title's marching party, content/Textures/Ending/ParadeWalkers.png, from the knights'
two walking frames in the units' sheet, content/Textures/Battle/BattleSprites.png, and prints the sprite entries
of the atlases "Parade Vanguard" to "Parade Tinker".

The sheet's knights are white, as the battle tints each with its member's colour; the parade shows a copy of one
picture with another atlas and no tint of its own, so here each actor's frames take the colour a new game gives
its member (the member colour table's entries 0, 5, 12, 4 and 1), multiplied in as the battle's tint is.
Each actor is one column of 26 texels, its frames "walk_00" and "walk_01" one above the other. Run from the
project's root.
"""
import json

from rgba_png import read_png, write_png

SHEET = "content/Textures/Battle/BattleSprites.png"
OUT = "content/Textures/Ending/ParadeWalkers.png"
SIZE = 24
GRID = 26
# Actor, the left of its walking frames in the units' sheet, and its new game's member colour.
ACTORS = [
    ("Vanguard", 1, (0.84, 0.17, 0.13)),
    ("Scout", 27, (0.53, 0.64, 0.7)),
    ("Sage", 53, (0.25, 0.5, 0.85)),
    ("Warden", 79, (0.92, 0.8, 0.12)),
    ("Tinker", 105, (0.96, 0.32, 0.72)),
]
# The tops of "walk_00" and "walk_01" in the units' sheet.
WALK_TOPS = (27, 53)


def tinted(texel, colour):
    r, g, b, a = texel
    return (round(r * colour[0]), round(g * colour[1]), round(b * colour[2]), a)


def main():
    sheet = read_png(SHEET)
    out = [[(0, 0, 0, 0)] * 256 for _ in range(64)]
    for column, (actor, left, colour) in enumerate(ACTORS):
        sprites = []
        for step, top in enumerate(WALK_TOPS):
            x0, y0 = 1 + GRID * column, 1 + GRID * step
            for y in range(SIZE):
                out[y0 + y][x0 : x0 + SIZE] = [tinted(t, colour) for t in sheet[top + y][left : left + SIZE]]
            sprites.append({"name": f"walk_{step:02d}", "x": x0, "y": y0, "width": SIZE, "height": SIZE})
        print(json.dumps({"atlas": f"Parade {actor}", "spriteList": sprites}))
    write_png(OUT, out)


main()
