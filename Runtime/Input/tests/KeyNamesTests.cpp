#include <gtest/gtest.h>

#include "Runtime/Input/KeyNames.h"

TEST(KeyNames, KeysMouseAndJoystickButtonsHaveTheirCodesAndAnythingElseIsUnknown)
{
    struct Case
    {
        const char* name;
        int keyCode;
    };
    const Case cases[] = {
        {"a", 97},
        {"z", 122},
        {"1", 49},
        {"[", 91},
        {"backspace", 8},
        {"return", 13},
        {"escape", 27},
        {"space", 32},
        {"delete", 127},
        {"[0]", 256},
        {"[9]", 265},
        {"[+]", 270},
        {"enter", 271},
        {"up", 273},
        {"page down", 281},
        {"f1", 282},
        {"f15", 296},
        {"left shift", 304},
        {"right alt", 307},
        {"left alt", 308},
        {"menu", 319},
        {"mouse 0", 323},
        {"mouse 6", 329},
        {"joystick button 0", 330},
        {"joystick button 19", 349},
        {"joystick 1 button 0", 350},
        {"joystick 2 button 3", 373},
        {"joystick 11 button 19", 569},
        // Past the table, or not quite a name of it.
        {"mouse 7", 0},
        {"joystick button 20", 0},
        {"joystick 0 button 1", 0},
        {"joystick 12 button 0", 0},
        {"joystick 1 button 20", 0},
        {"joystick 01 button 1", 0},
        {"joystick 1 button 1 ", 0},
        {"joystick 1", 0},
        {"joystick button -1", 0},
        {"joystick button 99999999999", 0},
        {"Mouse 0", 0},
        {"A", 0},
        {"Left Shift", 0},
        {"%", 0},
        {"f0", 0},
        {"f16", 0},
        {"[10]", 0},
        {"ab", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyNameToCode(c.name), c.keyCode) << '"' << c.name << '"';
    EXPECT_EQ(KeyNameToCode(nullptr), 0);
}
