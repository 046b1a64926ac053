#include "Runtime/Input/InputDeviceService.h"

namespace inputdeviceservice
{
InputDeviceService* s_Service = nullptr;
} // namespace inputdeviceservice

void SetInputDeviceService(InputDeviceService* service)
{
    inputdeviceservice::s_Service = service;
}

InputDeviceService* GetInputDeviceService()
{
    return inputdeviceservice::s_Service;
}

void EngineSetJoystickAxis(int joystick, int axis, float value)
{
    if (InputDeviceService* service = inputdeviceservice::s_Service)
        service->SetJoystickAxis(joystick, axis, value);
}

void EngineSetJoystickButton(int keyCode, bool pressed)
{
    if (InputDeviceService* service = inputdeviceservice::s_Service)
        service->SetKeyState(keyCode, pressed);
}

int EngineKeyCodeFromName(const char* name)
{
    InputDeviceService* service = inputdeviceservice::s_Service;
    return service != nullptr && name != nullptr && name[0] != '\0' ? service->KeyCodeFromName(name) : 0;
}

void SimulateMouseWithTouches(int argument)
{
    if (InputDeviceService* service = inputdeviceservice::s_Service)
        service->SimulateMouseWithTouches(argument);
}
