#!/usr/bin/env python3
"""Draws the screen walk's table (the lines "screen N NAME", "edge FROM TO LABEL TAPS", "fault SCREEN CONTROL
KIND DETAIL" that the walk's test writes) as an SVG: the screens in columns by how many controls they lie from
the first, the columns in bands of BAND_COLUMNS down the page, each box naming its scene, its battle state and
open panels and how many faults the walk found on it, and the controls between them as labelled arrows.

Usage: screens-svg.py TABLE SVG"""
import sys
from xml.sax.saxutils import escape

BOX_WIDTH, BOX_HEIGHT, COLUMN_GAP, ROW_GAP, MARGIN, BAND_COLUMNS, BAND_GAP = 250, 64, 120, 30, 24, 5, 70


def read_table(path):
    screens, edges, faults = {}, [], {}
    with open(path, encoding="utf-8") as file:
        for line in file.read().splitlines():
            fields = line.split("\t")
            if fields[0] == "screen" and len(fields) >= 3:
                screens[fields[1]] = fields[2]
            elif fields[0] == "edge" and len(fields) >= 5:
                edges.append((fields[1], fields[2], fields[3], int(fields[4])))
            elif fields[0] == "fault" and len(fields) >= 5:
                faults[fields[1]] = faults.get(fields[1], 0) + 1
    return screens, edges, faults


def columns_of(screens, edges):
    """Each screen's distance in taps from the first, breadth-first; screens never reached go last."""
    depth = {"0": 0} if "0" in screens else {}
    frontier = list(depth)
    while frontier:
        following = []
        for screen in frontier:
            for source, target, _, _ in edges:
                if source == screen and target in screens and target not in depth:
                    depth[target] = depth[screen] + 1
                    following.append(target)
        frontier = following
    last = max(depth.values(), default=-1) + 1
    return {screen: depth.get(screen, last) for screen in screens}


def split_name(name):
    """The scene with its battle's stage and round, and the open panels: "Battle (1, 2, locked)", "HUD, Interface"."""
    name = name.split(" [")[0]
    state = ""
    if name.endswith(")") and " (" in name:
        name, state = name.rsplit(" (", 1)
        state = " (" + state.replace("stage ", "").replace("round ", "").replace(", input locked", ", locked")
    scene, _, panels = name.partition(": ")
    return scene + state, panels


def text(x, y, content, size=12, anchor="middle", weight="normal", fill="#1d2333"):
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="sans-serif" font-size="{size}" text-anchor="{anchor}" '
            f'font-weight="{weight}" fill="{fill}">{escape(content)}</text>')


def shorten(content, limit):
    return content if len(content) <= limit else content[: limit - 1] + "…"


def draw(screens, edges, faults):
    columns = columns_of(screens, edges)
    rows = {}
    places = {}
    for screen in sorted(screens, key=lambda s: (columns[s], int(s))):
        column = columns[screen]
        row = rows.get(column, 0)
        rows[column] = row + 1
        places[screen] = (column, row)
    # Each band of columns is as tall as its fullest column.
    bands = {}
    for column, count in rows.items():
        band = column // BAND_COLUMNS
        bands[band] = max(bands.get(band, 0), count)
    band_top, top = {}, MARGIN + 48
    for band in sorted(bands):
        band_top[band] = top
        top += bands[band] * (BOX_HEIGHT + ROW_GAP) + BAND_GAP
    for screen, (column, row) in places.items():
        places[screen] = (MARGIN + (column % BAND_COLUMNS) * (BOX_WIDTH + COLUMN_GAP),
                          band_top[column // BAND_COLUMNS] + row * (BOX_HEIGHT + ROW_GAP))
    quits = [edge for edge in edges if edge[1] == "quit"]
    width = MARGIN * 2 + min(max(columns.values(), default=0) + 1, BAND_COLUMNS) * (BOX_WIDTH + COLUMN_GAP)
    height = top + MARGIN
    quit_place = (width - MARGIN - 80, MARGIN)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">',
             '<defs><marker id="arrow" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" '
             'orient="auto-start-reverse"><path d="M 0 0 L 10 5 L 0 10 z" fill="#5a6275"/></marker></defs>',
             f'<rect width="{width}" height="{height}" fill="#f7f8fb"/>',
             text(MARGIN, MARGIN + 8, "Every screen of the sample game and the controls between them", 15, "start",
                  "bold"),
             text(MARGIN, MARGIN + 26, "A battle's screens show (stage, round), \"locked\" while the input is locked; "
                  "a count after a control is how often it was tapped on.", 11, "start", fill="#4a5168")]
    for source, target, label, taps in edges:
        if source not in places or (target not in places and target != "quit"):
            continue
        sx, sy = places[source]
        if target == "quit":
            tx, ty = quit_place[0], quit_place[1] + 14
        else:
            tx, ty = places[target]
        caption = label + (f" ×{taps}" if taps > 1 else "")
        if target == source:
            x, y = sx + BOX_WIDTH, sy + BOX_HEIGHT / 2
            parts.append(f'<path d="M {x} {y - 10} c 40 -30 40 50 0 20" fill="none" stroke="#9aa1b2" '
                         f'stroke-width="1.2" marker-end="url(#arrow)"/>')
            continue
        if target != "quit" and tx > sx and abs(ty - sy) < BOX_HEIGHT:
            x1, y1, x2, y2, bend = sx + BOX_WIDTH, sy + BOX_HEIGHT / 2, tx, ty + BOX_HEIGHT / 2, 0
        elif target != "quit" and ty > sy:
            x1, y1, x2, y2, bend = sx + BOX_WIDTH / 2, sy + BOX_HEIGHT, tx + BOX_WIDTH / 2, ty, 0
        else:
            x1, y1 = sx, sy + BOX_HEIGHT / 2
            x2, y2 = (tx + BOX_WIDTH, ty + BOX_HEIGHT / 2) if target != "quit" else (tx, ty)
            bend = 40
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2 - bend
        parts.append(f'<path d="M {x1:.1f} {y1:.1f} Q {mx:.1f} {my:.1f} {x2:.1f} {y2:.1f}" fill="none" '
                     f'stroke="#5a6275" stroke-width="1.4" marker-end="url(#arrow)"/>')
        parts.append(text(mx, (y1 + y2) / 2 - bend / 2 - 4, shorten(caption, 28), 11, fill="#39405a"))
    for screen, (x, y) in places.items():
        scene, panels = split_name(screens[screen])
        count = faults.get(screens[screen], 0)
        stroke = "#c0392b" if count else "#5a6275"
        parts.append(f'<rect x="{x}" y="{y}" width="{BOX_WIDTH}" height="{BOX_HEIGHT}" rx="8" fill="#ffffff" '
                     f'stroke="{stroke}" stroke-width="1.6"/>')
        parts.append(text(x + BOX_WIDTH / 2, y + 20, shorten(scene, 36), 12, weight="bold"))
        parts.append(text(x + BOX_WIDTH / 2, y + 38, shorten(panels, 46), 10, fill="#4a5168"))
        if count:
            parts.append(text(x + BOX_WIDTH / 2, y + 55, f"{count} fault{'s' if count > 1 else ''}", 10,
                              fill="#c0392b"))
    if quits:
        qx, qy = quit_place
        parts.append(f'<rect x="{qx}" y="{qy}" width="80" height="28" rx="14" fill="#1d2333"/>')
        parts.append(text(qx + 40, qy + 18, "quit", 12, fill="#ffffff"))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    screens, edges, faults = read_table(sys.argv[1])
    if not screens:
        print(f"{sys.argv[1]} names no screens", file=sys.stderr)
        return 1
    with open(sys.argv[2], "w", encoding="utf-8") as file:
        file.write(draw(screens, edges, faults))
    return 0


if __name__ == "__main__":
    sys.exit(main())
