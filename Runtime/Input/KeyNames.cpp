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

struct NamedKey
{
    int code;
    const char* name;
};

// The keyboard's keys that are not printable characters, by code.
constexpr NamedKey kNamedKeys[] = {
    {8, "backspace"},    {9, "tab"},           {12, "clear"},        {13, "return"},      {19, "pause"},
    {27, "escape"},      {32, "space"},        {127, "delete"},      {266, "[.]"},        {267, "[/]"},
    {268, "[*]"},        {269, "[-]"},         {270, "[+]"},         {271, "enter"},      {272, "equals"},
    {273, "up"},         {274, "down"},        {275, "right"},       {276, "left"},       {277, "insert"},
    {278, "home"},       {279, "end"},         {280, "page up"},     {281, "page down"},  {300, "numlock"},
    {301, "caps lock"},  {302, "scroll lock"}, {303, "right shift"}, {304, "left shift"}, {305, "right ctrl"},
    {306, "left ctrl"},  {307, "right alt"},   {308, "left alt"},    {309, "right cmd"},  {310, "left cmd"},
    {311, "left super"}, {312, "right super"}, {313, "alt gr"},      {315, "help"},       {316, "print"},
    {317, "sys req"},    {318, "break"},       {319, "menu"},
};
constexpr int kFirstKeypadDigit = 256;
constexpr int kFirstFunctionKey = 282;
constexpr int kFunctionKeyCount = 15;

// A printable key is named by its character: the punctuation, the digits and the lower-case letters,
// never the capitals, which have no key of their own.
bool IsPrintableKey(int code)
{
    return (code >= 33 && code <= 36) || (code >= 38 && code <= 64) || (code >= 91 && code <= 122);
}

int KeyboardCode(const char* name)
{
    if (name[0] != '\0' && name[1] == '\0' && IsPrintableKey(static_cast<unsigned char>(name[0])))
        return static_cast<unsigned char>(name[0]);
    for (const NamedKey& key : kNamedKeys)
        if (std::strcmp(name, key.name) == 0)
            return key.code;
    // "[0]" to "[9]" are the keypad's digits.
    if (name[0] == '[' && name[1] >= '0' && name[1] <= '9' && name[2] == ']' && name[3] == '\0')
        return kFirstKeypadDigit + (name[1] - '0');
    const int function = ParseIndex(name, "f", 1, kFunctionKeyCount);
    return function > 0 ? kFirstFunctionKey + function - 1 : 0;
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
        return KeyboardCode(name);
    const int button = ParseIndex(rest, " button ", 0, kButtonsPerJoystick - 1);
    return button < 0 ? 0 : kFirstJoystickButton + joystick * kButtonsPerJoystick + button;
}
