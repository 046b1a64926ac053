#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/GUIStyle.h"

// What a control is doing, which picks the state of a style it is drawn in.
struct GUIControlFlags
{
    bool isHover = false;
    bool isActive = false;
    bool on = false;
    bool hasKeyboardFocus = false;
};

// The style's state for a control: among the "on" states when it is on, the active one while active, else
// the hover one while hovered, else the focused one with keyboard focus, else the normal one.
const GUIStyleState& SelectGUIStyleState(const GUIStyle& style, const GUIControlFlags& flags);

// The chosen state's background over the position grown by the style's overflow, its borders kept at their
// size and its middle stretched, tinted by the GUI colour, cut to the clip when there is one; nothing
// without a background. Drawn in the device's current matrices (GUI pixels, y down). Main thread.
void DrawGUIStyleBackground(const GUIStyle& style, const Rectf& position, const GUIControlFlags& flags,
                            const ColorRGBAf& guiColor, const Rectf* clip = nullptr);
