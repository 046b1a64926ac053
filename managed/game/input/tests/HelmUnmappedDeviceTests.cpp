#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/game/input/HelmUnmappedDevice.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
class HelmUnmappedDeviceTest : public HelmInputTest
{
protected:
    HelmUnmappedDeviceTest()
    {
        for (int32_t axis = 0; axis < 4; axis++)
            world.DefineJoystickAxis(("joystick 1 analog " + std::to_string(axis)).c_str(), 1, axis);
        device =
            pravix::NewObject<HelmUnmappedDevice>(pravix::NewObject<HelmUnmappedProfile>(pravix::Str("Acme Stick")), 1);
    }

    void Step()
    {
        tick++;
        device->Update(tick, 0.1f);
        device->Commit(tick, 0.1f);
    }

    HelmUnmappedDevice* device = nullptr;
    uint64_t tick = 0;
};

TEST_F(HelmUnmappedDeviceTest, EveryAxisAndButtonHasAControlOfItsOwn)
{
    int32_t controls = 0;
    for (HelmDeviceControl* control : *device->Controls())
        controls += control != nullptr ? 1 : 0;
    EXPECT_EQ(controls, 45) << "the left stick's four, 20 analogs, 20 buttons and the command control";
    EXPECT_FALSE(device->IsKnown());
    EXPECT_TRUE(device->IsAttachable());
    EXPECT_EQ(device->Meta()->ToUTF8(), "\"Acme Stick\"");
    EXPECT_EQ(device->ControlByType(61)->Handle()->ToUTF8(), "Analog 19");
    EXPECT_EQ(device->ControlByType(62)->Handle()->ToUTF8(), "Button 0");
    EXPECT_EQ(device->ControlByType(42)->LowerDeadZone(), 0.2f);
    EXPECT_TRUE(device->Profile()->MatchesJoystickName(pravix::Str("acme stick")));
}

TEST_F(HelmUnmappedDeviceTest, TheAnalogScanComparesEachAxisWithWhereItRested)
{
    const struct
    {
        const char* name;
        float rest;
        float moved;
        HelmRangeKind kind;
    } cases[] = {
        {"rest 0 pushed past 0.5", 0.0f, 0.8f, HelmRangeKind::Positive},
        {"rest 0 pulled past -0.5", 0.0f, -0.8f, HelmRangeKind::Negative},
        {"rest -1 to past 0.5", -1.0f, 0.8f, HelmRangeKind::Symmetric},
        {"rest -1 to 0", -1.0f, 0.0f, HelmRangeKind::Positive},
        {"rest +1 back to 0", 1.0f, 0.0f, HelmRangeKind::Negative},
        {"exactly 0.5 does not count", 0.0f, 0.5f, HelmRangeKind::Empty},
    };
    for (const auto& c : cases)
    {
        world.MoveJoystickAxis(1, 3, c.rest);
        Step();
        device->TakeSnapshot();
        world.MoveJoystickAxis(1, 3, c.moved);
        Step();
        LogCapture log;
        const HelmRawInput found = device->FirstMovedAnalog();
        const bool none = c.kind == HelmRangeKind::Empty;
        const HelmRawInput expected = none ? HelmRawInput::None() : HelmRawInput{45, c.kind};
        EXPECT_EQ(found, expected) << c.name;
        EXPECT_EQ(log.Entries().size(), none ? 60u : 12u) << c.name << ": three lines per axis examined";
    }
}

TEST_F(HelmUnmappedDeviceTest, TheButtonScanGivesTheLowestHeldButton)
{
    Step();
    EXPECT_EQ(device->FirstPressedButton(), HelmRawInput::None());
    world.HoldKeyNamed("joystick 1 button 9", true);
    world.HoldKeyNamed("joystick 1 button 4", true);
    Step();
    EXPECT_EQ(device->FirstPressedButton(), (HelmRawInput{66, HelmRangeKind::Positive}));
}
} // namespace
} // namespace Game
