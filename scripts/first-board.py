#!/usr/bin/env python3
"""Writes the first battle's board, "Boards/First Board", into content/Assets/Shared.tessaly.

The board is 8 x 6 cells, each a Game.GridCell with its marker sprite and a tile sprite of the sheet
"Battle Sprites", in a checker of light and dark grass. The five member posts stand in a wedge at the lower
left, the raiders' three gates at the upper right, and the crate in the lower right corner. The board's
objects own the ids 5000 to 5399; running the script again replaces them in place, so the committed source
stays what the content tool reads. scripts/board-maps.py then makes the board a board map, under a root of its
own ids: run it again after this one, from a source whose board root is this script's.

Usage: scripts/first-board.py [path to Shared.tessaly]
"""
import json
import pathlib
import re
import sys

WIDTH, HEIGHT = 8, 6
FIRST_ID, LAST_ID = 5000, 5399
SHEET = 3712
# Script ids of the shared assets.
KITE_PANEL, KITE_SPRITE, KITE_LABEL = 41, 45, 47
BOARD_LAYOUT, GRID_CELL, UNIT_STATS = 966, 967, 969
COUNTDOWN_MARKER, BREAKABLE_TARGET, SPAWN_POINT, EMPTY_COUNTER_SOUND = 1204, 1205, 2500, 3700
PICK_TARGET = 131

GATES = [("North Gate", 5, 5), ("East Gate", 7, 3), ("Far Gate", 7, 5)]
POSTS = [
    ("Vanguard Post", 2, 2),
    ("Scout Post", 3, 1),
    ("Sage Post", 0, 1),
    ("Warden Post", 1, 3),
    ("Tinker Post", 1, 0),
]
CRATE = (7, 0)

BOARD, BOARD_TRANSFORM, LAYOUT, PANEL = 5000, 5001, 5002, 5003
CELLS = 5010  # five ids a cell
GATE_IDS = 5250  # three ids a gate
POST_IDS = 5260  # three ids a post
CRATE_IDS = 5280
PICKS = 5300  # two ids a cell: its collider and its pick target


def ref(path_id):
    return {"m_FileID": 0, "m_PathID": path_id}


def components(*ids):
    return [{"component": ref(i)} for i in ids]


def point(x, y):
    return {"x": x, "y": y}


def position(x, y):
    return {"x": x, "y": y, "z": 0}


def obj(kind, object_id, fields):
    return {"class": kind, "id": object_id, "fields": fields}


def behaviour(object_id, owner, script, **fields):
    return obj("PravixBehaviour", object_id,
               {"m_GameObject": ref(owner), "m_Enabled": True, "m_Script": ref(script), **fields})


def game_object(object_id, parts, name):
    return obj("GameObject", object_id, {"m_Component": components(*parts), "m_Name": name, "m_IsActive": True})


def spawn_point(base, name, x, y):
    go, transform, spawn = base, base + 1, base + 2
    return [
        game_object(go, [transform, spawn], name),
        obj("Transform", transform, {"m_GameObject": ref(go), "m_LocalPosition": position(x, y),
                                     "m_Father": ref(BOARD_TRANSFORM)}),
        behaviour(spawn, go, SPAWN_POINT, gridPosition=point(x, y), standPoints=[ref(transform)], flags=[0]),
    ]


def cell(index, x, y):
    go = CELLS + 5 * index
    transform, grid_cell, marker, tile = go + 1, go + 2, go + 3, go + 4
    collider, pick = PICKS + 2 * index, PICKS + 2 * index + 1
    tile_name = "tile_light" if (x + y) % 2 == 0 else "tile_dark"
    return [
        game_object(go, [transform, grid_cell, marker, tile, collider, pick], f"Cell {x} {y}"),
        obj("Transform", transform, {"m_LocalScale": {"x": 0.04, "y": 0.04, "z": 0.04}, "m_GameObject": ref(go),
                                     "m_LocalPosition": position(x, y), "m_Father": ref(BOARD_TRANSFORM)}),
        behaviour(grid_cell, go, GRID_CELL, point=point(x, y), kind=1),
        behaviour(marker, go, KITE_SPRITE, width=24, height=24),
        behaviour(tile, go, KITE_SPRITE, width=24, height=24, depth=0, atlas=ref(SHEET), spriteName=tile_name),
        # A tap on the cell: the collider spans the cell at the cell's scale; the cell switches it on in play.
        obj("BoxCollider", collider, {"m_GameObject": ref(go), "m_Enabled": False,
                                      "m_Size": {"x": 25, "y": 25, "z": 25}}),
        behaviour(pick, go, PICK_TARGET, useSelf=True, messageName="OnPicked", fireOnClick=True),
    ]


def crate():
    go, transform, sprite, stats, target, countdown, sound = range(CRATE_IDS, CRATE_IDS + 7)
    count, count_transform, count_label, pulse, pulse_transform = range(CRATE_IDS + 7, CRATE_IDS + 12)
    x, y = CRATE
    return [
        game_object(go, [transform, sprite, stats, target, countdown, sound], "Crate"),
        obj("Transform", transform, {"m_GameObject": ref(go), "m_LocalPosition": position(x, y),
                                     "m_Father": ref(BOARD_TRANSFORM),
                                     "m_Children": [ref(count_transform), ref(pulse_transform)]}),
        behaviour(sprite, go, KITE_SPRITE, spriteName="crate_01"),
        behaviour(stats, go, UNIT_STATS, maxHealth=1, health=1),
        behaviour(target, go, BREAKABLE_TARGET, sprite=ref(sprite), gridPosition=point(x, y)),
        behaviour(countdown, go, COUNTDOWN_MARKER, targetRound=2),
        behaviour(sound, go, EMPTY_COUNTER_SOUND),
        game_object(count, [count_transform, count_label], "Count"),
        obj("Transform", count_transform, {"m_GameObject": ref(count), "m_Father": ref(transform)}),
        behaviour(count_label, count, KITE_LABEL),
        game_object(pulse, [pulse_transform], "Pulse"),
        obj("Transform", pulse_transform, {"m_GameObject": ref(pulse), "m_Father": ref(transform)}),
    ]


def board_objects():
    cells = [(x, y) for y in range(HEIGHT) for x in range(WIDTH)]
    cell_objects = [o for i, (x, y) in enumerate(cells) for o in cell(i, x, y)]
    gate_objects = [o for i, (name, x, y) in enumerate(GATES) for o in spawn_point(GATE_IDS + 3 * i, name, x, y)]
    post_objects = [o for i, (name, x, y) in enumerate(POSTS) for o in spawn_point(POST_IDS + 3 * i, name, x, y)]
    spawns = [GATE_IDS + 3 * i + 2 for i in range(len(GATES))] + [POST_IDS + 3 * i + 2 for i in range(len(POSTS))]
    children = ([GATE_IDS + 3 * i + 1 for i in range(len(GATES))] + [CELLS + 5 * i + 1 for i in range(len(cells))]
                + [CRATE_IDS + 1] + [POST_IDS + 3 * i + 1 for i in range(len(POSTS))])
    head = [
        game_object(BOARD, [BOARD_TRANSFORM, LAYOUT, PANEL], "First Board"),
        obj("Transform", BOARD_TRANSFORM, {"m_GameObject": ref(BOARD), "m_Children": [ref(c) for c in children]}),
        behaviour(LAYOUT, BOARD, BOARD_LAYOUT, positions=[point(x, y) for x, y in cells],
                  cells=[ref(CELLS + 5 * i + 2) for i in range(len(cells))], width=WIDTH, height=HEIGHT,
                  spawnPoints=[ref(s) for s in spawns]),
        behaviour(PANEL, BOARD, KITE_PANEL, depth=0),
    ]
    # The content tool writes objects in id order; the source keeps that order too.
    return sorted(head + gate_objects + cell_objects + crate() + post_objects, key=lambda o: o["id"])


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content/Assets/Shared.tessaly")
    lines = path.read_text().split("\n")
    id_of = re.compile(r'^  \{"class": "[A-Za-z0-9]+", "id": (\d+),')

    def ours(line):
        match = id_of.match(line)
        return match is not None and FIRST_ID <= int(match.group(1)) <= LAST_ID

    kept = [line for line in lines if not ours(line)]
    close = len(kept) - 1 - kept[::-1].index("]")
    # The board's objects go where their ids fall among the others, before the first one past its range.
    later = next((i for i, line in enumerate(kept[:close]) if id_of.match(line) and int(id_of.match(line).group(1)) > LAST_ID), close)
    body, rest = kept[:later], kept[later:close]
    if not body[-1].endswith(","):
        body[-1] += ","
    written = ["  " + json.dumps(o) + "," for o in board_objects()]
    if not rest:
        written[-1] = written[-1][:-1]
    path.write_text("\n".join(body + written + rest + kept[close:]))


if __name__ == "__main__":
    main()
