#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmCustomProfile.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmJoystickProfile.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
// A pad whose mappings a test lists: the sticks' and triggers' factories on the shared sources.
class ListedPadProfile : public HelmJoystickProfile
{
    PRAVIX_OBJECT(ListedPadProfile, HelmJoystickProfile)
public:
    ListedPadProfile() = default;
};
} // namespace Game

GAME_CLASS(ListedPadProfile, Game::HelmJoystickProfile) {}

namespace Game
{
namespace
{
using Mappings = HelmProfile::MappingArray;
using Texts = HelmProfile::TextArray;

class HelmEngineDeviceTest : public HelmInputTest
{
protected:
    // The joystick's axis as the engine axis its analog source reads.
    void DefineAxis(int32_t joystick, int32_t axis)
    {
        world.DefineJoystickAxis(("joystick " + std::to_string(joystick) + " analog " + std::to_string(axis)).c_str(),
                                 joystick, axis);
    }
    void Move(int32_t joystick, int32_t axis, float value) { world.MoveJoystickAxis(joystick, axis, value); }

    ListedPadProfile* Pad(std::initializer_list<pravix::Ref<HelmMapping>> analogs,
                          std::initializer_list<pravix::Ref<HelmMapping>> buttons = {})
    {
        ListedPadProfile* profile = pravix::NewObject<ListedPadProfile>();
        profile->SetDisplayName(pravix::Str("Listed Pad"));
        profile->SetLowerDeadZone(0.0f);
        profile->SetUpperDeadZone(1.0f);
        profile->SetAnalogMappingList(Mappings::From(analogs));
        profile->SetButtonMappingList(Mappings::From(buttons));
        return profile;
    }

    // One device update and commit at the tick.
    void Step(HelmDevice* device, uint64_t tick)
    {
        device->Update(tick, 0.1f);
        device->Commit(tick, 0.1f);
    }
};

TEST_F(HelmEngineDeviceTest, ADeviceHasOneControlPerMappingAndTheProfilesLimits)
{
    ListedPadProfile* profile = Pad({HelmJoystickProfile::MapLeftStickUp(HelmJoystickProfile::SharedAnalog(1))},
                                    {HelmJoystickProfile::MapLeftStickUp(HelmJoystickProfile::SharedButton(0))});
    profile->ButtonMappingList()->Data()[0]->SetTargetCode(15);
    profile->SetLowerDeadZone(0.3f);
    profile->SetMetaText(pravix::Str("meta"));
    HelmMapping* analog = profile->AnalogMappingList()->Data()[0];
    analog->SetLowerDeadZone(0.1f);
    analog->SetUpperDeadZone(0.7f);
    analog->SetSensitivity(0.5f);
    analog->SetRaw(true);

    HelmEngineDevice* device = pravix::NewObject<HelmEngineDevice>(profile, 3);
    EXPECT_EQ(device->Name()->ToUTF8(), "Listed Pad");
    EXPECT_EQ(device->Meta()->ToUTF8(), "meta");
    EXPECT_EQ(device->ListOrder, 103);
    HelmDeviceControl* up = device->LeftStickUp();
    EXPECT_EQ(up->Handle()->ToUTF8(), "Left Stick Up");
    EXPECT_EQ(up->LowerDeadZone(), 0.3f);
    EXPECT_EQ(up->UpperDeadZone(), 0.7f);
    EXPECT_EQ(up->Sensitivity(), 0.5f);
    EXPECT_TRUE(up->Raw());
    EXPECT_TRUE(device->HasControl(15));
    EXPECT_EQ(pravix::NewObject<HelmEngineDevice>(profile)->ListOrder, INT32_MAX);
    EXPECT_THROW(pravix::NewObject<HelmEngineDevice>(nullptr), pravix::NullReferenceException*);

    device->SetProfile(nullptr);
    EXPECT_FALSE(device->IsKnown());
    EXPECT_FALSE(device->IsAttachable());
}

TEST_F(HelmEngineDeviceTest, StickHalvesAndThePadsFlippedPairDriveTheirCodes)
{
    DefineAxis(1, 1);
    DefineAxis(1, 5);
    HelmJoystickAnalogSource* stickY = HelmJoystickProfile::SharedAnalog(1);
    HelmJoystickAnalogSource* padY = HelmJoystickProfile::SharedAnalog(5);
    HelmEngineDevice* plain = pravix::NewObject<HelmEngineDevice>(
        Pad({HelmJoystickProfile::MapLeftStickUp(stickY), HelmJoystickProfile::MapLeftStickDown(stickY),
             HelmJoystickProfile::MapDPadUp(padY), HelmJoystickProfile::MapDPadDown(padY)}),
        1);
    HelmEngineDevice* flipped = pravix::NewObject<HelmEngineDevice>(
        Pad({HelmJoystickProfile::MapDPadUpFlipped(padY), HelmJoystickProfile::MapDPadDownFlipped(padY)}), 1);
    Move(1, 1, -0.6f);
    Move(1, 5, 1.0f);
    Step(plain, 1);
    Step(flipped, 1);
    EXPECT_NEAR(plain->LeftStickUp()->Value(), 0.6f, 1e-6f);
    EXPECT_EQ(plain->LeftStickDown()->Value(), 0.0f);
    EXPECT_EQ(plain->DPadUp()->Value(), 0.0f);
    EXPECT_EQ(plain->DPadDown()->Value(), 1.0f);
    EXPECT_EQ(flipped->DPadUp()->Value(), 1.0f);
    EXPECT_EQ(flipped->DPadDown()->Value(), 0.0f);
}

TEST_F(HelmEngineDeviceTest, ATriggerSkipsAnExactZeroUntilItMoves)
{
    DefineAxis(1, 2);
    HelmEngineDevice* device = pravix::NewObject<HelmEngineDevice>(
        Pad({HelmJoystickProfile::MapLeftTrigger(HelmJoystickProfile::SharedAnalog(2))}), 1);
    HelmDeviceControl* trigger = device->ControlByType(19);
    Move(1, 2, 0.0f);
    Step(device, 1);
    EXPECT_EQ(trigger->Value(), 0.0f) << "an untouched trigger's 0 is not its half way";
    Move(1, 2, -1.0f);
    Step(device, 2);
    EXPECT_EQ(trigger->Value(), 0.0f);
    Move(1, 2, 1.0f);
    Step(device, 3);
    EXPECT_EQ(trigger->Value(), 1.0f);
    Move(1, 2, 0.0f);
    Step(device, 4);
    EXPECT_NEAR(trigger->Value(), 0.5f, 1e-6f) << "once moved, a 0 is fed";
}

TEST_F(HelmEngineDeviceTest, JoystickSourcesReadTheirDevicesJoystick)
{
    DefineAxis(2, 0);
    ListedPadProfile* profile = Pad({HelmJoystickProfile::MapLeftStickRight(HelmJoystickProfile::SharedAnalog(0))},
                                    {HelmJoystickProfile::MapLeftStickRight(HelmJoystickProfile::SharedButton(3))});
    profile->ButtonMappingList()->Data()[0]->SetTargetCode(15);
    HelmEngineDevice* second = pravix::NewObject<HelmEngineDevice>(profile, 2);
    HelmEngineDevice* first = pravix::NewObject<HelmEngineDevice>(profile, 1);
    Move(2, 0, 0.5f);
    world.HoldKeyNamed("joystick 2 button 3", true);
    Step(second, 1);
    Step(first, 1);
    EXPECT_EQ(second->LeftStickRight()->Value(), 0.5f);
    EXPECT_TRUE(second->ControlByType(15)->IsPressed());
    EXPECT_EQ(first->LeftStickRight()->Value(), 0.0f);
    EXPECT_FALSE(first->ControlByType(15)->IsPressed());

    // The engine numbers eleven joysticks, the name tables ten: the eleventh reads nothing rather than
    // stopping the update.
    HelmEngineDevice* eleventh = pravix::NewObject<HelmEngineDevice>(profile, 11);
    EXPECT_NO_THROW(Step(eleventh, 1));
    EXPECT_EQ(eleventh->LeftStickRight()->Value(), 0.0f);
    EXPECT_THROW(HelmJoystickProfile::SharedAnalog(0)->GetValue(pravix::NewObject<HelmEngineDevice>(profile)),
                 pravix::IndexOutOfRangeException*);
    EXPECT_THROW(HelmJoystickProfile::Analog(20)->GetValue(first), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(HelmJoystickProfile::SharedAnalog(0)->GetValue(HelmDevice::Null()), pravix::NullReferenceException*);
}

TEST_F(HelmEngineDeviceTest, JoystickProfilesMatchNamesPatternsAndFallbacks)
{
    ListedPadProfile* listed = Pad({});
    EXPECT_FALSE(listed->IsJoystick());
    EXPECT_FALSE(listed->MatchesNameOrFallback(pravix::Str("Acme Pad")));
    listed->SetJoystickNameList(Texts::From({pravix::Str("Acme Pad")}));
    listed->SetJoystickNamePatterns(Texts::From({pravix::Str("wired.*acme")}));
    ListedPadProfile* fallback = Pad({});
    fallback->SetFallbackNamePattern(pravix::String::Empty());
    const struct
    {
        const char* name;
        bool byName;
        bool byFallback;
    } cases[] = {
        {"acme pad", true, true},
        {"Acme Pad 2", false, true},
        {"[extended,Wired] joystick 1 by ACME", true, true},
        {"", false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(listed->MatchesJoystickName(pravix::Str(c.name)), c.byName) << c.name;
        EXPECT_FALSE(listed->MatchesFallbackPattern(pravix::Str(c.name))) << c.name;
        EXPECT_FALSE(fallback->MatchesJoystickName(pravix::Str(c.name))) << c.name;
        EXPECT_EQ(fallback->MatchesNameOrFallback(pravix::Str(c.name)), c.byFallback) << c.name;
    }
    EXPECT_TRUE(fallback->IsJoystick());
    fallback->SetFallbackNamePattern(pravix::Str("(unclosed"));
    EXPECT_THROW(fallback->MatchesFallbackPattern(pravix::Str("x")), pravix::ArgumentException*);
}
} // namespace
} // namespace Game
