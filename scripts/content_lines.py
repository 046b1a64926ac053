"""The line form of a content source such as content/Assets/Shared.tessaly: a head, one block of lines per
object (its first line names its id), and a tail. Scripts that write objects into a source keep the other
objects' lines as they stand."""
import json
import re

_START = re.compile(r'^  \{"class": "[A-Za-z0-9]+", "id": (\d+),')


def split_source(text):
    """The source's head lines, its [id, lines] blocks in file order, and its tail lines."""
    head, blocks, tail = [], [], []
    for line in text.rstrip("\n").split("\n"):
        match = _START.match(line)
        if match:
            blocks.append([int(match.group(1)), [line]])
        elif blocks and not tail and line not in ("]", "]}"):
            blocks[-1][1].append(line)
        elif blocks:
            tail.append(line)
        else:
            head.append(line)
    return head, blocks, tail


def join_source(head, blocks, tail):
    """The source text of blocks given in the order they are to stand: every object but the last ends in a comma."""
    body = [line for _, block in blocks for line in block]
    body = [line.rstrip(",") if i == len(body) - 1 else (line if line.endswith(",") or not line.endswith("}") else line + ",")
            for i, line in enumerate(body)]
    return "\n".join(head + body + tail) + "\n"


def replace_id_range(path, first_id, last_id, made):
    """Writes the objects `made` (dicts with class, id and fields) into the source at `path` in place of every
    object whose id lies in first_id..last_id, each on one line where its id falls."""
    head, blocks, tail = split_source(path.read_text())
    blocks = [b for b in blocks if not first_id <= b[0] <= last_id]
    blocks += [[o["id"], ["  " + json.dumps({"class": o["class"], "id": o["id"], "fields": o["fields"]}) + ","]]
               for o in made]
    blocks.sort(key=lambda b: b[0])
    path.write_text(join_source(head, blocks, tail))


def load_with_resource(path, resource):
    """The source's objects by id, the bundle's path and text beside it, and the id of the object the bundle's
    resource list names `resource`."""
    objects = {o["id"]: o for o in json.loads(path.read_text())["objects"]}
    bundle_path = path.parent.parent / "bundle.json"
    bundle = bundle_path.read_text()
    container = json.loads(bundle)["managers"]["ResourceManager"]["m_Container"]
    root = next(e["second"]["m_PathID"] for e in container if e["first"] == resource)
    return objects, bundle_path, bundle, root
