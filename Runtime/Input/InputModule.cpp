#include "Runtime/Input/InputModule.h"

#include <string>
#include <vector>

#include "Runtime/Input/InputDeviceService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

namespace inputmoduledetail
{
// The input manager keeps no joystick list yet, so joystick names are dropped here; touches as mouse,
// buttons (keys) and the joystick axes reach it.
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
    void GetJoystickNames(std::vector<std::string>&) override {}
};

InputManagerDevices s_InputDevices;
} // namespace inputmoduledetail

void RegisterInputModule()
{
    InputManager::RegisterObjectClass();
    SetInputDeviceService(&inputmoduledetail::s_InputDevices);
}

TESSALY_MODULE_REGISTRATION(kInputModule, "tessaly_input", &RegisterInputModule, nullptr, "tessaly_baseclasses");
