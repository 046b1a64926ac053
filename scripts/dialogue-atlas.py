#!/usr/bin/env python3
"""Draws the dialogue's sprite sheet, content/Textures/Dialogue/Dialogue.png, and prints the atlas's sprite list.

The sheet holds the Keep's dialogue: its two background pictures, the portraits, the box's plates, the continue
marker, the torch, the chest the actor scene opens and the actors' frames. The actors and the member portrait
are drawn light, since the scene tints them with their members' colours. Run from the project's root.
"""
import json
import math
import sys

from rgba_png import write_png

WIDTH, HEIGHT = 256, 256
pixels = [[(0, 0, 0, 0)] * WIDTH for _ in range(HEIGHT)]
sprites = []


def put(x, y, colour):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        pixels[y][x] = colour if len(colour) == 4 else colour + (255,)


def rect(x, y, w, h, colour):
    for j in range(y, y + h):
        for i in range(x, x + w):
            put(i, j, colour)


def disc(cx, cy, r, colour):
    for j in range(int(cy - r), int(cy + r) + 1):
        for i in range(int(cx - r), int(cx + r) + 1):
            if (i - cx) ** 2 + (j - cy) ** 2 <= r * r:
                put(i, j, colour)


def mix(a, b, t):
    return tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(3))


def outline(x, y, w, h, colour=(28, 24, 30)):
    """Rims every drawn texel of the cell that borders a transparent one."""
    edge = []
    for j in range(y, y + h):
        for i in range(x, x + w):
            if pixels[j][i][3] != 0:
                continue
            for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                a, b = i + di, j + dj
                if x <= a < x + w and y <= b < y + h and pixels[b][a][3] != 0 and pixels[b][a][:3] != colour:
                    edge.append((i, j))
                    break
    for i, j in edge:
        put(i, j, colour)


def sprite(name, x, y, w, h, border=0):
    entry = {"name": name, "x": x, "y": y, "width": w, "height": h}
    if border:
        entry.update({"borderLeft": border, "borderRight": border, "borderTop": border, "borderBottom": border})
    sprites.append(entry)


# The road up to the keep at dusk.
def keep_road(ox, oy):
    w, h = 167, 94
    for j in range(h):
        sky = mix((34, 40, 86), (236, 150, 96), min(1.0, j / 58.0))
        for i in range(w):
            put(ox + i, oy + j, sky)
    disc(ox + 130, oy + 50, 9, (252, 214, 140))
    for i in range(w):
        hill = 56 + int(6 * math.sin(i / 13.0)) + (i % 7 == 0)
        for j in range(hill, h):
            put(ox + i, oy + j, (58, 70, 92))
    stone, dark = (120, 118, 130), (70, 68, 82)
    rect(ox + 60, oy + 26, 48, 32, stone)
    for tx in (52, 100):
        rect(ox + tx, oy + 16, 14, 42, stone)
        for k in range(0, 14, 4):
            rect(ox + tx + k, oy + 13, 2, 3, stone)
        rect(ox + tx + 5, oy + 24, 3, 5, dark)
    for k in range(0, 48, 5):
        rect(ox + 60 + k, oy + 23, 3, 3, stone)
    rect(ox + 78, oy + 40, 12, 18, dark)
    disc(ox + 84, oy + 40, 6, dark)
    for j in range(0, 14):
        shade = mix((40, 44, 40), (34, 38, 36), j / 14.0)
        for i in range(w):
            put(ox + i, oy + 66 + j, shade)
    for j in range(66, h):
        half = 4 + (j - 58) // 2
        centre = 84 + (j - 66) // 3
        rect(ox + centre - half, oy + j, 2 * half, 1, (150, 126, 92))
    for j in range(80, h):
        rect(ox, oy + j, w, 1, mix((44, 60, 40), (30, 42, 30), (j - 80) / 14.0))
    sprite("bg_keep_road", ox, oy, w, h)


# The keep's hall: a stone wall with two banners over a floor of flags.
def keep_hall(ox, oy):
    w, h = 167, 94
    for j in range(h):
        for i in range(w):
            row = j // 6
            seam = j % 6 == 0 or (i + (row % 2) * 7) % 14 == 0
            base = (92, 88, 102) if not seam else (62, 58, 72)
            put(ox + i, oy + j, mix(base, (40, 36, 48), j / 140.0))
    rect(ox + 68, oy + 22, 30, 40, (26, 22, 30))
    disc(ox + 83, oy + 22, 15, (26, 22, 30))
    for bx in (24, 124):
        rect(ox + bx, oy + 8, 20, 34, (150, 36, 42))
        rect(ox + bx, oy + 8, 20, 3, (220, 180, 80))
        for k in range(10):
            put(ox + bx + k, oy + 42 + k // 2, (150, 36, 42))
            put(ox + bx + 19 - k, oy + 42 + k // 2, (150, 36, 42))
        rect(ox + bx + 6, oy + 18, 8, 8, (220, 180, 80))
    for j in range(62, h):
        for i in range(w):
            t = (j - 62) / 32.0
            seam = (j - 62) % 8 == 0 or ((i - 83) * 8 // max(1, j - 50)) % 3 == 0 and (i % 2 == 0)
            put(ox + i, oy + j, mix((86, 74, 64), (56, 46, 40), t) if not seam else (48, 40, 36))
    sprite("bg_keep_hall", ox, oy, w, h)


def portrait_member(ox, oy):
    rect(ox, oy, 40, 40, (214, 218, 226))
    for j in range(40):
        rect(ox, oy + j, 40, 1, mix((236, 238, 244), (188, 192, 204), j / 40.0))
    steel, shade, slit = (250, 250, 252), (176, 180, 192), (36, 34, 44)
    disc(ox + 20, oy + 20, 12, steel)
    rect(ox + 8, oy + 20, 24, 14, steel)
    rect(ox + 8, oy + 30, 24, 4, shade)
    rect(ox + 11, oy + 19, 18, 3, slit)
    rect(ox + 19, oy + 22, 2, 7, slit)
    rect(ox + 18, oy + 4, 4, 5, (200, 60, 60))
    rect(ox + 20, oy + 2, 8, 3, (200, 60, 60))
    rect(ox + 4, oy + 34, 32, 6, shade)
    sprite("portrait_member", ox, oy, 40, 40)


def portrait_keeper(ox, oy):
    for j in range(40):
        rect(ox, oy + j, 40, 1, mix((40, 76, 84), (24, 44, 52), j / 40.0))
    hood, skin, beard = (94, 72, 60), (226, 180, 146), (236, 236, 232)
    disc(ox + 20, oy + 18, 14, hood)
    rect(ox + 6, oy + 18, 28, 22, hood)
    disc(ox + 20, oy + 19, 9, skin)
    rect(ox + 15, oy + 17, 3, 2, (40, 30, 30))
    rect(ox + 23, oy + 17, 3, 2, (40, 30, 30))
    rect(ox + 14, oy + 15, 4, 1, beard)
    rect(ox + 23, oy + 15, 4, 1, beard)
    for j in range(22, 36):
        half = 8 - (j - 22) // 3
        rect(ox + 20 - half, oy + j, 2 * half, 1, beard)
    rect(ox + 18, oy + 23, 5, 1, (150, 90, 80))
    sprite("portrait_keeper", ox, oy, 40, 40)


def plates(ox, oy):
    rect(ox, oy, 4, 4, (255, 255, 255))
    sprite("white", ox, oy, 4, 4)
    bx = ox + 6
    rect(bx, oy, 24, 24, (40, 36, 52))
    rect(bx + 2, oy + 2, 20, 20, (250, 246, 232))
    for c in ((bx, oy), (bx + 23, oy), (bx, oy + 23), (bx + 23, oy + 23)):
        put(c[0], c[1], (0, 0, 0, 0))
    sprite("bubble", bx, oy, 24, 24, 6)
    fx = ox + 32
    rect(fx, oy, 24, 24, (120, 84, 40))
    rect(fx + 1, oy + 1, 22, 22, (222, 178, 86))
    rect(fx + 3, oy + 3, 18, 18, (120, 84, 40))
    rect(fx + 4, oy + 4, 16, 16, (30, 28, 36))
    sprite("frame", fx, oy, 24, 24, 5)


def continue_marks(ox, oy):
    for k, lift in enumerate((0, 1, 2, 1)):
        x = ox + 12 * k
        for j in range(6):
            rect(x + 1 + j, oy + 3 + j + lift, 10 - 2 * j, 1, (60, 52, 80))
        for j in range(4):
            rect(x + 3 + j, oy + 4 + j + lift, 6 - 2 * j, 1, (250, 200, 90))
        sprite("continue_%02d" % k, x, oy, 12, 12)


def torches(ox, oy):
    for k, (height, sway) in enumerate(((5, 0), (8, 1), (10, -1), (7, 0))):
        x = ox + 12 * k
        rect(x + 5, oy + 11, 2, 9, (96, 64, 40))
        rect(x + 3, oy + 10, 6, 2, (70, 70, 80))
        for j in range(height):
            half = max(1, 3 - j // 3)
            cx = x + 6 + (sway if j > height // 2 else 0)
            rect(cx - half, oy + 9 - j, 2 * half, 1, (240, 120, 40))
            if half > 1:
                rect(cx - half + 1, oy + 9 - j, 2 * half - 2, 1, (252, 220, 110))
        sprite("fx_torch_%02d" % k, x, oy, 12, 20)


def chest(x, y, lid, glow, shake):
    wood, band, gold = (130, 80, 44), (70, 66, 76), (236, 196, 84)
    y += shake
    if glow:
        for r, c in ((9, (255, 230, 140, 110)), (6, (255, 240, 170, 200))):
            disc(x + 12, y + 9, r, c)
    rect(x + 2, y + 10, 20, 9, wood)
    rect(x + 2, y + 10, 20, 1, band)
    rect(x + 6, y + 10, 2, 9, band)
    rect(x + 16, y + 10, 2, 9, band)
    if lid == 0:
        rect(x + 2, y + 5, 20, 5, wood)
        rect(x + 2, y + 5, 20, 1, band)
        rect(x + 11, y + 8, 3, 4, gold)
    else:
        height = 6 - 2 * lid
        rect(x + 2, y + 10 - height - 4, 20, 3, wood)
        rect(x + 2, y + 10 - height - 4, 20, 1, band)
        rect(x + 4, y + 10 - height - 1, 16, height + 1, (60, 36, 24))
        if glow:
            rect(x + 7, y + 8, 10, 2, (200, 40, 48))
            rect(x + 9, y + 8, 2, 2, gold)


def props(ox, oy):
    frames = [("prop_shut_00", 0, False, 0), ("prop_shut_01", 0, False, -1), ("prop_open_00", 1, False, 0),
              ("prop_open_01", 2, False, 0), ("prop_open_02", 3, True, 0), ("prop_glow_00", 3, True, 0),
              ("prop_glow_01", 3, False, 0)]
    for k, (name, lid, glow, shake) in enumerate(frames):
        x, y = ox + 24 * (k % 3), oy + 22 * (k // 3)
        chest(x, y + 1, lid, glow or name == "prop_glow_00", shake)
        if name == "prop_glow_01":
            for r, c in ((7, (255, 230, 140, 90)), (4, (255, 240, 170, 170))):
                disc(x + 12, y + 10, r, c)
            chest(x, y + 1, lid, False, 0)
            rect(x + 7, y + 9, 10, 2, (200, 40, 48))
        outline(x, y, 24, 20)
        sprite(name, x, y, 24, 20)


# A small figure in light armour, 16 x 24, feet at the bottom, facing right.
def figure(x, y, step=0, bob=0, item=None, arm=0):
    steel, shade, visor = (246, 246, 250), (184, 188, 200), (40, 38, 50)
    top = y + 3 + bob
    disc(x + 8, top + 3, 3.2, steel)
    rect(x + 8, top + 2, 3, 1, visor)
    rect(x + 5, top + 6, 7, 7, steel)
    rect(x + 5, top + 11, 7, 2, shade)
    legs = {0: ((6, 0), (9, 0)), 1: ((5, 0), (10, 0)), 2: ((7, 0), (8, 0)), 3: ((4, 0), (11, 0))}[step]
    for lx, _ in legs:
        rect(x + lx, top + 13, 2, 20 - 13 - bob, shade)
        rect(x + lx, y + 20, 3, 1, visor)
    if item == "shield":
        rect(x + 10, top + 6, 4, 7, (140, 150, 176))
        rect(x + 11, top + 8, 2, 3, (236, 196, 84))
    elif item == "bow":
        for j in range(10):
            put(x + 12 + (1 if 2 < j < 7 else 0), top + 3 + j, (140, 96, 56))
        rect(x + 12, top + 3, 1, 10, (220, 220, 220))
    elif item == "hammer":
        hx, hy = [(12, 6), (11, 1), (13, 9)][arm]
        rect(x + hx, top + hy, 1, 6, (140, 96, 56))
        rect(x + hx - 1, top + hy - 1, 4, 3, (120, 120, 136))
    elif item == "staff":
        sy = [3, 0][arm]
        rect(x + 12, top + sy, 1, 14, (140, 96, 56))
        disc(x + 12.5, top + sy, 1.6 + arm, (120, 220, 240))
        if arm:
            for px, py in ((10, -3), (15, -2), (14, 2)):
                put(x + px, top + py, (250, 250, 200))


def actors(ox, oy):
    cells = []
    for k in range(4):
        cells.append(("actor_walk_%02d" % k, dict(step=k)))
    for name, item in (("vanguard", "shield"), ("scout", "bow"), ("tinker", "hammer"), ("sage", "staff")):
        for k in range(2):
            cells.append(("actor_%s_idle_%02d" % (name, k), dict(bob=k, item=item)))
    for k in range(3):
        cells.append(("actor_tinker_strike_%02d" % k, dict(item="hammer", arm=[1, 2, 0][k])))
    for k in range(2):
        cells.append(("actor_sage_cast_%02d" % k, dict(item="staff", arm=1 if k else 0)))
    for k, (name, args) in enumerate(cells):
        x, y = ox + 16 * (k % 16), oy + 26 * (k // 16)
        figure(x, y + 1, **args)
        outline(x, y, 16, 24)
        sprite(name, x, y, 16, 24)


keep_road(0, 0)
keep_hall(0, 94)
portrait_member(168, 0)
portrait_keeper(210, 0)
plates(168, 42)
continue_marks(168, 68)
torches(168, 82)
props(168, 104)
actors(0, 190)
write_png(sys.argv[1] if len(sys.argv) > 1 else "content/Textures/Dialogue/Dialogue.png", pixels)
print(json.dumps(sprites))
