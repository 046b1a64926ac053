#include "Classes/Input/GameControllers.h"

#include <cstring>

#include "Platform/iOS/Input/GameController.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Input/InputDeviceService.h"

namespace gamecontrollers
{
struct AllJoysticksButton
{
    int32_t keyCode = 0;
    bool pressed = false;
};

bool s_SetUp = false;
AllJoysticksButton s_AllJoysticks[BTN_COUNT];
// One per controller index 0 to 3: the pause button shows as button 0 held for one frame.
bool s_PauseFlags[4] = {};

void ControllerPausedHandler(ios::GameController& controller)
{
    const auto& controllers = ios::GameController::Controllers();
    for (size_t i = 0; i < controllers.size() && i < 4; i++)
    {
        if (controllers[i].get() == &controller)
            s_PauseFlags[i] = !s_PauseFlags[i];
    }
}

// The framework is part of the headless device: only the key codes need looking up.
void SetUpGameControllers()
{
    for (int i = 0; i < BTN_COUNT; i++)
        s_AllJoysticks[i].keyCode = EngineKeyCodeFromName(FormatToString("joystick button %d", i).c_str());
    s_SetUp = true;
}

void ReportJoystickElement(int index, int number, const ios::ButtonInput& element)
{
    ReportAggregatedJoystickButton(index + 1, number, element.pressed);
    // Any pressure counts as full: a half-pressed trigger reads 1.
    EngineSetJoystickAxis(index + 1, number, element.value != 0.0f ? 1.0f : 0.0f);
}

void ReportButtons(int index, const ios::Gamepad& pad, const ios::ExtendedGamepad* extended)
{
    ReportJoystickElement(index, 4, pad.dpad.up);
    ReportJoystickElement(index, 5, pad.dpad.right);
    ReportJoystickElement(index, 6, pad.dpad.down);
    ReportJoystickElement(index, 7, pad.dpad.left);
    ReportJoystickElement(index, 8, pad.leftShoulder);
    ReportJoystickElement(index, 9, pad.rightShoulder);
    if (extended != nullptr)
    {
        ReportJoystickElement(index, 10, extended->leftTrigger);
        ReportJoystickElement(index, 11, extended->rightTrigger);
    }
    ReportJoystickElement(index, 12, pad.buttonY);
    ReportJoystickElement(index, 13, pad.buttonB);
    ReportJoystickElement(index, 14, pad.buttonA);
    ReportJoystickElement(index, 15, pad.buttonX);
}

void ReportVector(int joystick, int firstAxis, const ios::Vector3& v)
{
    EngineSetJoystickAxis(joystick, firstAxis, static_cast<float>(v.x));
    EngineSetJoystickAxis(joystick, firstAxis + 1, static_cast<float>(v.y));
    EngineSetJoystickAxis(joystick, firstAxis + 2, static_cast<float>(v.z));
}
} // namespace gamecontrollers

void ReportAggregatedJoystickButton(int joystick, int button, bool pressed)
{
    if (button < 0 || button >= BTN_COUNT)
    {
        ReportMessage("buttonNum < BTN_COUNT", 0, __FILE__, __LINE__, kLogAssert, 0);
        return;
    }
    EngineSetJoystickButton(EngineKeyCodeFromName(FormatToString("joystick %d button %d", joystick, button).c_str()),
                            pressed);
    gamecontrollers::s_AllJoysticks[button].pressed |= pressed;
}

void PollGameControllers()
{
    using namespace gamecontrollers;
    if (!s_SetUp)
        SetUpGameControllers();
    for (AllJoysticksButton& button : s_AllJoysticks)
        button.pressed = false;
    const auto& controllers = ios::GameController::Controllers();
    for (size_t i = 0; i < controllers.size(); i++)
    {
        ios::GameController& controller = *controllers[i];
        const int index = static_cast<int>(i);
        const int joystick = index + 1;
        if (!controller.controllerPausedHandler)
            controller.controllerPausedHandler = ControllerPausedHandler;
        if (controller.extendedGamepad)
        {
            const ios::ExtendedGamepad& pad = *controller.extendedGamepad;
            EngineSetJoystickAxis(joystick, 0, pad.leftThumbstick.xAxis);
            EngineSetJoystickAxis(joystick, 1, -pad.leftThumbstick.yAxis);
            EngineSetJoystickAxis(joystick, 2, pad.rightThumbstick.xAxis);
            EngineSetJoystickAxis(joystick, 3, -pad.rightThumbstick.yAxis);
            ReportButtons(index, pad, &pad);
        }
        else if (controller.gamepad)
        {
            const ios::Gamepad& pad = *controller.gamepad;
            EngineSetJoystickAxis(joystick, 0, pad.dpad.xAxis);
            EngineSetJoystickAxis(joystick, 1, -pad.dpad.yAxis);
            ReportButtons(index, pad, nullptr);
        }
        if (controller.motion)
        {
            // Gravity's first axis is 15, as button X's: gravity overwrites it.
            ReportVector(joystick, 15, controller.motion->gravity);
            ReportVector(joystick, 18, controller.motion->userAcceleration);
            ReportVector(joystick, 21, controller.motion->rotationRate);
            const ios::Quaternion& q = controller.motion->attitude;
            EngineSetJoystickAxis(joystick, 24, static_cast<float>(q.x));
            EngineSetJoystickAxis(joystick, 25, static_cast<float>(q.y));
            EngineSetJoystickAxis(joystick, 26, static_cast<float>(q.z));
            EngineSetJoystickAxis(joystick, 27, static_cast<float>(q.w));
        }
        const bool paused = index < 4 && s_PauseFlags[index];
        ReportAggregatedJoystickButton(joystick, 0, paused);
        if (index < 4)
            s_PauseFlags[index] = false;
    }
    for (const AllJoysticksButton& button : s_AllJoysticks)
        EngineSetJoystickButton(button.keyCode, button.pressed);
}

int GetJoystickCount()
{
    return static_cast<int>(ios::GameController::Controllers().size());
}

void GetJoystickName(int index, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    const auto& controllers = ios::GameController::Controllers();
    if (index < 0 || static_cast<size_t>(index) >= controllers.size())
    {
        FormatToBuffer(buffer, static_cast<size_t>(size), "%s", "unknown");
        return;
    }
    const ios::GameController& controller = *controllers[static_cast<size_t>(index)];
    const char* connection = controller.vendorName.find("Forwarded") != std::string::npos ? "unknown"
                             : controller.attachedToDevice                                ? "wired"
                                                                                          : "wireless";
    FormatToBuffer(buffer, static_cast<size_t>(size), "[%s,%s] joystick %d by %s",
                   controller.extendedGamepad ? "extended" : "basic", connection, index + 1,
                   controller.vendorName.c_str());
}

void GetJoystickNames(std::vector<std::string>& names)
{
    names.clear();
    for (int i = 0; i < GetJoystickCount(); i++)
    {
        char buffer[128] = {};
        GetJoystickName(i, buffer, sizeof(buffer));
        names.push_back(buffer);
    }
    if (InputDeviceService* service = GetInputDeviceService())
        service->GetJoystickNames(names);
}
