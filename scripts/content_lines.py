"""The line form of a content source such as content/Assets/Shared.tessaly: a head, one block of lines per
object (its first line names its id), and a tail. Scripts that write objects into a source keep the other
objects' lines as they stand."""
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
