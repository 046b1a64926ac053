#!/usr/bin/env python3
"""Makes the board "Drifting Marsh": the Shifting Marsh once its bog has run dry.

The Marsh's second wave opens its six bog cells and then changes to this board, keeping its units where they
stand, so the board is the Shifting Marsh's own (the same 8 x 5 cells, gates and posts, its map and its layers)
with every cell open, grass for the ground and streams where the water stood. Its banner is the layout's prop,
which the wave's script raises anew. Its name shares the Marsh's from the fifth character on ("ting Marsh"),
so that the board map plays the Marsh's banner frames. The objects own the ids 85500 to 85899 of
content/Assets/Shared.tessaly; running the script again writes the same source.

Usage: scripts/drifting-marsh.py [path to Shared.tessaly]
"""
import copy
import pathlib
import re
import sys

from content_lines import load_with_resource, replace_id_range

FIRST_ID, LAST_ID = 85500, 85899
MARSH_RESOURCE, RESOURCE = "boards/shifting marsh", "boards/drifting marsh"
NAME = "Drifting Marsh"
BOARD_LAYOUT, BOARD_MAP, GRID_CELL, KITE_SPRITE = 966, 35000, 967, 45
LOOKS = {"ground_mud": "ground_meadow", "water": "river"}


def ref(path_id):
    return {"m_FileID": 0, "m_PathID": path_id}


def remap(value, ids):
    if isinstance(value, dict):
        if set(value) == {"m_FileID", "m_PathID"} and value["m_FileID"] == 0 and value["m_PathID"] in ids:
            return ref(ids[value["m_PathID"]])
        return {k: remap(v, ids) for k, v in value.items()}
    if isinstance(value, list):
        return [remap(v, ids) for v in value]
    return value


def board_objects(objects, root):
    """Every object of the board: its game objects, their components and the transforms under them."""
    found = []

    def walk(game_object):
        found.append(game_object)
        transform = None
        for part in objects[game_object]["fields"]["m_Component"]:
            found.append(part["component"]["m_PathID"])
            if objects[part["component"]["m_PathID"]]["class"] == "Transform":
                transform = objects[part["component"]["m_PathID"]]
        for child in transform["fields"].get("m_Children", []):
            walk(objects[child["m_PathID"]]["fields"]["m_GameObject"]["m_PathID"])

    walk(root)
    return sorted(set(found))


def drained(objects, marsh_root):
    old = board_objects(objects, marsh_root)
    if len(old) > LAST_ID - FIRST_ID + 1:
        sys.exit(f"the marsh has {len(old)} objects, more than the range holds")
    # The copy keeps the marsh's order: the loader reads a file by id and resolves a later behaviour once read.
    ids = {old_id: FIRST_ID + i for i, old_id in enumerate(old)}
    made = {ids[i]: remap(copy.deepcopy(objects[i]), ids) for i in old}
    for new_id, o in made.items():
        o["id"] = new_id
    root = made[ids[marsh_root]]
    root["fields"]["m_Name"] = NAME
    banner = None
    for o in made.values():
        fields = o["fields"]
        script = fields.get("m_Script", {}).get("m_PathID")
        if o["class"] == "GameObject" and fields["m_Name"].startswith("Cell "):
            fields["m_IsActive"] = True
        elif script == GRID_CELL:
            fields["kind"] = 1
        elif script == KITE_SPRITE and fields.get("spriteName") == "tile_dark":
            fields.pop("color", None)
        elif script == KITE_SPRITE and fields.get("spriteName") in LOOKS:
            fields["spriteName"] = LOOKS[fields["spriteName"]]
        elif script == BOARD_MAP:
            fields["blockedCells"] = []
            banner = fields["animatedPart"]
    for o in made.values():
        if o["fields"].get("m_Script", {}).get("m_PathID") == BOARD_LAYOUT:
            o["fields"]["propObjects"] = [banner]
    return made, root["id"]


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content/Assets/Shared.tessaly")
    objects, bundle_path, bundle, marsh_root = load_with_resource(path, MARSH_RESOURCE)
    made, root = drained(objects, marsh_root)
    # The board's objects go where their ids fall, one a line.
    replace_id_range(path, FIRST_ID, LAST_ID, made.values())

    entry = f'{{"first": "{RESOURCE}", "second": {{"m_FileID": 1, "m_PathID": {root}}}}}'
    marsh = next(re.finditer(r'\{"first": "' + MARSH_RESOURCE + r'", "second": \{[^}]*\}\}', bundle))
    if RESOURCE not in bundle:
        bundle = bundle[:marsh.end()] + ", " + entry + bundle[marsh.end():]
    bundle_path.write_text(bundle)


if __name__ == "__main__":
    main()
