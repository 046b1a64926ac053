#include "Runtime/Input/InputModule.h"

#include <string>
#include <vector>

#include "Runtime/Input/InputDeviceService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

namespace inputmoduledetail
{
// Everything reaches the loaded input manager; without one, key states and axes go nowhere and no
// joystick name is added.
class InputManagerDevices : public InputDeviceService
{
public:
    void SimulateMouseWithTouches(int) override
    {
        if (InputManager* input = GetInputManager())
            input->SimulateMouseWithTouches();
    }
    void SetJoystickAxis(int joystick, int axis, float value) override
    {
        if (InputManager* input = GetInputManager())
            input->SetJoystickAxis(joystick, axis, value);
    }
    void SetKeyState(int keyCode, bool pressed) override
    {
        if (InputManager* input = GetInputManager())
            input->SetKeyState(keyCode, pressed);
    }
    int KeyCodeFromName(const char* name) override { return KeyNameToCode(name); }
    void GetJoystickNames(std::vector<std::string>& names) override
    {
        if (const InputManager* input = GetInputManager())
            input->GetJoystickNames(names);
    }
};

InputManagerDevices s_InputDevices;
} // namespace inputmoduledetail

void RegisterInputModule()
{
    InputManager::RegisterObjectClass();
    SetInputDeviceService(&inputmoduledetail::s_InputDevices);
}

TESSALY_MODULE_REGISTRATION(tessaly_input, &RegisterInputModule, nullptr);
