#include <gtest/gtest.h>

#include "Runtime/Input/KeyNames.h"

TEST(KeyNames, MouseAndJoystickButtonsHaveTheirCodesAndAnythingElseIsUnknown)
{
    struct Case
    {
        const char* name;
        int keyCode;
    };
    const Case cases[] = {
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
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyNameToCode(c.name), c.keyCode) << '"' << c.name << '"';
    EXPECT_EQ(KeyNameToCode(nullptr), 0);
}
