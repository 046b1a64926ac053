#include "Runtime/Input/KeyNames.h"

#include <cstring>

#include "Runtime/Input/InputManager.h"

namespace keynamesdetail
{
constexpr int kFirstMouseButton = 323;
constexpr int kMouseButtonCount = 7;
constexpr int kFirstJoystickButton = 330;
constexpr int kButtonsPerJoystick = 20;
// Joystick 0 stands for any joystick; the rest of the key table holds joysticks 1 to 11.
constexpr int kJoystickCount = (InputManager::kKeyCodeCount - kFirstJoystickButton) / kButtonsPerJoystick;

// The number in first..last that follows prefix; it ends the text unless end is given to receive
// where it stops. -1 for anything else.
int ParseIndex(const char* text, const char* prefix, int first, int last, const char** end = nullptr)
{
    const size_t length = std::strlen(prefix);
    if (std::strncmp(text, prefix, length) != 0)
        return -1;
    const char* digits = text + length;
    // No sign, no leading zero, nothing a strtol would skip.
    if (digits[0] < '0' || digits[0] > '9' || (digits[0] == '0' && digits[1] >= '0' && digits[1] <= '9'))
        return -1;
    int value = 0;
    const char* cursor = digits;
    while (*cursor >= '0' && *cursor <= '9' && value <= last)
        value = value * 10 + (*cursor++ - '0');
    if (value < first || value > last || (end == nullptr && *cursor != '\0'))
        return -1;
    if (end != nullptr)
        *end = cursor;
    return value;
}
} // namespace keynamesdetail

int KeyNameToCode(const char* name)
{
    using namespace keynamesdetail;
    if (name == nullptr)
        return 0;
    const int mouse = ParseIndex(name, "mouse ", 0, kMouseButtonCount - 1);
    if (mouse >= 0)
        return kFirstMouseButton + mouse;
    const int anyJoystickButton = ParseIndex(name, "joystick button ", 0, kButtonsPerJoystick - 1);
    if (anyJoystickButton >= 0)
        return kFirstJoystickButton + anyJoystickButton;
    const char* rest = nullptr;
    const int joystick = ParseIndex(name, "joystick ", 1, kJoystickCount - 1, &rest);
    if (joystick < 0)
        return 0;
    const int button = ParseIndex(rest, " button ", 0, kButtonsPerJoystick - 1);
    return button < 0 ? 0 : kFirstJoystickButton + joystick * kButtonsPerJoystick + button;
}
