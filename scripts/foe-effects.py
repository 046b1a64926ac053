#!/usr/bin/env python3
"""Draws the effects the foes' strikes, blasts, hooks and quakes spawn by name into free space of the units' sheet,
content/Textures/Battle/BattleSprites.png, and prints the sprite entries the atlas "Battle Sprites" names them by.

- "fx_engulf_": a violet maw that rises from the ground and closes over the struck unit, three 24 x 24 frames.
- "fx_cleave_impact_": a pale crescent where the cleave lands, two 24 x 24 frames.
- "fx_blast_" and "fx_area_blast_": a fireball that swells, and a flat ring of fire that runs out, two frames each.
- "fx_volley_": three arrows that fall onto the cell and raise dust, two frames.
- "fx_crush_": a burst of rays and dust where a heavy blow lands, two frames.
- "fx_hook_" and "fx_drag_hook_": a steel hook on its chain that bites and pulls, two frames the two share.
- "fx_quake_effect_<1..3>_" and "fx_crack_<1..3>_": dust that rises from the shaken ground, and the ground's
  cracks spreading, two frames each that the three of a kind share.
- "fx_brief_mend_glow_" and "fx_scatter_cast_": a small green glow and a ring of violet sparks, two 14 x 14
  frames each.
- "fx_heavy_hurt_": the sheet's hurt star ("fx_hurt_"), named again; no pixels of its own.
- "fx_death_blast_": a burst that a falling powder crate throws, thirteen frames named again from the fireball's
  and the ring of fire's four: the fireball swelling, then the ring running out; no pixels of its own.

The frames take the sheet's free space with a texel of clear space round each, so that no frame samples its
neighbour: five cells of the 26-texel grid, a column of 20 x 20 frames down the right edge, a row of them along
the bottom and a row of 14 x 14 frames over the fallen knights. Only the drawn frames are written: the rest of
the sheet is kept as it is. Run from the project's root.
"""
import json
import math

from rgba_png import read_png, write_png
from sprite_frames import paste_frames

SHEET = "content/Textures/Battle/BattleSprites.png"
# Free space of the sheet: (left, top, size).
GRID = [(1 + 26 * column, 1 + 26 * row, 24) for column, row in [(4, 5), (5, 5), (6, 5), (8, 0), (5, 1)]]
RIGHT = [(235, 1 + 22 * k, 20) for k in (0, 1, 2, 5, 6, 7, 8, 9)]
BOTTOM = [(62 + 22 * k, 236, 20) for k in range(8)]
SMALL = [(131 + 16 * k, 53, 14) for k in range(4)]
HURT = [(209, 157), (1, 183)]
# The death blast's frames, each one of the fireball's two and the ring of fire's two (RIGHT[0:4]) in turn.
DEATH_BLAST = [0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3]
VIOLET = (96, 40, 120)
VIOLET_RIM = (46, 16, 60)
BONE = (236, 226, 204)
WHITE = (255, 255, 240)
GOLD = (255, 226, 120)
FIRE = (255, 146, 40)
EMBER = (170, 40, 20)
STEEL = (184, 190, 204)
IRON = (60, 62, 74)
DUST = (176, 140, 96)
EARTH = (52, 36, 26)
GREEN = (120, 230, 130)


def engulf(step, size):
    """A dome over the feet, taller each step, teeth along its edge until it closes."""
    height = (9, 16, 23)[step]
    cell = {}
    for y in range(size):
        for x in range(size):
            dx = (x - 11.5) / 11.5
            dy = (size - 1 - y) / height
            distance = math.hypot(dx, dy)
            if distance <= 1:
                rim = distance > 0.82
                cell[(x, y)] = (VIOLET_RIM if rim else VIOLET) + ((255 if step == 2 else 230),)
    if step < 2:
        top = size - 1 - height
        for x in range(3, 21, 4):
            for k in range(3):
                cell[(x + (k == 1), top + 2 + k)] = BONE + (255,)
    return cell


def cleave_impact(step, size):
    """A crescent about a point low on the left, its white edge outside a gold one; thinner as it fades."""
    width = (3.2, 1.6)[step]
    alpha = (255, 170)[step]
    cell = {}
    for y in range(size):
        for x in range(size):
            distance = math.hypot(x - 4, y - 20)
            angle = math.atan2(20 - y, x - 4)
            if 15 - width <= distance <= 15 + width and 0.1 <= angle <= 1.5:
                cell[(x, y)] = (WHITE if distance >= 15 else GOLD) + (alpha,)
    return cell


def blast(step, size):
    """A round burst: a gold core in orange fire inside an ember rim, larger and thinner the second step."""
    radius = (5.5, 9)[step]
    alpha = (255, 190)[step]
    cell = {}
    for y in range(size):
        for x in range(size):
            distance = math.hypot(x - 9.5, y - 10.5)
            if distance <= radius:
                colour = GOLD if distance < radius * 0.45 else FIRE if distance < radius - 1.2 else EMBER
                cell[(x, y)] = colour + (alpha,)
    return cell


def area_blast(step, size):
    """A ring of fire lying on the ground, wider the second step, a faint glow inside it."""
    radius = (5, 9)[step]
    cell = {}
    for y in range(size):
        for x in range(size):
            distance = math.hypot(x - 9.5, (y - 13.5) * 1.8)
            if abs(distance - radius) <= 1.4:
                cell[(x, y)] = (FIRE if distance < radius else EMBER) + (255,)
            elif distance < radius:
                cell[(x, y)] = GOLD + (90,)
    return cell


def volley(step, size):
    """Three arrows falling, high and then at the ground where a puff of dust rises."""
    top = (1, 9)[step]
    cell = {}
    for column, lag in ((4, 2), (10, 0), (15, 3)):
        tip = top + 7 - lag
        for y in range(tip - 6, tip + 1):
            if 0 <= y < size:
                cell[(column, y)] = STEEL + (255,)
        for dx in (-1, 1):
            if 0 <= tip - 1 < size:
                cell[(column + dx, tip - 1)] = IRON + (255,)
        for dx in (-1, 1):
            if 0 <= tip - 6 < size:
                cell[(column + dx, tip - 6)] = BONE + (255,)
    if step == 1:
        for y in range(16, size):
            for x in range(size):
                if math.hypot(x - 9.5, (y - 18) * 2) <= 8:
                    cell.setdefault((x, y), DUST + (150,))
    return cell


def crush(step, size):
    """Eight rays out of the point of the blow above a flat cloud of dust, longer the second step."""
    length = (5, 8)[step]
    alpha = (255, 180)[step]
    cell = {}
    cx, cy = 9.5, 12
    for k in range(8):
        angle = k * math.pi / 4 + math.pi / 8
        for r in range(2, length + 1):
            x, y = round(cx + r * math.cos(angle)), round(cy + r * math.sin(angle))
            if 0 <= x < size and 0 <= y < size:
                cell[(x, y)] = WHITE + (alpha,)
    for y in range(15, size):
        for x in range(size):
            if math.hypot(x - 9.5, (y - 18) * 2.2) <= 5 + 3 * step:
                cell.setdefault((x, y), DUST + (200,))
    return cell


def hook(step, size):
    """A chain down from the top ending in a barbed hook; the second step the hook pulled up, its chain short."""
    bottom = (12, 7)[step]
    cell = {}
    for y in range(bottom + 1):
        cell[(10, y)] = (IRON if y % 3 == 0 else STEEL) + (255,)
    # The bend: the lower half of a circle from the chain's end round to the point on the left.
    for k in range(0, 181, 10):
        angle = math.radians(k)
        x, y = round(7 + 3 * math.cos(angle)), round(bottom + 3 * math.sin(angle))
        cell[(x, y)] = STEEL + (255,)
        cell[(x, y + 1)] = IRON + (255,)
    cell[(4, bottom - 1)] = STEEL + (255,)
    cell[(5, bottom - 2)] = STEEL + (255,)
    return cell


def quake_effect(step, size):
    """Dust rising from the shaken ground in three puffs, taller and fainter the second step."""
    alpha = (220, 140)[step]
    rise = (4, 8)[step]
    cell = {}
    for cx in (4, 10, 16):
        for y in range(size):
            for x in range(size):
                if math.hypot((x - cx) * 1.3, (y - (size - 3 - rise / 2)) / (rise / 4 + 1)) <= 3.2:
                    cell[(x, y)] = DUST + (alpha,)
    return cell


def crack(step, size):
    """Cracks in the ground, a zig-zag from the middle, longer with branches the second step."""
    reach = (5, 9)[step]
    cell = {}
    for direction in (-1, 1):
        y = 15
        for r in range(reach + 1):
            x = 10 + direction * r
            y = 15 + ((r // 2) % 2) * direction
            if 0 <= x < size:
                cell[(x, y)] = EARTH + (255,)
        if step == 1:
            for r in range(3):
                x = 10 + direction * (4 + r)
                if 0 <= x < size:
                    cell[(x, 13 - r)] = EARTH + (255,)
    return cell


def brief_mend_glow(step, size):
    """A soft green disc with a white core, larger and fainter the second step."""
    radius = (4, 6)[step]
    alpha = (200, 120)[step]
    cell = {}
    for y in range(size):
        for x in range(size):
            distance = math.hypot(x - 6.5, y - 6.5)
            if distance <= radius:
                cell[(x, y)] = (WHITE if distance <= 1.5 else GREEN) + (alpha,)
    return cell


def scatter_cast(step, size):
    """Six sparks round the middle, farther out the second step."""
    radius = (3, 5.5)[step]
    cell = {}
    for k in range(6):
        angle = k * math.pi / 3 + step * math.pi / 6
        x, y = round(6.5 + radius * math.cos(angle)), round(6.5 + radius * math.sin(angle))
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            if 0 <= x + dx < size and 0 <= y + dy < size:
                cell[(x + dx, y + dy)] = ((220, 150, 255) if (dx, dy) == (0, 0) else VIOLET) + (255,)
    return cell


def main():
    sheet = read_png(SHEET)
    entries = []

    def put(names, frames, draw):
        paste_frames(sheet, entries, names, frames, draw)

    put(["fx_engulf"], GRID[0:3], engulf)
    put(["fx_cleave_impact"], GRID[3:5], cleave_impact)
    put(["fx_blast"], RIGHT[0:2], blast)
    put(["fx_area_blast"], RIGHT[2:4], area_blast)
    put(["fx_volley"], RIGHT[4:6], volley)
    put(["fx_crush"], RIGHT[6:8], crush)
    put(["fx_hook", "fx_drag_hook"], BOTTOM[0:2], hook)
    put([f"fx_quake_effect_{n}" for n in (1, 2, 3)], BOTTOM[2:4], quake_effect)
    put([f"fx_crack_{n}" for n in (1, 2, 3)], BOTTOM[4:6], crack)
    put(["fx_brief_mend_glow"], SMALL[0:2], brief_mend_glow)
    put(["fx_scatter_cast"], SMALL[2:4], scatter_cast)
    for step, (left, top) in enumerate(HURT):
        entries.append({"name": f"fx_heavy_hurt_{step:02d}", "x": left, "y": top, "width": 24, "height": 24})
    for step, frame in enumerate(DEATH_BLAST):
        left, top, size = (RIGHT[0:4])[frame]
        entries.append({"name": f"fx_death_blast_{step:02d}", "x": left, "y": top, "width": size, "height": size})
    write_png(SHEET, sheet)
    for entry in sorted(entries, key=lambda e: e["name"]):
        print(json.dumps(entry))


main()
