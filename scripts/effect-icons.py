#!/usr/bin/env python3
"""Draws the sheet of the units' status icons, content/Textures/Battle/EffectIcons.png, and prints the sprite list of
the atlas "Effect Icons" that the turn order's entries and the target panel draw them from.

Each timed effect on a unit shows its icon by the name the effect gives, 6 x 6 points in the battle HUD, so each
icon is 6 x 6 texels, drawn one texel a point, in its own 8 x 8 cell (the clear border keeps a neighbour from
bleeding in). The shapes say what kind of effect it is (a shield guards, an arrow raises or lowers, a flame burns,
a ring binds); the colours tell those of one shape apart. Running it again writes the same sheet. Run from the
project's root.
"""
import json

from rgba_png import write_png

SHEET = "content/Textures/Battle/EffectIcons.png"
CELL = 8
COLUMNS, ROWS = 8, 4
CLEAR = (0, 0, 0, 0)

SHAPES = {
    "shield": ["######", "######", "######", ".####.", ".####.", "..##.."],
    "up": ["..##..", ".####.", "######", "..##..", "..##..", "..##.."],
    "down": ["..##..", "..##..", "..##..", "######", ".####.", "..##.."],
    "plus": ["..##..", "..##..", "######", "######", "..##..", "..##.."],
    "cross": ["#....#", ".#..#.", "..##..", "..##..", ".#..#.", "#....#"],
    "flame": ["..#...", "..##..", ".###..", ".####.", "######", ".####."],
    "drop": ["..##..", "..##..", ".####.", "######", "######", ".####."],
    "star": ["..##..", "#.##.#", ".####.", ".####.", "#.##.#", "..##.."],
    "ring": [".####.", "#....#", "#....#", "#....#", "#....#", ".####."],
    "gem": ["..##..", ".####.", "######", "######", ".####.", "..##.."],
    "bolt": ["...##.", "..##..", ".####.", "..##..", ".##...", ".#...."],
    "alert": ["..##..", "..##..", "..##..", "..##..", "......", "..##.."],
    "sleep": ["######", "....#.", "...#..", "..#...", ".#....", "######"],
    "back": ["..#..#", ".##.##", "######", "######", ".##.##", "..#..#"],
    "burst": ["#.##.#", ".####.", "######", "######", ".####.", "#.##.#"],
    "eye": ["......", ".####.", "##..##", "##..##", ".####.", "......"],
    "lock": [".####.", ".#..#.", "######", "######", "######", "######"],
    "swerve": ["..####", ".##...", "##....", "##....", ".##...", "..####"],
    "weight": ["..##..", ".#..#.", "######", "######", "######", "######"],
}

RED = (226, 72, 60)
ORANGE = (240, 140, 50)
GOLD = (240, 200, 60)
GREEN = (96, 210, 100)
CYAN = (90, 210, 230)
BLUE = (110, 150, 230)
STEEL = (170, 180, 200)
VIOLET = (180, 110, 230)
PINK = (240, 120, 170)
WHITE = (235, 235, 240)
GREY = (140, 140, 150)

# The name each effect gives its icon, its shape and its colour, in the sheet's order.
ICONS = [
    ("EffectIcon", "gem", WHITE),
    ("PowerDownIcon", "down", RED),
    ("icon_banish", "ring", WHITE),
    ("icon_blast", "burst", ORANGE),
    ("icon_break", "cross", ORANGE),
    ("icon_burn", "flame", ORANGE),
    ("icon_counter", "back", GOLD),
    ("icon_damage_aura", "ring", RED),
    ("icon_defence", "shield", STEEL),
    ("icon_evade", "swerve", CYAN),
    ("icon_flash", "bolt", GOLD),
    ("icon_guard", "shield", GOLD),
    ("icon_heavy", "weight", GREY),
    ("icon_hobble", "down", ORANGE),
    ("icon_marker_a", "gem", RED),
    ("icon_marker_i", "gem", CYAN),
    ("icon_marker_j", "gem", GREEN),
    ("icon_power", "up", RED),
    ("icon_provoke", "alert", ORANGE),
    ("icon_regenerate", "plus", GREEN),
    ("icon_rewind", "back", CYAN),
    ("icon_sap", "drop", VIOLET),
    ("icon_seal", "lock", VIOLET),
    ("icon_shield", "shield", BLUE),
    ("icon_skip", "sleep", WHITE),
    ("icon_splash", "drop", BLUE),
    ("icon_stance_charge", "up", GOLD),
    ("icon_stance_heal", "plus", PINK),
    ("icon_stealth", "eye", GREY),
    ("icon_stun", "star", GOLD),
    ("icon_taunt", "alert", RED),
    ("icon_weak", "down", VIOLET),
]


def main():
    sheet = [[CLEAR] * (COLUMNS * CELL) for _ in range(ROWS * CELL)]
    sprites = []
    for index, (name, shape, colour) in enumerate(ICONS):
        x0, y0 = (index % COLUMNS) * CELL, (index // COLUMNS) * CELL
        for y, line in enumerate(SHAPES[shape]):
            for x, mark in enumerate(line):
                if mark == "#":
                    sheet[y0 + 1 + y][x0 + 1 + x] = colour + (255,)
        sprites.append({"name": name, "x": x0 + 1, "y": y0 + 1, "width": 6, "height": 6})
    write_png(SHEET, sheet)
    print(json.dumps(sprites))


main()
