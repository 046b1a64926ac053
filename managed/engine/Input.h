#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Touch.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.IMECompositionMode: the input method's composition mode, kept as the script set it.
enum IMECompositionMode : int32_t
{
};

// TessalyEngine.Gyroscope: the device's attitude as its motion sensors last reported it.
class Gyroscope : public pravix::Object
{
    PRAVIX_OBJECT(Gyroscope, pravix::Object)
public:
    explicit Gyroscope(int32_t index) : m_GyroIndex(index) {}

    Quaternion GetAttitude();

private:
    int32_t m_GyroIndex = 0;
};

// TessalyEngine.Input: keys, mouse buttons, axes, touches and the text input of the current frame, read
// from the engine at every call. Key codes run from 1 to 569 (0: no key); mouse button b is key 323 + b.
// Main thread.
class Input
{
public:
    Input() = delete;

    // ArgumentException "Invalid KeyCode enum." outside 0 to 569; 0 answers false.
    static bool GetKey(int32_t keyCode) { return GetKeyInt(keyCode); }
    // ArgumentException "Input Key named: <name> is unknown" for a name the key table lacks.
    static bool GetKey(pravix::String* name) { return GetKeyString(name); }
    static bool GetKeyDown(int32_t keyCode) { return GetKeyDownInt(keyCode); }
    static bool GetKeyDown(pravix::String* name) { return GetKeyDownString(name); }
    static bool GetKeyUp(int32_t keyCode) { return GetKeyUpInt(keyCode); }
    static bool GetKeyInt(int32_t keyCode);
    static bool GetKeyString(pravix::String* name);
    static bool GetKeyUpInt(int32_t keyCode);
    static bool GetKeyDownInt(int32_t keyCode);
    static bool GetKeyDownString(pravix::String* name);
    // ArgumentException "Invalid mouse button index." outside 0 to 6.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static bool GetAnyKeyDown();

    // The axis of that name with the largest magnitude, as the input manager's settings drive it.
    static float GetAxis(pravix::String* axisName);
    static float GetAxisRaw(pravix::String* axisName);
    static bool GetButtonDown(pravix::String* buttonName);
    static pravix::Array<pravix::Ref<pravix::String>>* GetJoystickNames();

    static Vector3 GetMousePosition();
    static Vector2 GetMouseScrollDelta();
    static bool GetMousePresent();

    static int32_t GetTouchCount();
    // ArgumentException "Index out of bounds." outside the current touches.
    static Touch GetTouch(int32_t index);
    static pravix::Array<Touch>* GetTouches();
    static bool GetTouchSupported();

    static pravix::String* GetInputString();
    static IMECompositionMode GetIMECompositionMode();
    static void SetIMECompositionMode(IMECompositionMode mode);
    static pravix::String* GetCompositionString();
    static Vector2 GetCompositionCursorPos();
    static void SetCompositionCursorPos(Vector2 position);

    // The device's gyroscope, made on first request.
    static Gyroscope* GetGyro();

private:
    static inline pravix::Ref<Gyroscope> s_MainGyro;
};
} // namespace TessalyEngine
