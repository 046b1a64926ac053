#pragma once
#include "Runtime/Core/Math/Vector2.h"

// The input manager's part of the player loop's frame; each does nothing, or answers false, while no
// input manager is loaded. Main thread only.
void UpdateInputAxes(float unscaledDeltaTime);
// Notes whether the input had focus as the frame's update began, for InputResetOnFocus.
void InputRememberFocus();
void InputEndFrame();
// Clears the input state when the input gained focus during the frame.
void InputResetOnFocus();
bool GetInputPointerPosition(Vector2f& position);
