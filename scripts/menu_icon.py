"""Draws one 16 x 16 icon into its cell of the menu icon sheet, content/Textures/Menu/Icons.png, outlined as the
sheet's other icons are, and prints the sprite entry an atlas names it by. Only the icon's own cell is written:
the rest of the sheet is kept as it is."""
import json

from rgba_png import read_png, write_png

SHEET = "content/Textures/Menu/Icons.png"
SIZE = 16
CLEAR = (0, 0, 0, 0)
RIM = (30, 30, 40, 255)


def draw(name, cell_x, cell_y, colours):
    """colours maps the icon's drawn texels (x, y) to their colours; every clear texel beside one becomes rim."""
    cell = [[CLEAR] * SIZE for _ in range(SIZE)]
    for (x, y), colour in colours.items():
        cell[y][x] = colour
    for y in range(SIZE):
        for x in range(SIZE):
            if (x, y) in colours:
                continue
            if any((x + i, y + j) in colours for i in (-1, 0, 1) for j in (-1, 0, 1)):
                cell[y][x] = RIM
    sheet = read_png(SHEET)
    for y, row in enumerate(cell):
        sheet[cell_y + y][cell_x : cell_x + SIZE] = row
    write_png(SHEET, sheet)
    print(json.dumps({"name": name, "x": cell_x, "y": cell_y, "width": SIZE, "height": SIZE}))
