#!/usr/bin/env python3
"""Draws the flashes the battle's actions spawn by name into free 24 x 24 cells of the units' sheet,
content/Textures/Battle/BattleSprites.png, and prints the sprite entries the atlas "Battle Sprites" names them by.

- "fx_shockwave_<1..3>_": a ring of dust that runs out over the ground from the struck unit's feet, three
  frames; the three cries of a shockwave share them.
- "fx_dismiss_<0..1>_" and "fx_vanish_<0..1>_": a grey puff that swells and fades where a called unit is sent
  away, and where the foes a stage's end clears leave the board, three frames the four share.
- "fx_summon_flash_": a pillar of gold light that flares up and thins where a unit is called in, three frames.

Only the drawn cells are written: the rest of the sheet is kept as it is. The cells sit on the sheet's grid of
26 texels, so that no frame samples its neighbour. Run from the project's root.
"""
import json
import math

from rgba_png import read_png, write_png
from sprite_frames import paste_frames

SHEET = "content/Textures/Battle/BattleSprites.png"
SIZE = 24
# Cells of the sheet's grid (column, row), free of every other frame.
SHOCKWAVE_CELLS = [(4, 7), (5, 7), (6, 7)]
DISMISS_CELLS = [(7, 7), (8, 7), (7, 8)]
SUMMON_CELLS = [(8, 8), (7, 5), (8, 5)]
DUST = (226, 196, 138)
SMOKE = (196, 198, 214)
GOLD = (255, 236, 150)
WHITE = (255, 255, 240)


def shockwave(step):
    """A flat ring about the feet (the frame's lower middle), wider and fainter each step."""
    radius = 4 + 3.5 * step
    alpha = (255, 200, 130)[step]
    cell = {}
    for y in range(SIZE):
        for x in range(SIZE):
            # Squashed to half height: the ring lies on the ground.
            distance = math.hypot(x - 11.5, (y - 17.5) * 2)
            if abs(distance - radius) <= 1.2:
                cell[(x, y)] = DUST + (alpha,)
    return cell


def dismiss(step):
    """A round puff, larger and thinner each step, its rim darker than its middle."""
    radius = 4 + 3 * step
    alpha = (220, 150, 80)[step]
    cell = {}
    for y in range(SIZE):
        for x in range(SIZE):
            distance = math.hypot(x - 11.5, y - 13.5)
            if distance <= radius:
                shade = 1.0 if distance < radius - 1.5 else 0.8
                cell[(x, y)] = tuple(int(c * shade) for c in SMOKE) + (alpha,)
    return cell


def summon_flash(step):
    """A pillar of light standing on the feet with a white core, widest in the middle step."""
    half_width = (2, 4, 1)[step]
    alpha = (200, 255, 150)[step]
    cell = {}
    for y in range(2, SIZE):
        for x in range(SIZE):
            offset = abs(x - 11.5)
            if offset <= half_width + 0.5:
                cell[(x, y)] = (WHITE if offset <= 1 else GOLD) + (alpha,)
    # A star at the pillar's foot.
    for i in range(-4 - step, 5 + step):
        for x, y in ((11 + i, 20), (12 + i, 20)):
            if 0 <= x < SIZE:
                cell[(x, y)] = WHITE + (alpha,)
    return cell


def main():
    sheet = read_png(SHEET)
    entries = []

    def put(names, cells, draw):
        frames = [(1 + 26 * column, 1 + 26 * row, SIZE) for column, row in cells]
        paste_frames(sheet, entries, names, frames, lambda step, size: draw(step))

    put([f"fx_shockwave_{n}" for n in (1, 2, 3)], SHOCKWAVE_CELLS, shockwave)
    put([f"fx_{kind}_{n}" for kind in ("dismiss", "vanish") for n in (0, 1)], DISMISS_CELLS, dismiss)
    put(["fx_summon_flash"], SUMMON_CELLS, summon_flash)
    write_png(SHEET, sheet)
    for entry in sorted(entries, key=lambda e: e["name"]):
        print(json.dumps(entry))


main()
