#include "Runtime/IMGUI/Drawing/GUIQuadGrid.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace guiquadgriddetail
{
// The coordinate the lines give a position between the first and last line.
float Sample(const float lines[4], const float coords[4], float at)
{
    for (int i = 0; i < 3; ++i)
    {
        const float a = lines[i];
        const float b = lines[i + 1];
        if ((at >= std::min(a, b) && at <= std::max(a, b)) && a != b)
            return coords[i] + (coords[i + 1] - coords[i]) * (at - a) / (b - a);
    }
    return std::fabs(at - lines[0]) < std::fabs(at - lines[3]) ? coords[0] : coords[3];
}

// False when the lines no longer span anything.
bool Clamp(float lines[4], float coords[4], float low, float high)
{
    const float original[4] = {lines[0], lines[1], lines[2], lines[3]};
    const float sampled[4] = {coords[0], coords[1], coords[2], coords[3]};
    for (int i = 0; i < 4; ++i)
    {
        const float cut = std::clamp(original[i], low, high);
        if (cut != original[i])
        {
            coords[i] = Sample(original, sampled, cut);
            lines[i] = cut;
        }
    }
    return lines[0] != lines[3];
}
} // namespace guiquadgriddetail

namespace gqgd = guiquadgriddetail;

GUIQuadGrid MakeGUIQuadGrid(const Rectf& rect, const Rectf& uv)
{
    const float x0 = rect.x;
    const float x1 = rect.x + rect.width;
    const float y0 = rect.y;
    const float y1 = rect.y + rect.height;
    const float u0 = uv.x;
    const float u1 = uv.x + uv.width;
    const float v0 = uv.y;
    const float v1 = uv.y + uv.height;
    return GUIQuadGrid{{x0, x0, x1, x1}, {u0, u0, u1, u1}, {y1, y1, y0, y0}, {v0, v0, v1, v1}};
}

bool ClipGUIQuadGrid(GUIQuadGrid& grid, const Rectf& clip)
{
    if (clip.width <= 0.0f || clip.height <= 0.0f)
        return false;
    const bool across = gqgd::Clamp(grid.xs, grid.us, clip.x, clip.x + clip.width);
    const bool down = gqgd::Clamp(grid.ys, grid.vs, clip.y, clip.y + clip.height);
    return across && down;
}

void DrawGUIQuadGrid(const GUIQuadGrid& grid, Texture& texture, ColorRGBA32 color, Material& material)
{
    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (device == nullptr || passState == nullptr)
        return;
    GUIQuadGeometry geometry;
    BuildNineSlice(geometry, grid.xs, grid.us, grid.ys, grid.vs, color);
    static const int32_t mainTex = FastPropertyName::IdFromName("_MainTex");
    material.SetTextureProperty(mainTex, &texture);
    material.SetTextureScaleAndOffset(mainTex, MainTexScale(texture, texture.GetWidth(), texture.GetHeight()),
                                      Vector2f(0.0f, 0.0f));
    GUIGeometryDraw draw;
    if (!draw.Upload(*device, geometry))
        return;
    const Shader* shader = material.GetShaderOrDefault();
    const int32_t subShader = shader->GetRuntimeShader()->GetActiveSubShaderIndex();
    for (int32_t i = 0; i < material.PassCount(); ++i)
        draw.Draw(*device, material.ApplyPass(i, *passState, subShader));
}
