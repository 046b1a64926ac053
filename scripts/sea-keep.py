#!/usr/bin/env python3
"""Makes the board "Sea Keep": the causeway to the raiders' keep, 9 x 4, the campaign's fifth battle.

The board is made in the Shifting Marsh's form (its cells, posts and gates, a layout, a board map, a
background, scenery and a banner), reshaped: nine columns by four rows, every cell firm but the two
breakwater stones at 4, 0 and 4, 3 that narrow the causeway's middle. The party's posts stand at the near
end, the raiders' gates (Sea Gate, North Stair, South Stair) at the far end, and "Keep Door" in the far
corner, the way the raiders leave by, a board point with its own script. Its name shares the Old Keep's from the fifth character on ("Keep"), so
that the board map plays the Keep's banner frames. Two more board points are the keep's banners over its gates,
which the third wave's script plays: "Alarm Banner" over the Sea Gate unfurls, "Tide Banner" over the North
Stair flies in the wind. One more board point, "Keep Steps" two cells short of the door, is where the closing
part's script forms the party up. The objects own the ids 88500 to 88899, the banners 90200 to 90299 and the steps
95010 to 95019 of content/Assets/Shared.tessaly; running the script again writes the same source.

Usage: scripts/sea-keep.py [path to Shared.tessaly]
"""
import copy
import pathlib
import re
import sys

from content_lines import load_with_resource, replace_id_range

FIRST_ID, LAST_ID = 88500, 88899
BANNERS_FIRST_ID, BANNERS_LAST_ID = 90200, 90299
STEPS_FIRST_ID, STEPS_LAST_ID = 95010, 95019
MARSH_RESOURCE, RESOURCE, NAME = "boards/shifting marsh", "boards/sea keep", "Sea Keep"
WIDTH, HEIGHT = 9, 4
STONES = [(4, 0), (4, 3)]
# Post and gate names with their cells: the party's at the near end, the raiders' at the far end.
POSTS = [("Sea Gate", 8, 2), ("North Stair", 8, 3), ("South Stair", 8, 0), ("Vanguard Post", 2, 2),
         ("Scout Post", 1, 3), ("Sage Post", 0, 2), ("Warden Post", 1, 1), ("Tinker Post", 0, 1),
         ("Keep Door", 8, 1)]
SCALE = 0.04
BOARD_LAYOUT, BOARD_MAP, GRID_CELL, KITE_SPRITE, SPAWN_POINT = 966, 35000, 967, 45, 2500
# The door is a board point too, the way out that the scene scripts send units through; its script is the
# first id of the range, read before the objects that use it.
DOOR, BOARD_OBJECT_SCRIPT = "Keep Door", FIRST_ID
# The point the party forms up at once the keep is taken: a row from two cells left of it, its leader at the door.
STEPS = ("Keep Steps", 5, 1)
# Scenery: the sea on both sides of the causeway and a boulder at each end (board units).
SCENERY = [("back", "water", 4.0, 4.3, 11, 1.2), ("back", "water", 4.0, -1.3, 11, 1.2),
           ("front", "boulder", -1.2, -0.9, 1.2, 1.2), ("front", "boulder", 9.2, 3.7, 1.2, 1.2)]
BANNER = (-1.4, 3.2)
# The keep's banners over its gates: name, cell, where the pole stands (board units), the frame shown until the
# script plays it and the frames it plays once, on the Board Maps sheet's Keep banner.
GATE_BANNERS = [
    ("Alarm Banner", (8, 2), (8.6, 2.35), "map-Keep-open_00",
     ["map-Keep-open_00", "map-Keep-open_01", "map-Keep-intro_00", "map-Keep-intro_01", "map-Keep-intro_02",
      "map-Keep-intro_03", "map-Keep-idle_00"]),
    ("Tide Banner", (8, 3), (8.6, 3.55), "map-Keep-idle_00",
     ["map-Keep-intro_00", "map-Keep-intro_01", "map-Keep-intro_02", "map-Keep-intro_03", "map-Keep-intro_00",
      "map-Keep-intro_01", "map-Keep-intro_02", "map-Keep-intro_03", "map-Keep-idle_00"]),
]


def ref(path_id):
    return {"m_FileID": 0, "m_PathID": path_id}


def component(objects, game_object, kind, script=None):
    for part in objects[game_object]["fields"]["m_Component"]:
        o = objects[part["component"]["m_PathID"]]
        if o["class"] == kind and (script is None or o["fields"].get("m_Script", {}).get("m_PathID") == script):
            return o
    return None


def child_named(objects, transform, name):
    for child in transform["fields"].get("m_Children", []):
        go = objects[child["m_PathID"]]["fields"]["m_GameObject"]["m_PathID"]
        if objects[go]["fields"]["m_Name"] == name:
            return go
    return None


def build(objects, marsh_root):
    ids = iter(range(FIRST_ID, LAST_ID + 1))
    made = [{"class": "PravixScript", "id": next(ids), "fields": {
        "m_Name": "BoardObject", "m_ClassName": "BoardObject", "m_Namespace": "Game", "m_AssemblyName": "Game.dll"}}]
    points = []

    def add(o):
        o["id"] = next(ids)
        made.append(o)
        return o

    marsh_tr = component(objects, marsh_root, "Transform")
    marsh_layout = component(objects, marsh_root, "PravixBehaviour", BOARD_LAYOUT)
    marsh_cells = component(objects, child_named(objects, marsh_tr, "Cells"), "Transform")
    template_cell = child_named(objects, marsh_cells, "Cell 0 0")
    template_post = child_named(objects, marsh_tr, "Reed Gate")

    # Ids in the Marsh's order: the layout and panel, the posts, the cells, then the containers, the map and root.
    layout = add(copy.deepcopy(marsh_layout))
    panel = add(copy.deepcopy(component(objects, marsh_root, "PravixBehaviour", 41)))
    posts = []
    for name, x, y in POSTS:
        go = add({"class": "GameObject", "fields": {"m_Name": name, "m_IsActive": True}})
        tr = add({"class": "Transform", "fields": {"m_GameObject": ref(go["id"]),
                                                   "m_LocalPosition": {"x": x, "y": y, "z": 0}}})
        spawn = add(copy.deepcopy(component(objects, template_post, "PravixBehaviour", SPAWN_POINT)))
        spawn["fields"].update(m_GameObject=ref(go["id"]), gridPosition={"x": x, "y": y}, standPoints=[ref(tr["id"])])
        go["fields"]["m_Component"] = [{"component": ref(tr["id"])}, {"component": ref(spawn["id"])}]
        posts.append((tr, spawn))
        if name == DOOR:
            point = add({"class": "PravixBehaviour", "fields": {
                "m_GameObject": ref(go["id"]), "m_Enabled": True, "m_Script": ref(BOARD_OBJECT_SCRIPT),
                "gridPosition": {"x": x, "y": y}}})
            go["fields"]["m_Component"].append({"component": ref(point["id"])})
            points.append(point)
    cells, cell_transforms, coords = [], [], []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            parts = [objects[p["component"]["m_PathID"]] for p in objects[template_cell]["fields"]["m_Component"]]
            go = add(copy.deepcopy(objects[template_cell]))
            go["fields"]["m_Name"] = f"Cell {x} {y}"
            go["fields"]["m_IsActive"] = True
            new_parts = []
            for part in parts:
                o = add(copy.deepcopy(part))
                o["fields"]["m_GameObject"] = ref(go["id"])
                script = o["fields"].get("m_Script", {}).get("m_PathID")
                if o["class"] == "Transform":
                    o["fields"]["m_LocalPosition"] = {"x": x, "y": y, "z": 0}
                    cell_transforms.append(o)
                elif script == GRID_CELL:
                    o["fields"]["point"] = {"x": x, "y": y}
                    o["fields"]["kind"] = 0 if (x, y) in STONES else 1
                    cells.append(o)
                elif script == KITE_SPRITE and o["fields"].get("spriteName"):
                    o["fields"]["spriteName"] = "tile_dark" if (x, y) in STONES else "tile_light"
                    if (x, y) in STONES:
                        o["fields"]["color"] = {"r": 0.5, "g": 0.5, "b": 0.55, "a": 1}
                new_parts.append({"component": ref(o["id"])})
            go["fields"]["m_Component"] = new_parts
            coords.append({"x": x, "y": y})

    def node(name, position=(0, 0), scale=None):
        go = add({"class": "GameObject", "fields": {"m_Name": name, "m_IsActive": True}})
        fields = {"m_GameObject": ref(go["id"]), "m_LocalPosition": {"x": position[0], "y": position[1], "z": 0}}
        if scale is not None:
            fields["m_LocalScale"] = {"x": scale, "y": scale, "z": scale}
        tr = add({"class": "Transform", "fields": fields})
        go["fields"]["m_Component"] = [{"component": ref(tr["id"])}]
        return go, tr

    def sprite(go, name, width, height, depth, atlas):
        sp = add({"class": "PravixBehaviour", "fields": {
            "m_GameObject": ref(go["id"]), "m_Enabled": True, "m_Script": ref(KITE_SPRITE), "width": width,
            "height": height, "depth": depth, "atlas": ref(atlas), "spriteName": name}})
        go["fields"]["m_Component"].append({"component": ref(sp["id"])})
        return sp

    marsh_map = component(objects, marsh_root, "PravixBehaviour", BOARD_MAP)
    sheet = objects[marsh_map["fields"]["background"]["m_PathID"]]["fields"]["atlas"]["m_PathID"]
    cells_go, cells_tr = node("Cells")
    cells_tr["fields"]["m_Children"] = [ref(t["id"]) for t in cell_transforms]
    widget_go, widget_tr = node("Board Widget", ((WIDTH - 1) / 2, (HEIGHT - 1) / 2), SCALE)
    background = sprite(widget_go, "ground_flag", round((WIDTH + 0.6) / SCALE), round((HEIGHT + 0.6) / SCALE), -2,
                        sheet)
    layers = {}
    for layer, depth in (("back", -3), ("front", 40)):
        go, tr = node("Back Layer" if layer == "back" else "Front Layer")
        children = []
        for kind, name, x, y, w, h in SCENERY:
            if kind != layer:
                continue
            part_go, part_tr = node(name, (x / SCALE, y / SCALE))
            part_tr["fields"]["m_Father"] = ref(tr["id"])
            sprite(part_go, name, round(w / SCALE), round(h / SCALE), depth, sheet)
            children.append(ref(part_tr["id"]))
        tr["fields"]["m_Children"] = children
        layers[layer] = tr
    banner_go, banner_tr = node("Animated Part", BANNER, SCALE)
    banner_sprite = sprite(banner_go, "map-Keep-idle_00", 24, 40, 40, sheet)
    banner_anim = add({"class": "PravixBehaviour", "fields": {
        "m_GameObject": ref(banner_go["id"]), "m_Enabled": True,
        "m_Script": copy.deepcopy(objects[marsh_map["fields"]["animPlayer"]["m_PathID"]]["fields"]["m_Script"]),
        "framesPerSecond": 6, "namePrefix": "map-Keep-idle_", "loop": True}})
    banner_go["fields"]["m_Component"].append({"component": ref(banner_anim["id"])})
    gate_banners, gate_banner_transforms = [], []
    banner_ids = iter(range(BANNERS_FIRST_ID, BANNERS_LAST_ID + 1))
    for name, (x, y), (px, py), shown, frames in GATE_BANNERS:
        go = {"class": "GameObject", "id": next(banner_ids), "fields": {"m_Name": name, "m_IsActive": True}}
        tr = {"class": "Transform", "id": next(banner_ids), "fields": {
            "m_GameObject": ref(go["id"]), "m_LocalPosition": {"x": px, "y": py, "z": 0},
            "m_LocalScale": {"x": SCALE, "y": SCALE, "z": SCALE}}}
        look = {"class": "PravixBehaviour", "id": next(banner_ids), "fields": {
            "m_GameObject": ref(go["id"]), "m_Enabled": True, "m_Script": ref(KITE_SPRITE), "width": 18,
            "height": 30, "depth": 40, "atlas": ref(sheet), "spriteName": shown}}
        # Still until the script plays it, then once through its frames; a battle taken up again after a relaunch
        # waves its intro frames on and on, as it does every board object's prefix.
        flutter = {"class": "PravixBehaviour", "id": next(banner_ids), "fields": {
            "m_GameObject": ref(go["id"]), "m_Enabled": False, "m_Script": copy.deepcopy(banner_anim["fields"]["m_Script"]),
            "framesPerSecond": 5, "namePrefix": "map-Keep-intro_", "loop": False, "spriteNames": frames,
            "keepSpriteList": True}}
        point = {"class": "PravixBehaviour", "id": next(banner_ids), "fields": {
            "m_GameObject": ref(go["id"]), "m_Enabled": True, "m_Script": ref(BOARD_OBJECT_SCRIPT),
            "gridPosition": {"x": x, "y": y}, "animatedPart": ref(go["id"])}}
        go["fields"]["m_Component"] = [{"component": ref(o["id"])} for o in (tr, look, flutter, point)]
        gate_banners += [go, tr, look, flutter, point]
        gate_banner_transforms.append(tr)
        points.append(point)
    step_ids = iter(range(STEPS_FIRST_ID, STEPS_LAST_ID + 1))
    name, x, y = STEPS
    steps_go = {"class": "GameObject", "id": next(step_ids), "fields": {"m_Name": name, "m_IsActive": True}}
    steps_tr = {"class": "Transform", "id": next(step_ids), "fields": {
        "m_GameObject": ref(steps_go["id"]), "m_LocalPosition": {"x": x, "y": y, "z": 0}}}
    steps_point = {"class": "PravixBehaviour", "id": next(step_ids), "fields": {
        "m_GameObject": ref(steps_go["id"]), "m_Enabled": True, "m_Script": ref(BOARD_OBJECT_SCRIPT),
        "gridPosition": {"x": x, "y": y}}}
    steps_go["fields"]["m_Component"] = [{"component": ref(o["id"])} for o in (steps_tr, steps_point)]
    steps = [steps_go, steps_tr, steps_point]
    points.append(steps_point)
    board_map = add(copy.deepcopy(marsh_map))
    board_map["fields"].update(
        background=ref(background["id"]), animatedPart=ref(banner_go["id"]), animSprite=ref(banner_sprite["id"]),
        animPlayer=ref(banner_anim["id"]), cellContainer=ref(cells_tr["id"]),
        blockedCells=[{"x": x, "y": y} for x, y in STONES], cellCoords=coords, cells=[ref(c["id"]) for c in cells],
        routes=[], columns=WIDTH, rows=HEIGHT)
    root = add({"class": "GameObject", "fields": {"m_Name": NAME, "m_IsActive": True}})
    root_tr = add({"class": "Transform", "fields": {"m_GameObject": ref(root["id"])}})
    root["fields"]["m_Component"] = [{"component": ref(i)} for i in
                                     (root_tr["id"], layout["id"], panel["id"], board_map["id"])]
    for o in (layout, panel, board_map):
        o["fields"]["m_GameObject"] = ref(root["id"])
    layout["fields"].update(width=WIDTH, height=HEIGHT, positions=coords, cells=[ref(c["id"]) for c in cells],
                            spawnPoints=[ref(s["id"]) for _, s in posts], boardObjects=[ref(p["id"]) for p in points])
    for tr in [cells_tr, widget_tr, layers["back"], layers["front"], banner_tr] + [t for t, _ in posts] + \
            gate_banner_transforms + [steps_tr]:
        tr["fields"]["m_Father"] = ref(root_tr["id"])
    for t in cell_transforms:
        t["fields"]["m_Father"] = ref(cells_tr["id"])
    root_tr["fields"]["m_Children"] = ([ref(widget_tr["id"]), ref(layers["back"]["id"]), ref(cells_tr["id"])] +
                                       [ref(t["id"]) for t, _ in posts] +
                                       [ref(layers["front"]["id"]), ref(banner_tr["id"])] +
                                       [ref(t["id"]) for t in gate_banner_transforms] + [ref(steps_tr["id"])])
    return made, gate_banners, steps, root["id"]


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content/Assets/Shared.tessaly")
    objects, bundle_path, bundle, marsh_root = load_with_resource(path, MARSH_RESOURCE)
    made, gate_banners, steps, root = build(objects, marsh_root)
    replace_id_range(path, FIRST_ID, LAST_ID, made)
    replace_id_range(path, BANNERS_FIRST_ID, BANNERS_LAST_ID, gate_banners)
    replace_id_range(path, STEPS_FIRST_ID, STEPS_LAST_ID, steps)

    scripts = '{"m_FileID": 1, "m_PathID": %d}' % BOARD_OBJECT_SCRIPT
    if scripts not in bundle:
        last = re.search(r'"m_Scripts": \[[^\]]*', bundle)
        bundle = bundle[:last.end()] + ", " + scripts + bundle[last.end():]
    if RESOURCE not in bundle:
        entry = f'{{"first": "{RESOURCE}", "second": {{"m_FileID": 1, "m_PathID": {root}}}}}'
        after = next(re.finditer(r'\{"first": "boards/drifting marsh", "second": \{[^}]*\}\}', bundle))
        bundle = bundle[:after.end()] + ", " + entry + bundle[after.end():]
    bundle_path.write_text(bundle)


if __name__ == "__main__":
    main()
