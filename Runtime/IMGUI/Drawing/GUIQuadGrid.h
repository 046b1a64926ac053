#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rect.h"

class Material;
class Texture;

// Four lines each way over a texture, in GUI pixels (y down): line i at xs[i] samples u us[i], line j at
// ys[j] samples v vs[j]. The lines of each direction are in order (either way), so that cutting the grid to
// a rectangle moves lines without reordering them; a nine-slice grid and a single quad (lines doubled) are
// both of this form.
struct GUIQuadGrid
{
    float xs[4];
    float us[4];
    float ys[4];
    float vs[4];
};

// One rectangle over the texture's uv rectangle, whose bottom edge (v at uv.y) lies on the rectangle's
// bottom.
GUIQuadGrid MakeGUIQuadGrid(const Rectf& rect, const Rectf& uv);

// Cuts the grid to the rectangle, moving the coordinates with the lines; false when nothing is left.
bool ClipGUIQuadGrid(GUIQuadGrid& grid, const Rectf& clip);

// The grid through every pass of the material with the texture as "_MainTex", in the device's current
// matrices. Main thread.
void DrawGUIQuadGrid(const GUIQuadGrid& grid, Texture& texture, ColorRGBA32 color, Material& material);
