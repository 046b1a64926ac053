#include "Runtime/Input/InputDeviceService.h"

void EngineSetJoystickAxis(int joystick, int axis, float value)
{
    if (InputDeviceService* service = GetInputDeviceService())
        service->SetJoystickAxis(joystick, axis, value);
}

void EngineSetJoystickButton(int keyCode, bool pressed)
{
    if (InputDeviceService* service = GetInputDeviceService())
        service->SetKeyState(keyCode, pressed);
}

int EngineKeyCodeFromName(const char* name)
{
    InputDeviceService* service = GetInputDeviceService();
    return service != nullptr && name != nullptr && name[0] != '\0' ? service->KeyCodeFromName(name) : 0;
}

void SimulateMouseWithTouches(int argument)
{
    if (InputDeviceService* service = GetInputDeviceService())
        service->SimulateMouseWithTouches(argument);
}
