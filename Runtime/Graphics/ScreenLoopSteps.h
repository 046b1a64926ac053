#pragma once
#include "Runtime/Core/Math/Vector2.h"

// The screen manager's part of the player loop's frame; each does nothing, or answers false, while no
// screen manager exists. Main thread only.

// Marks whether the pointer is inside the screen's bounds, edges included.
void UpdateCursorInsideWindow(const Vector2f& pointer);
// Applies the screen's pending changes; true when the screen changed.
bool ScreenManagerUpdate();
