#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"

class GUIState;

// The controls the managed GUI runs natively, during the state's current event; positions are in the
// innermost clip's coordinates. Main thread.

// Draws on repaint only; then, with the mouse over the position and inside the clip, the content's
// tooltip (when it has one) becomes the state's mouse tooltip for the position on the display.
void DoGUILabel(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style);

// A press inside takes the mouse (the button becomes hot) and a release while hot gives it back, clicking
// when inside; a drag while hot is used, and a space typed while it holds the keyboard clicks. A click sets
// the changed flag. Draws on repaint. True when clicked.
bool DoGUIButton(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style);
