"""Pastes drawn frames into free space of a sprite sheet and names them as the atlases' sprite lists do."""
CLEAR = (0, 0, 0, 0)


def paste_frames(sheet, entries, names, frames, draw):
    """Draws frame `step` of each (left, top, size) with draw(step, size), a {(x, y): colour} map whose other
    texels are clear, into `sheet`, and adds one entry "<name>_<step>" per name to `entries`."""
    for step, (left, top, size) in enumerate(frames):
        drawn = draw(step, size)
        for y in range(size):
            sheet[top + y][left : left + size] = [drawn.get((x, y), CLEAR) for x in range(size)]
        for name in names:
            entries.append({"name": f"{name}_{step:02d}", "x": left, "y": top, "width": size, "height": size})
