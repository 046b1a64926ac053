#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/Drawing/GUIStyleBackground.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"

class GUIState;
class Material;

// The hidden material of "Hidden/Internal-GUIText" (the vertex colour with the font texture's coverage as
// its alpha), made on first use; null while the shader cannot be found.
Material* GetGUITextMaterial();
// Forgets it; the next use makes it again.
void ClearGUITextMaterial();

// Whether the point lies in the rectangle, its left and top edges included.
bool GUIRectContains(const Rectf& rect, const Vector2f& point);

// How a control is drawn in a style: hover while the mouse is over the position and no other control is
// hot, active while it is hot, keyboard focus while it holds the keyboard.
GUIControlFlags GUIControlFlagsFor(const GUIState& state, const Rectf& position, int32_t controlID, bool on);

// The style in the state the flags pick: its background, then the content's image and text where the style
// places them, both in that state's text colour, all tinted by the GUI colour. The position is in the
// innermost clip's coordinates and what is drawn is cut to that clip (and to the position for a style that
// clips its text); a style that shows only its image draws no text, one that shows only text no image. Drawn in the
// device's current matrices (GUI pixels, y down). Main thread.
void DrawGUIStyle(const GUIState& state, const GUIStyle& style, const Rectf& position, const GUIContent& content,
                  const GUIControlFlags& flags);

// The text cursor before the character (clamped to the text): one pixel wide, a line high, in the colour.
void DrawGUIStyleCursor(const GUIState& state, const GUIStyle& style, const Rectf& position, const GUIContent& content,
                        int32_t index, const ColorRGBAf& color);

// What a text field shows of its editing: the characters between the two indices (either order, clamped to
// the text) highlighted in the selection colour, or underlined as a composition, and the cursor at the last
// one in the cursor colour.
struct GUITextSelection
{
    int32_t first = 0;
    int32_t last = 0;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    bool asComposition = false;
};

// As DrawGUIStyle, with the selection between the background and the text, and the cursor over the text
// while the control holds the keyboard.
void DrawGUIStyleWithTextSelection(const GUIState& state, const GUIStyle& style, const Rectf& position,
                                   const GUIContent& content, const GUITextSelection& selection,
                                   const GUIControlFlags& flags);
