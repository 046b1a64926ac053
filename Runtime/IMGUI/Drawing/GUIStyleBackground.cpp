#include "Runtime/IMGUI/Drawing/GUIStyleBackground.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Graphics/Texture.h"

namespace
{
// The GUI texture shader doubles the vertex colour, so white tints by half.
uint8_t HalfChannel(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value * 0.5f, 0.0f, 1.0f) * 255.0f));
}
} // namespace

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
                            const ColorRGBAf& guiColor)
{
    Texture* background = PPtr<Texture>(SelectGUIStyleState(style, flags).m_Background).Dereference();
    if (background == nullptr)
        return;
    const RectOffset& overflow = style.m_Overflow;
    const Rectf grown(position.x - float(overflow.m_Left), position.y - float(overflow.m_Top),
                      position.width + float(overflow.m_Left + overflow.m_Right),
                      position.height + float(overflow.m_Top + overflow.m_Bottom));
    const RectOffset& border = style.m_Border;
    const ColorRGBA32 tint(HalfChannel(guiColor.r), HalfChannel(guiColor.g), HalfChannel(guiColor.b),
                           HalfChannel(guiColor.a));
    DrawGUITexture(grown, background, Rectf(0.0f, 0.0f, 1.0f, 1.0f), border.m_Left, border.m_Right, border.m_Top,
                   border.m_Bottom, tint, 1.0f, nullptr, -1);
}
