#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Touch.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

// TessalyEngine.Input and TessalyEngine.Gyroscope: the input manager's keys, mouse, axes and text
// input, and the platform's touches, attitude and controllers, read at every call. Without an input
// manager nothing is held and nothing was typed. Bad arguments raise ArgumentException: "Invalid KeyCode
// enum.", "Input Key named: %s is unknown", "Invalid mouse button index.", "Index out of bounds.".
int32_t InputMainGyroIndex();
bool InputGetKeyInt(int32_t keyCode);
bool InputGetKeyString(pravix::String* name);
bool InputGetKeyUpInt(int32_t keyCode);
bool InputGetKeyDownInt(int32_t keyCode);
bool InputGetKeyDownString(pravix::String* name);
float InputGetAxis(pravix::String* axisName);
float InputGetAxisRaw(pravix::String* axisName);
bool InputGetButtonDown(pravix::String* buttonName);
pravix::Array<pravix::Ref<pravix::String>>* InputGetJoystickNames();
bool InputGetMouseButton(int32_t button);
bool InputGetMouseButtonDown(int32_t button);
bool InputGetMouseButtonUp(int32_t button);
void InputGetMousePosition(TessalyEngine::Vector3* position);
void InputGetMouseScrollDelta(TessalyEngine::Vector2* delta);
bool InputGetMousePresent();
bool InputGetAnyKeyDown();
pravix::String* InputGetInputString();
void InputGetTouch(int32_t index, TessalyEngine::Touch* touch);
int32_t InputGetTouchCount();
bool InputGetTouchSupported();
int32_t InputGetIMECompositionMode();
void InputSetIMECompositionMode(int32_t mode);
pravix::String* InputGetCompositionString();
void InputGetCompositionCursorPos(TessalyEngine::Vector2* position);
void InputSetCompositionCursorPos(TessalyEngine::Vector2* position);

// The index is not used: the device has one gyroscope.
void GyroscopeAttitude(int32_t index, TessalyEngine::Quaternion* attitude);

// Where the joystick names come from: the shell's connected game controllers, then the input manager's
// own joysticks. The shell's input module registers it; without it there are no joysticks. Null
// unregisters.
using JoystickNamesSource = void (*)(std::vector<std::string>& names);
struct JoystickNamesSourceSlot;
inline void SetJoystickNamesSource(JoystickNamesSource source)
{
    ModuleServiceSlot<JoystickNamesSourceSlot, JoystickNamesSource>::Set(source);
}
inline JoystickNamesSource GetJoystickNamesSource()
{
    return ModuleServiceSlot<JoystickNamesSourceSlot, JoystickNamesSource>::Get();
}
