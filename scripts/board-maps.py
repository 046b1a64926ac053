#!/usr/bin/env python3
"""Makes the four battle boards board maps and draws their sheet "Board Maps".

Each board prefab of content/Assets/Shared.tessaly ("First Board", "Narrow Pass", "Old Keep", "Shifting
Marsh") gets a Game.BoardMap at its root, its cells under a "Cells" child (where they stood), a background
"Board Widget" under them, scenery in a "Back Layer" and a "Front Layer", and an "Animated Part", a banner
whose opening, intro and idle frames the map plays. The map lists the cells, their coordinates and the
blocked ones as its grid builder would. The Narrow Pass's three gates are routes: raiders dash, crawl or
warp in along their waypoints beyond the far end of the pass. The sheet, content/Textures/Battle/BoardMaps.png,
is drawn here. The objects own the ids 35000 to 35999; running the script again writes the same source.

Usage: scripts/board-maps.py [path to Shared.tessaly]
"""
import json
import pathlib
import random
import struct
import sys
import zlib

from content_lines import join_source, split_source

FIRST_ID, LAST_ID = 35000, 35999
KITE_SPRITE, KITE_ATLAS, KITE_ANIMATION, KITE_PLAIN_SHADER = 45, 43, 971, 3714
SPAWN_POINT, GRID_CELL = 2500, 967
# Scripts, texture and material come before what refers to them: the loader reads a file in id order.
BOARD_MAP_SCRIPT, ROUTE_SCRIPT, WAYPOINT_SCRIPT = 35000, 35001, 35002
TEXTURE, MATERIAL, ATLAS_OBJECT, ATLAS_TRANSFORM, ATLAS = 35003, 35004, 35005, 35006, 35007
SHEET_PATH = "Textures/Battle/BoardMaps.png"
SHEET_SIZE = 128
SCALE = 0.04  # a sprite pixel is 0.04 board units, as the cells' sprites

# The board's root, its size, the look of its ground and its scenery, and the first id of its own objects.
BOARDS = [
    {"resource": "boards/first board", "first": 35010, "ground": "meadow", "back": [("river", 3.5, 6.3, 10, 1.0)],
     "front": [("reeds", -1.2, -0.9, 1.2, 1.2), ("reeds", 8.2, 5.6, 1.2, 1.2)], "banner": (-1.3, 5.2)},
    {"resource": "boards/narrow pass", "first": 35200, "ground": "rock", "back": [("cliff", 4.5, 3.3, 12, 1.2), ("cliff", 4.5, -1.3, 12, 1.2)],
     "front": [("boulder", -1.2, -0.9, 1.2, 1.2)], "banner": (-1.4, 2.2)},
    {"resource": "boards/old keep", "first": 35400, "ground": "flag", "back": [("battlement", 3, 7.3, 8.4, 1.0)],
     "front": [("boulder", 7.3, -1.0, 1.2, 1.2)], "banner": (-1.4, 6.2)},
    {"resource": "boards/shifting marsh", "first": 35600, "ground": "mud", "back": [("water", 3.5, 5.4, 10, 1.2), ("water", 3.5, -1.4, 10, 1.2)],
     "front": [("reeds", -1.2, 4.6, 1.2, 1.2), ("reeds", 8.2, -0.8, 1.2, 1.2)], "banner": (-1.4, 0.2)},
]
# The pass's gates: waypoints beyond its far end (board units) with their modes: 0 a walk, 1 a dash, 2 a warp,
# 3 a crawl. Each gate comes in by another kind of step than a walk.
PASS_ROUTES = {
    "Pass Gate": [((12.0, 1.0), 1), ((10.5, 1.0), 0)],
    "Upper Gate": [((10.5, 2.0), 2)],
    "Lower Gate": [((11.0, 0.0), 3)],
}
# The units' sheet "Unit Frames" names the frames the walks play after the frames it has: a walk, a dash and a
# crawl are the units' walk, a dash's end their idle frames, and the appearance's flash, the dash's dust and the
# warp's flash the arrival's.
UNIT_FRAMES = 3712
FRAME_ALIASES = [(f"unit-{unit}_{alias}_", f"unit-{unit}_{source}_") for unit in ("Grunt", "Brute")
                 for alias, source in (("move", "walk"), ("charge", "walk"), ("crawl", "walk"), ("dash_end", "idle"))]
FLASH_FRAMES, FLASH_SOURCE = [("fx_appear_flash_", 6), ("fx_dust_", 4), ("fx_warp_", 11)], "fx_arrival_alt_"


def alias_unit_frames(objects):
    atlas = objects[UNIT_FRAMES]["fields"]
    alias_prefixes = [a for a, _ in FRAME_ALIASES] + [prefix for prefix, _ in FLASH_FRAMES]
    sprites = [e for e in atlas["spriteList"] if not any(e["name"].startswith(a) for a in alias_prefixes)]
    by_name = {e["name"]: e for e in sprites}
    added = []
    for alias, source in FRAME_ALIASES:
        for e in sprites:
            if e["name"].startswith(source):
                added.append(dict(e, name=alias + e["name"][len(source):]))
    sources = sorted(n for n in by_name if n.startswith(FLASH_SOURCE))
    for prefix, count in FLASH_FRAMES:
        for i in range(count):
            added.append(dict(by_name[sources[i % len(sources)]], name=f"{prefix}{i:02d}"))
    atlas["spriteList"] = sorted(sprites + added, key=lambda e: e["name"])

# The sheet: each sprite's rectangle (x, y from the top, w, h).
SPRITES = {
    "ground_meadow": (0, 0, 16, 16), "ground_rock": (16, 0, 16, 16), "ground_flag": (32, 0, 16, 16),
    "ground_mud": (48, 0, 16, 16), "river": (64, 0, 16, 16), "cliff": (80, 0, 16, 16), "battlement": (96, 0, 16, 16),
    "water": (112, 0, 16, 16), "reeds": (0, 16, 16, 16), "boulder": (16, 16, 16, 16),
}
BANNER_FRAMES = {"open": 2, "intro": 4, "idle": 2}
BANNER_W, BANNER_H = 12, 20


def banner_rect(kind, frame):
    order = ["open", "intro", "idle"]
    index = sum(BANNER_FRAMES[k] for k in order[:order.index(kind)]) + frame
    return (index * (BANNER_W + 2), 40, BANNER_W, BANNER_H)


COLOURS = {
    "ground_meadow": ((70, 118, 52), (58, 100, 44)), "ground_rock": ((122, 112, 98), (104, 95, 84)),
    "ground_flag": ((128, 124, 118), (100, 96, 92)), "ground_mud": ((92, 80, 52), (74, 96, 60)),
    "river": ((60, 110, 170), (90, 140, 200)), "cliff": ((90, 82, 74), (70, 64, 58)),
    "battlement": ((110, 106, 100), (80, 76, 72)), "water": ((52, 96, 110), (72, 120, 128)),
}


def draw_sheet():
    rng = random.Random(208)
    pixels = [[(0, 0, 0, 0)] * SHEET_SIZE for _ in range(SHEET_SIZE)]

    def put(x, y, colour):
        pixels[y][x] = colour + (255,) if len(colour) == 3 else colour

    for name, (x0, y0, w, h) in SPRITES.items():
        if name in COLOURS:
            light, dark = COLOURS[name]
            for y in range(h):
                for x in range(w):
                    base = dark if rng.random() < 0.3 else light
                    if name in ("ground_flag", "battlement") and (x % 8 == 0 or y % 8 == 0):
                        base = dark
                    put(x0 + x, y0 + y, base)
    # Reeds: green stalks on nothing; a boulder: a grey lump.
    x0, y0 = SPRITES["reeds"][:2]
    for stalk in (2, 5, 8, 11, 13):
        top = rng.randint(2, 6)
        for y in range(top, 16):
            put(x0 + stalk, y0 + y, (80, 140, 60) if y > top else (150, 120, 60))
    x0, y0 = SPRITES["boulder"][:2]
    for y in range(16):
        for x in range(16):
            if (x - 7.5) ** 2 / 56 + (y - 9) ** 2 / 40 < 1:
                put(x0 + x, y0 + y, (120, 116, 110) if x + y < 16 else (90, 86, 82))
    # The banner: a pole and a cloth that unfurls in the opening, waves in the intro and hangs at rest.
    for kind, count in BANNER_FRAMES.items():
        for frame in range(count):
            x0, y0, w, h = banner_rect(kind, frame)
            for y in range(h):
                put(x0 + 1, y0 + y, (90, 60, 30))
            length = {"open": 4 + 3 * frame, "intro": 9, "idle": 9}[kind]
            for x in range(2, 2 + length):
                wave = 0 if kind != "intro" else (1 if (x + frame) % 4 < 2 else 0)
                drop = 0 if kind != "idle" else (x - 2) // 3
                for y in range(2 + wave + drop, 8 + wave + drop):
                    put(x0 + x, y0 + y, (190, 40, 40) if y - wave - drop < 6 else (230, 200, 60))
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SHEET_SIZE, SHEET_SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ref(path_id):
    return {"m_FileID": 0, "m_PathID": path_id}


def game_object(object_id, parts, name):
    return {"class": "GameObject", "id": object_id,
            "fields": {"m_Component": [{"component": ref(p)} for p in parts], "m_Name": name, "m_IsActive": True}}


def transform(object_id, owner, father, position=(0, 0), scale=None, children=()):
    fields = {"m_GameObject": ref(owner), "m_LocalPosition": {"x": position[0], "y": position[1], "z": 0},
              "m_Father": ref(father)}
    if scale is not None:
        fields["m_LocalScale"] = {"x": scale, "y": scale, "z": scale}
    if children:
        fields["m_Children"] = [ref(c) for c in children]
    return {"class": "Transform", "id": object_id, "fields": fields}


def behaviour(object_id, owner, script, **fields):
    return {"class": "PravixBehaviour", "id": object_id,
            "fields": {"m_GameObject": ref(owner), "m_Enabled": True, "m_Script": ref(script), **fields}}


def sprite(object_id, owner, name, width, height, depth):
    return behaviour(object_id, owner, KITE_SPRITE, width=width, height=height, depth=depth, atlas=ref(ATLAS),
                     spriteName=name)


def script(object_id, name):
    return {"class": "PravixScript", "id": object_id,
            "fields": {"m_Name": name, "m_ClassName": name, "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}


def sheet_objects():
    names = dict(SPRITES)
    suffixes = []
    for board in BOARDS:
        suffixes.append(board["suffix"])
    for suffix in suffixes:
        for kind, count in BANNER_FRAMES.items():
            for frame in range(count):
                names[f"map-{suffix}-{kind}_{frame:02d}"] = banner_rect(kind, frame)
    sprite_list = [{"name": n, "x": x, "y": y, "width": w, "height": h} for n, (x, y, w, h) in sorted(names.items())]
    return [
        game_object(ATLAS_OBJECT, [ATLAS_TRANSFORM, ATLAS], "Board Maps"),
        {"class": "Transform", "id": ATLAS_TRANSFORM, "fields": {"m_GameObject": ref(ATLAS_OBJECT)}},
        behaviour(ATLAS, ATLAS_OBJECT, KITE_ATLAS, material=ref(MATERIAL), pixelSize=1, spriteList=sprite_list),
        {"class": "Material", "id": MATERIAL, "fields": {
            "m_Name": "Board Maps", "m_Shader": ref(KITE_PLAIN_SHADER), "m_SavedProperties": {"m_TexEnvs": [
                {"first": {"name": "_MainTex"}, "second": {"m_Texture": ref(TEXTURE), "m_Scale": {"x": 1, "y": 1},
                                                           "m_Offset": {"x": 0, "y": 0}}}]}}},
        {"class": "Texture2D", "id": TEXTURE, "source": SHEET_PATH, "fields": {
            "m_Name": "Board Maps", "m_TextureFormat": 4, "m_MipCount": 1,
            "m_TextureSettings": {"m_FilterMode": 0, "m_Aniso": 1, "m_MipBias": 0, "m_WrapMode": 1}}},
        script(BOARD_MAP_SCRIPT, "BoardMap"), script(ROUTE_SCRIPT, "Route"), script(WAYPOINT_SCRIPT, "RouteWaypoint"),
    ]


def component_of(objects, game_object_id, kind):
    for part in objects[game_object_id]["fields"]["m_Component"]:
        target = objects[part["component"]["m_PathID"]]
        if target["class"] == kind:
            return target
    return None


def rehome_root(objects, board):
    """Gives the board a root of its own ids: a game object loads its behaviours' scripts before the file
    reaches ids past its own, so the map's behaviour needs a root read after its script."""
    old_root = objects[board["root"]]
    if FIRST_ID <= board["root"] <= LAST_ID:
        return [], []
    old_transform = component_of(objects, board["root"], "Transform")
    root_id, transform_id = board["first"] + 188, board["first"] + 189
    parts = [p for p in old_root["fields"]["m_Component"] if p["component"]["m_PathID"] != old_transform["id"]]
    root = game_object(root_id, [transform_id] + [p["component"]["m_PathID"] for p in parts], old_root["fields"]["m_Name"])
    fields = dict(old_transform["fields"], m_GameObject=ref(root_id))
    new_transform = {"class": "Transform", "id": transform_id, "fields": fields}
    for p in parts:
        objects[p["component"]["m_PathID"]]["fields"]["m_GameObject"] = ref(root_id)
    for child in fields.get("m_Children", []):
        objects[child["m_PathID"]]["fields"]["m_Father"] = ref(transform_id)
    del objects[board["root"]], objects[old_transform["id"]]
    objects[root_id], objects[transform_id] = root, new_transform
    board["root"] = root_id
    return [root_id, transform_id], [board["resource"]]


def map_board(objects, board):
    """The board's new objects; the board's own objects are changed in place."""
    root = objects[board["root"]]
    root_transform = component_of(objects, board["root"], "Transform")
    layout = next(objects[p["component"]["m_PathID"]] for p in root["fields"]["m_Component"]
                  if objects[p["component"]["m_PathID"]]["fields"].get("m_Script", {}).get("m_PathID") == 966)
    width, height = layout["fields"]["width"], layout["fields"]["height"]
    cells = [objects[c["m_PathID"]] for c in layout["fields"]["cells"]]
    cell_transforms = [component_of(objects, c["fields"]["m_GameObject"]["m_PathID"], "Transform")["id"] for c in cells]
    first = board["first"]
    ids = iter(range(first + 10, first + 188))
    new = []
    cells_go, cells_tr, bg_go, bg_tr, bg_sprite, back_go, back_tr, front_go, front_tr = range(first, first + 9)
    banner_go, banner_tr, banner_sprite, banner_anim = next(ids), next(ids), next(ids), next(ids)

    def scenery(layer, parts, depth):
        children = []
        for name, x, y, w, h in parts:
            go, tr, sp = next(ids), next(ids), next(ids)
            # The layers move under the battle root at the start, whose scale is the sprites' own: their parts
            # stand in sprite pixels.
            new.extend([game_object(go, [tr, sp], name), transform(tr, go, layer, (x / SCALE, y / SCALE)),
                        sprite(sp, go, name, round(w / SCALE), round(h / SCALE), depth)])
            children.append(tr)
        return children

    back_children = scenery(back_tr, board["back"], -3)
    front_children = scenery(front_tr, board["front"], 40)
    centre = ((width - 1) / 2, (height - 1) / 2)
    new.extend([
        game_object(cells_go, [cells_tr], "Cells"),
        transform(cells_tr, cells_go, root_transform["id"], children=cell_transforms),
        game_object(bg_go, [bg_tr, bg_sprite], "Board Widget"),
        transform(bg_tr, bg_go, root_transform["id"], centre, SCALE),
        sprite(bg_sprite, bg_go, "ground_" + board["ground"], round((width + 0.6) / SCALE),
               round((height + 0.6) / SCALE), -2),
        game_object(back_go, [back_tr], "Back Layer"),
        transform(back_tr, back_go, root_transform["id"], children=back_children),
        game_object(front_go, [front_tr], "Front Layer"),
        transform(front_tr, front_go, root_transform["id"], children=front_children),
        game_object(banner_go, [banner_tr, banner_sprite, banner_anim], "Animated Part"),
        transform(banner_tr, banner_go, root_transform["id"], board["banner"], SCALE),
        sprite(banner_sprite, banner_go, f"map-{board['suffix']}-idle_00", BANNER_W * 2, BANNER_H * 2, 40),
        behaviour(banner_anim, banner_go, KITE_ANIMATION, framesPerSecond=6, namePrefix=f"map-{board['suffix']}-idle_",
                  loop=True),
    ])
    route_components = []
    if board["resource"] == "boards/narrow pass":
        for child in root_transform["fields"]["m_Children"]:
            if FIRST_ID <= child["m_PathID"] <= LAST_ID:
                continue
            gate_go = objects[child["m_PathID"]]["fields"]["m_GameObject"]["m_PathID"]
            name = objects[gate_go]["fields"]["m_Name"]
            if name not in PASS_ROUTES:
                continue
            gate_tr = objects[child["m_PathID"]]
            if gate_go < FIRST_ID:
                # As the board's root: the gate's route needs a game object read after its script.
                old_gate = objects.pop(gate_go)
                gate_go = first + 180 + len(route_components)
                parts = [p["component"]["m_PathID"] for p in old_gate["fields"]["m_Component"]]
                objects[gate_go] = game_object(gate_go, parts, name)
                for part in parts:
                    objects[part]["fields"]["m_GameObject"] = ref(gate_go)
            spawn = component_of(objects, gate_go, "PravixBehaviour")
            start = spawn["fields"]["gridPosition"]
            route = next(ids)
            waypoints = []
            for (x, y), mode in PASS_ROUTES[name]:
                go, tr, wp = next(ids), next(ids), next(ids)
                # Waypoints stand in the gate's space, which is the board's moved to the gate.
                new.extend([game_object(go, [tr, wp], "Waypoint"),
                            transform(tr, go, gate_tr["id"], (x - start["x"], y - start["y"])),
                            behaviour(wp, go, WAYPOINT_SCRIPT, mode=mode)])
                waypoints.append(tr)
            new.append(behaviour(route, gate_go, ROUTE_SCRIPT, start=start))
            route_components.append(route)
            parts = [p for p in objects[gate_go]["fields"]["m_Component"] if not FIRST_ID <= p["component"]["m_PathID"] <= LAST_ID]
            objects[gate_go]["fields"]["m_Component"] = parts + [{"component": ref(route)}]
            gate_tr["fields"]["m_Children"] = [ref(w) for w in waypoints]
            # The raider is made where its route begins.
            spawn["fields"]["standPoints"] = [ref(waypoints[0])]

    blocked = [c["fields"]["point"] for c in cells if c["fields"].get("kind", 1) == 0]
    # After every object it refers to: the loader resolves a reference to a later behaviour only once read.
    map_id = next(ids)
    new.append(behaviour(map_id, board["root"], BOARD_MAP_SCRIPT, background=ref(bg_sprite), animatedPart=ref(banner_go),
                         animSprite=ref(banner_sprite), animPlayer=ref(banner_anim), cellContainer=ref(cells_tr),
                         blockedCells=blocked, cellCoords=layout["fields"]["positions"],
                         cells=layout["fields"]["cells"], routes=[ref(r) for r in route_components],
                         columns=width, rows=height))

    root["fields"]["m_Component"] = [ref_part for ref_part in root["fields"]["m_Component"][:1]] + [
        p for p in root["fields"]["m_Component"][1:] if not FIRST_ID <= p["component"]["m_PathID"] <= LAST_ID] + [
        {"component": ref(map_id)}]
    kept = [c for c in root_transform["fields"]["m_Children"]
            if c["m_PathID"] not in cell_transforms and not FIRST_ID <= c["m_PathID"] <= LAST_ID]
    root_transform["fields"]["m_Children"] = [ref(bg_tr), ref(back_tr), ref(cells_tr)] + kept + [ref(front_tr),
                                                                                                  ref(banner_tr)]
    for t in cell_transforms:
        objects[t]["fields"]["m_Father"] = ref(cells_tr)
    return new


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content/Assets/Shared.tessaly")
    text = path.read_text()
    source = json.loads(text)
    # The boards' roots are this script's own once it has run; everything else of its range is made again.
    kept_roots = set()
    for o in source["objects"]:
        if o["class"] == "GameObject" and FIRST_ID <= o["id"] <= LAST_ID and any(
                FIRST_ID > p["component"]["m_PathID"] for p in o["fields"]["m_Component"]):
            kept_roots.add(o["id"])
            kept_roots.add(o["fields"]["m_Component"][0]["component"]["m_PathID"])
    objects = {o["id"]: o for o in source["objects"] if not FIRST_ID <= o["id"] <= LAST_ID or o["id"] in kept_roots}
    before = {i: json.dumps(o) for i, o in objects.items()}
    bundle_path = path.parent.parent / "bundle.json"
    bundle = bundle_path.read_text()
    container = json.loads(bundle)["managers"]["ResourceManager"]["m_Container"]
    for board in BOARDS:
        board["root"] = next(e["second"]["m_PathID"] for e in container if e["first"] == board["resource"])
        board["suffix"] = objects[board["root"]]["fields"]["m_Name"][4:]
        old_root = board["root"]
        rehomed, _ = rehome_root(objects, board)
        if rehomed:
            bundle = bundle.replace(f'{{"first": "{board["resource"]}", "second": {{"m_FileID": 1, "m_PathID": {old_root}}}}}',
                                    f'{{"first": "{board["resource"]}", "second": {{"m_FileID": 1, "m_PathID": {board["root"]}}}}}')
    bundle_path.write_text(bundle)
    alias_unit_frames(objects)
    new = sheet_objects()
    for board in BOARDS:
        new.extend(map_board(objects, board))

    # The source keeps its lines: an object this changes is written again on its own line, the others stay
    # as they are, and the new ones go where their ids fall.
    head, blocks, tail = split_source(text)
    written = []
    for object_id, block in blocks:
        if FIRST_ID <= object_id <= LAST_ID or object_id not in objects:
            continue
        if object_id == UNIT_FRAMES:
            # The sheet keeps one sprite a line.
            sprites = objects[object_id]["fields"]["spriteList"]
            block = [block[0]] + ["    " + json.dumps(e) + "," for e in sprites]
            block[-1] = block[-1][:-1] + "]}},"
        elif json.dumps(objects[object_id]) != before[object_id]:
            block = ["  " + json.dumps(objects[object_id]) + ","]
        written.append((object_id, block))
    ours = [o for i, o in objects.items() if FIRST_ID <= i <= LAST_ID] + new
    for o in ours:
        written.append((o["id"], ["  " + json.dumps(o) + ","]))
    written.sort(key=lambda entry: entry[0])
    path.write_text(join_source(head, written, tail))
    (path.parent.parent / SHEET_PATH).write_bytes(draw_sheet())


if __name__ == "__main__":
    main()
