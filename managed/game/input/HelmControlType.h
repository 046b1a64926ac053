#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// The one numbering of controls: the slot of a control in a device, a profile mapping's target and the
// number a saved device binding keeps, so the values are stored data.
enum class HelmControlType : int32_t
{
    None = 0,
    LeftStickUp = 1,
    LeftStickDown = 2,
    LeftStickLeft = 3,
    LeftStickRight = 4,
    LeftStickButton = 5,
    RightStickUp = 6,
    RightStickDown = 7,
    RightStickLeft = 8,
    RightStickRight = 9,
    RightStickButton = 10,
    DPadUp = 11,
    DPadDown = 12,
    DPadLeft = 13,
    DPadRight = 14,
    FaceButton1 = 15,
    FaceButton2 = 16,
    FaceButton3 = 17,
    FaceButton4 = 18,
    LeftTrigger = 19,
    RightTrigger = 20,
    LeftShoulder = 21,
    RightShoulder = 22,
    Command = 23,
    MenuButton1 = 24,
    MenuButton2 = 25,
    MenuButton3 = 26,
    MenuButton4 = 27,
    MenuButton5 = 28,
    MenuButton6 = 29,
    MenuButton7 = 30,
    MenuButton8 = 31,
    MenuButton9 = 32,
    MenuButton10 = 33,
    MenuButton11 = 34,
    Extra1 = 35,
    Extra2 = 36,
    Extra3 = 37,
    Extra4 = 38,
    PointerPress = 39,
    PointerX = 40,
    PointerY = 41,
    Analog0 = 42,
    Analog19 = 61,
    Button0 = 62,
    Button19 = 81,
    Extra5 = 82,
};

constexpr int32_t kHelmControlTypeCount = 83;

// The enumerator's name of a code ("Analog7", "Button1"); null for a value outside 0..82.
pravix::String* HelmControlTypeName(int32_t code);
// The code of an enumerator name, case as written; false when the name is no enumerator.
bool HelmControlTypeFromName(pravix::String* name, int32_t& code);
} // namespace Game
