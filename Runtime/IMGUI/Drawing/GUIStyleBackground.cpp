#include "Runtime/IMGUI/Drawing/GUIStyleBackground.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/Drawing/GUIQuadGrid.h"

namespace guistylebackgrounddetail
{
// The GUI texture shader doubles the vertex colour, so white tints by half.
uint8_t HalfChannel(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value * 0.5f, 0.0f, 1.0f) * 255.0f));
}

// Whole pixels, as the GUI texture drawing places its quads.
float Snap(float value)
{
    return std::floor(value + 0.5f);
}
} // namespace guistylebackgrounddetail

namespace gsbd = guistylebackgrounddetail;

const GUIStyleState& SelectGUIStyleState(const GUIStyle& style, const GUIControlFlags& flags)
{
    if (flags.isActive)
        return flags.on ? style.m_OnActive : style.m_Active;
    if (flags.isHover)
        return flags.on ? style.m_OnHover : style.m_Hover;
    if (flags.hasKeyboardFocus)
        return flags.on ? style.m_OnFocused : style.m_Focused;
    return flags.on ? style.m_OnNormal : style.m_Normal;
}

void DrawGUIStyleBackground(const GUIStyle& style, const Rectf& position, const GUIControlFlags& flags,
                            const ColorRGBAf& guiColor, const Rectf* clip)
{
    Texture* background = PPtr<Texture>(SelectGUIStyleState(style, flags).m_Background).Dereference();
    Material* material = GetGUITextureMaterial();
    if (background == nullptr || material == nullptr)
        return;
    const RectOffset& overflow = style.m_Overflow;
    const float x0 = gsbd::Snap(position.x - float(overflow.m_Left));
    const float x1 = gsbd::Snap(position.x + position.width + float(overflow.m_Right));
    const float y0 = gsbd::Snap(position.y - float(overflow.m_Top));
    const float y1 = gsbd::Snap(position.y + position.height + float(overflow.m_Bottom));
    float tw = 1.0f, th = 1.0f;
    background->GetTexelSize(&tw, &th);
    const float uMax = tw * float(background->GetWidth());
    const float vMax = th * float(background->GetHeight());
    const RectOffset& border = style.m_Border;
    GUIQuadGrid grid{{x0, x0 + float(border.m_Left), x1 - float(border.m_Right), x1},
                     {0.0f, float(border.m_Left) * tw, uMax - float(border.m_Right) * tw, uMax},
                     {y1, y1 - float(border.m_Bottom), y0 + float(border.m_Top), y0},
                     {0.0f, float(border.m_Bottom) * th, vMax - float(border.m_Top) * th, vMax}};
    if (clip != nullptr && !ClipGUIQuadGrid(grid, *clip))
        return;
    const ColorRGBA32 tint(gsbd::HalfChannel(guiColor.r), gsbd::HalfChannel(guiColor.g), gsbd::HalfChannel(guiColor.b),
                           gsbd::HalfChannel(guiColor.a));
    DrawGUIQuadGrid(grid, *background, tint, *material);
}
