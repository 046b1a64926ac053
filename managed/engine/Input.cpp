#include "managed/engine/Input.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/GyroscopeCalls.h"
#include "managed/engine/InternalCalls/InputCalls.h"

ENGINE_CLASS(Gyroscope, pravix::Object)
{
    c.Constructor<int32_t>();
}

namespace TessalyEngine
{
Quaternion Gyroscope::GetAttitude()
{
    Quaternion attitude;
    InternalCalls::GyroscopeAttitude(m_GyroIndex, &attitude);
    return attitude;
}

bool Input::GetKeyInt(int32_t keyCode)
{
    return InternalCalls::InputGetKeyInt(keyCode);
}

bool Input::GetKeyString(pravix::String* name)
{
    return InternalCalls::InputGetKeyString(name);
}

bool Input::GetKeyUpInt(int32_t keyCode)
{
    return InternalCalls::InputGetKeyUpInt(keyCode);
}

bool Input::GetKeyDownInt(int32_t keyCode)
{
    return InternalCalls::InputGetKeyDownInt(keyCode);
}

bool Input::GetKeyDownString(pravix::String* name)
{
    return InternalCalls::InputGetKeyDownString(name);
}

bool Input::GetMouseButton(int32_t button)
{
    return InternalCalls::InputGetMouseButton(button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return InternalCalls::InputGetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return InternalCalls::InputGetMouseButtonUp(button);
}

bool Input::GetAnyKeyDown()
{
    return InternalCalls::InputGetAnyKeyDown();
}

float Input::GetAxis(pravix::String* axisName)
{
    return InternalCalls::InputGetAxis(axisName);
}

float Input::GetAxisRaw(pravix::String* axisName)
{
    return InternalCalls::InputGetAxisRaw(axisName);
}

bool Input::GetButtonDown(pravix::String* buttonName)
{
    return InternalCalls::InputGetButtonDown(buttonName);
}

pravix::Array<pravix::Ref<pravix::String>>* Input::GetJoystickNames()
{
    return InternalCalls::InputGetJoystickNames();
}

Vector3 Input::GetMousePosition()
{
    Vector3 position;
    InternalCalls::InputGetMousePosition(&position);
    return position;
}

Vector2 Input::GetMouseScrollDelta()
{
    Vector2 delta;
    InternalCalls::InputGetMouseScrollDelta(&delta);
    return delta;
}

bool Input::GetMousePresent()
{
    return InternalCalls::InputGetMousePresent();
}

int32_t Input::GetTouchCount()
{
    return InternalCalls::InputGetTouchCount();
}

Touch Input::GetTouch(int32_t index)
{
    Touch touch;
    InternalCalls::InputGetTouch(index, &touch);
    return touch;
}

pravix::Array<Touch>* Input::GetTouches()
{
    const int32_t count = GetTouchCount();
    auto* touches = pravix::Array<Touch>::New(count);
    for (int32_t i = 0; i < count; i++)
        touches->Data()[i] = GetTouch(i);
    return touches;
}

bool Input::GetTouchSupported()
{
    return InternalCalls::InputGetTouchSupported();
}

pravix::String* Input::GetInputString()
{
    return InternalCalls::InputGetInputString();
}

IMECompositionMode Input::GetIMECompositionMode()
{
    return static_cast<IMECompositionMode>(InternalCalls::InputGetIMECompositionMode());
}

void Input::SetIMECompositionMode(IMECompositionMode mode)
{
    InternalCalls::InputSetIMECompositionMode(mode);
}

pravix::String* Input::GetCompositionString()
{
    return InternalCalls::InputGetCompositionString();
}

Vector2 Input::GetCompositionCursorPos()
{
    Vector2 position;
    InternalCalls::InputGetCompositionCursorPos(&position);
    return position;
}

void Input::SetCompositionCursorPos(Vector2 position)
{
    InternalCalls::InputSetCompositionCursorPos(&position);
}

Gyroscope* Input::GetGyro()
{
    if (s_MainGyro.Get() == nullptr)
        s_MainGyro = pravix::NewObject<Gyroscope>(InternalCalls::InputMainGyroIndex());
    return s_MainGyro.Get();
}
} // namespace TessalyEngine
