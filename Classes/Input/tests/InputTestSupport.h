#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Input/InputEnvironment.h"
#include "Runtime/Input/InputDeviceService.h"

namespace inputtests
{
// A portrait phone: 375×667 points shown at 750×1334 pixels.
class FakeInputEnvironment : public InputEnvironment
{
public:
    ios::View* gameView = nullptr;
    ios::Size gameViewBounds{375.0, 667.0};
    ios::Size screenPixels{750.0, 1334.0};
    ScreenOrientation orientation = kPortrait;

    ios::View* GameView() override { return gameView; }
    ios::Size ViewBounds(const void*) override { return gameViewBounds; }
    ios::Size ScreenPixelSize() override { return screenPixels; }
    ScreenOrientation ContentOrientation() override { return orientation; }
    bool IsMultipleTouchEnabled() override { return true; }
    bool IsForceTouchAvailable() override { return false; }
    bool IsSystemVersionAtLeast(int, int) override { return true; }
};

// The input manager's side: key names get codes in order of first use, the same codes for the whole
// run as the real input manager's (the controllers cache theirs once); states and axes are kept.
class FakeInputDevices : public InputDeviceService
{
public:
    static inline std::map<std::string, int> codes;
    std::map<int, bool> keys;
    std::map<std::pair<int, int>, float> axes;
    int mouseSimulations = 0;

    void SimulateMouseWithTouches(int) override { mouseSimulations++; }
    void SetJoystickAxis(int joystick, int axis, float value) override { axes[{joystick, axis}] = value; }
    void SetKeyState(int keyCode, bool pressed) override { keys[keyCode] = pressed; }
    int KeyCodeFromName(const char* name) override
    {
        auto found = codes.find(name);
        if (found == codes.end())
            found = codes.emplace(name, static_cast<int>(codes.size()) + 1).first;
        return found->second;
    }
    void GetJoystickNames(std::vector<std::string>& names) override { names.push_back("input manager joystick"); }

    bool Key(const std::string& name) { return keys[KeyCodeFromName(name.c_str())]; }
    float Axis(int joystick, int axis) { return axes[{joystick, axis}]; }
};

// Registers both fakes for a test's lifetime.
class ScopedInputFakes
{
public:
    ScopedInputFakes()
    {
        SetInputEnvironment(&environment);
        SetInputDeviceService(&devices);
    }
    ~ScopedInputFakes()
    {
        SetInputEnvironment(nullptr);
        SetInputDeviceService(nullptr);
    }
    ScopedInputFakes(const ScopedInputFakes&) = delete;
    ScopedInputFakes& operator=(const ScopedInputFakes&) = delete;

    FakeInputEnvironment environment;
    FakeInputDevices devices;
};
} // namespace inputtests
