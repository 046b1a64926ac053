#include "managed/game/input/HelmControlType.h"

#include <string_view>

#include "Platform/Pravix/StringView.h"

namespace Game
{
namespace
{
// Every enumerator's text in code order: the names of the twenty analogs and buttons are spelled out so
// that a name lookup is a plain comparison.
constexpr const char* kNames[kHelmControlTypeCount] = {
    "None",         "LeftStickUp",    "LeftStickDown",  "LeftStickLeft",   "LeftStickRight",   "LeftStickButton",
    "RightStickUp", "RightStickDown", "RightStickLeft", "RightStickRight", "RightStickButton", "DPadUp",
    "DPadDown",     "DPadLeft",       "DPadRight",      "FaceButton1",     "FaceButton2",      "FaceButton3",
    "FaceButton4",  "LeftTrigger",    "RightTrigger",   "LeftShoulder",    "RightShoulder",    "Command",
    "MenuButton1",  "MenuButton2",    "MenuButton3",    "MenuButton4",     "MenuButton5",      "MenuButton6",
    "MenuButton7",  "MenuButton8",    "MenuButton9",    "MenuButton10",    "MenuButton11",     "Extra1",
    "Extra2",       "Extra3",         "Extra4",         "PointerPress",    "PointerX",         "PointerY",
    "Analog0",      "Analog1",        "Analog2",        "Analog3",         "Analog4",          "Analog5",
    "Analog6",      "Analog7",        "Analog8",        "Analog9",         "Analog10",         "Analog11",
    "Analog12",     "Analog13",       "Analog14",       "Analog15",        "Analog16",         "Analog17",
    "Analog18",     "Analog19",       "Button0",        "Button1",         "Button2",          "Button3",
    "Button4",      "Button5",        "Button6",        "Button7",         "Button8",          "Button9",
    "Button10",     "Button11",       "Button12",       "Button13",        "Button14",         "Button15",
    "Button16",     "Button17",       "Button18",       "Button19",        "Extra5",
};

bool SameText(std::u16string_view text, const char* ascii)
{
    size_t i = 0;
    for (; ascii[i] != '\0'; i++)
        if (i >= text.size() || text[i] != static_cast<char16_t>(ascii[i]))
            return false;
    return i == text.size();
}
} // namespace

pravix::String* HelmControlTypeName(int32_t code)
{
    if (code < 0 || code >= kHelmControlTypeCount)
        return nullptr;
    return pravix::String::FromUTF8(kNames[code]);
}

bool HelmControlTypeFromName(pravix::String* name, int32_t& code)
{
    if (name == nullptr)
        return false;
    for (int32_t i = 0; i < kHelmControlTypeCount; i++)
        if (SameText(name->View(), kNames[i]))
        {
            code = i;
            return true;
        }
    return false;
}
} // namespace Game
