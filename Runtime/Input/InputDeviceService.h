#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the shell's touches, sensors and controllers hand to the input manager. The input module
// registers the input manager's side at start-up; without it (or without a loaded input manager) key
// and axis states go nowhere, and without it every key name is unknown. Main thread only.
class InputDeviceService
{
public:
    virtual ~InputDeviceService() = default;
    // Mouse buttons and position from the published touches.
    virtual void SimulateMouseWithTouches(int argument) = 0;
    // Ignored outside the joystick table.
    virtual void SetJoystickAxis(int joystick, int axis, float value) = 0;
    virtual void SetKeyState(int keyCode, bool pressed) = 0;
    // 0 for an empty or unknown name.
    virtual int KeyCodeFromName(const char* name) = 0;
    // Appends the input manager's own joystick names.
    virtual void GetJoystickNames(std::vector<std::string>& names) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetInputDeviceService(InputDeviceService* service)
{
    ModuleServiceSlot<InputDeviceService>::Set(service);
}
inline InputDeviceService* GetInputDeviceService()
{
    return ModuleServiceSlot<InputDeviceService>::Get();
}

void EngineSetJoystickAxis(int joystick, int axis, float value);
void EngineSetJoystickButton(int keyCode, bool pressed);
int EngineKeyCodeFromName(const char* name);
void SimulateMouseWithTouches(int argument);
