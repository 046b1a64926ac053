#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmGyroAxisSource.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmJoystickManager.h"
#include "managed/game/input/HelmKeyAxisSource.h"
#include "managed/game/input/HelmKeySource.h"
#include "managed/game/input/profiles/GameKeyboardProfile.h"
#include "managed/game/input/profiles/HelmBuiltInProfile.h"
#include "managed/game/input/profiles/HelmProfileRegistry.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
class HelmBuiltInDeviceTest : public HelmInputTest
{
protected:
    static HelmProfile* Create(const char* className) { return HelmProfileRegistry::Create(pravix::Str(className)); }

    static int32_t ControlCount(HelmDevice* device)
    {
        int32_t count = 0;
        for (int32_t code = 0; code < kHelmControlTypeCount; code++)
            count += device->HasControl(code) ? 1 : 0;
        return count;
    }

    static float Value(HelmDevice* device, int32_t code) { return device->ControlByType(code)->Value(); }

    void Step(HelmDevice* device, uint64_t tick)
    {
        device->Update(tick, 0.1f);
        device->Commit(tick, 0.1f);
    }

    // The rotation of the forward axis about y or x that puts `tilt` on that axis of the forward vector.
    void TiltTowardsX(float tilt)
    {
        const float half = std::asin(tilt) / 2.0f;
        world.SetGyroAttitude(0.0f, std::sin(half), 0.0f, std::cos(half));
    }
};

TEST_F(HelmBuiltInDeviceTest, TheRegistryCreatesOnlyRegisteredProfileClasses)
{
    pravix::Ref<HelmProfile> qualified(Create("Game.HelmGamepadProfile01"));
    pravix::Ref<HelmProfile> bare(Create("HelmGamepadProfile01"));
    ASSERT_NE(qualified.Get(), nullptr);
    ASSERT_NE(bare.Get(), nullptr);
    EXPECT_NE(qualified.Get(), bare.Get()) << "a new profile at every creation";
    EXPECT_EQ(qualified->GetClass(), bare->GetClass());
    EXPECT_NE(Create("GameKeyboardProfile"), nullptr);
    for (const char* name : {"HelmGamepadProfile87", "HelmJoystickManager", "Game.HelmProfile", "System.Object", ""})
        EXPECT_EQ(Create(name), nullptr) << name;
    EXPECT_EQ(HelmProfileRegistry::Create(nullptr), nullptr);
}

TEST_F(HelmBuiltInDeviceTest, TheFirstClassicPadReadsItsStickHalvesThroughTheDeadZones)
{
    world.DefineJoystickAxis("joystick 1 analog 1", 1, 1);
    pravix::Ref<HelmEngineDevice> device(pravix::NewObject<HelmEngineDevice>(Create("HelmGamepadProfile01"), 1));
    EXPECT_EQ(ControlCount(device), 26) << "25 mapped codes and the command control";

    world.MoveJoystickAxis(1, 1, -0.6f);
    Step(device, 1);
    EXPECT_NEAR(Value(device, 1), 0.571f, 1e-3f) << "(0.6 - 0.2) / (0.9 - 0.2)";
    EXPECT_FLOAT_EQ(Value(device, 2), 0.0f);
    EXPECT_FLOAT_EQ(device->LeftStick()->Value().x, 0.0f);
    EXPECT_NEAR(device->LeftStick()->Value().y, 0.571f, 1e-3f);
}

TEST_F(HelmBuiltInDeviceTest, OnThisPlayersPlatformOnlyTheCatchAllProfileSuitsAndEveryPadGetsIt)
{
    world.SetSystemTexts("Linux 6.1.0-13", "x86_64");
    world.SetJoystickNames({"[usb,extended] joystick 1 by Acme", "Gamepad 01"});
    ASSERT_TRUE(HelmInputManager::RunSetup());
    HelmJoystickManager* manager = HelmInputManager::GetDeviceManagerOfClass<HelmJoystickManager>();
    ASSERT_EQ(manager->SystemProfiles()->Count(), 1);
    HelmProfile* catchAll = (*manager->SystemProfiles())[0];
    EXPECT_EQ(static_cast<pravix::RuntimeType*>(catchAll->GetClass()->SystemType())->GetName()->ToUTF8(),
              "HelmGamepadProfile08");
    ASSERT_EQ(manager->Devices()->Count(), 2);
    for (int32_t i = 0; i < 2; i++)
    {
        auto* device = pravix::As<HelmEngineDevice>((*manager->Devices())[i]);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->Profile(), catchAll) << "even a name another platform's profile lists";
        EXPECT_EQ(device->ListOrder, 101 + i);
        EXPECT_FLOAT_EQ(device->ControlByType(1)->LowerDeadZone(), 0.05f);
        EXPECT_FLOAT_EQ(device->ControlByType(1)->UpperDeadZone(), 0.95f);
    }
}

TEST_F(HelmBuiltInDeviceTest, OnlyTheRulesOfThisPlatformIgnoreAJoystick)
{
    // Platform 8: the empty name and the older engines' remote are controllers here.
    world.SetJoystickNames({"", "Remote", "Keyboard", "Acme Virtual Keyboard"});
    ASSERT_TRUE(HelmInputManager::RunSetup());
    HelmJoystickManager* manager = HelmInputManager::GetDeviceManagerOfClass<HelmJoystickManager>();
    ASSERT_EQ(manager->Devices()->Count(), 2);
    EXPECT_EQ(pravix::As<HelmEngineDevice>((*manager->Devices())[0])->JoystickNumber(), 1);
    EXPECT_EQ(pravix::As<HelmEngineDevice>((*manager->Devices())[1])->JoystickNumber(), 2);
}

TEST_F(HelmBuiltInDeviceTest, TheKeyboardProfileCombinesKeysAndScalesThePointer)
{
    world.DefineJoystickAxis("helm mouse x", 2, 0);
    world.DefineJoystickAxis("helm mouse wheel", 2, 1);
    pravix::Ref<GameKeyboardProfile> profile(pravix::NewObject<GameKeyboardProfile>());
    EXPECT_EQ(profile->AnalogCount(), 10);
    EXPECT_EQ(profile->ButtonCount(), 6);
    pravix::Ref<HelmEngineDevice> device(pravix::NewObject<HelmEngineDevice>(profile));
    EXPECT_EQ(device->ListOrder, 2147483647);

    world.HoldKey(119, true);
    world.HoldKey(273, true);
    world.HoldKey(308, true);
    world.MoveJoystickAxis(2, 0, 25.0f);
    world.MoveJoystickAxis(2, 1, -3.0f);
    Step(device, 1);
    EXPECT_FLOAT_EQ(Value(device, 1), 1.0f) << "W and the up arrow together";
    EXPECT_FALSE(device->ControlByType(21)->IsPressed()) << "left Alt alone";
    HelmMapping* pointerRight = (*profile->AnalogMappingList())[7];
    ASSERT_EQ(pointerRight->TargetCode(), 9);
    EXPECT_FLOAT_EQ(pointerRight->MapValue(25.0f), 2.5f) << "a tenth of the raw axis, unbounded";
    EXPECT_FLOAT_EQ(device->ControlByType(9)->RawValue(), 1.0f)
        << "the right stick's circle clamps what it writes back";
    EXPECT_FLOAT_EQ(Value(device, 8), 0.0f);
    EXPECT_FLOAT_EQ(Value(device, 20), 3.0f) << "the wheel's negative half, inverted";
    EXPECT_FLOAT_EQ(Value(device, 19), 0.0f);

    world.HoldKey(49, true);
    world.MoveJoystickAxis(2, 0, -0.5f);
    Step(device, 2);
    EXPECT_TRUE(device->ControlByType(21)->IsPressed()) << "left Alt and 1 held";
    EXPECT_FLOAT_EQ(Value(device, 8), 0.05f) << "the negative half, inverted";
    EXPECT_FLOAT_EQ(Value(device, 9), 0.0f);
}

TEST_F(HelmBuiltInDeviceTest, GyroTiltHasASmallDeadZoneAndANewSourceReZeroesAll)
{
    world.SetGyroAttitude(0.0f, 0.0f, 0.0f, 1.0f);
    pravix::Ref<HelmGyroAxisSource> x(pravix::NewObject<HelmGyroAxisSource>(0));
    pravix::Ref<HelmGyroAxisSource> z(pravix::NewObject<HelmGyroAxisSource>(2));
    pravix::Ref<HelmGyroAxisSource> beyond(pravix::NewObject<HelmGyroAxisSource>(3));

    TiltTowardsX(0.04f);
    EXPECT_FLOAT_EQ(x->GetValue(nullptr), 0.0f);
    EXPECT_FALSE(x->GetState(nullptr));
    TiltTowardsX(0.525f);
    EXPECT_NEAR(x->GetValue(nullptr), 0.5f, 1e-4f) << "(0.525 - 0.05) / 0.95";
    TiltTowardsX(1.0f);
    EXPECT_NEAR(x->GetValue(nullptr), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(z->GetValue(nullptr), 0.0f);
    EXPECT_THROW(beyond->GetValue(nullptr), pravix::IndexOutOfRangeException*);

    pravix::Ref<HelmGyroAxisSource> later(pravix::NewObject<HelmGyroAxisSource>(0));
    EXPECT_NEAR(x->GetValue(nullptr), 0.0f, 1e-5f) << "the current attitude is the new rest";
}

TEST_F(HelmBuiltInDeviceTest, AKeyAxisCancelsWhenBothKeysAreHeld)
{
    pravix::Ref<HelmKeyAxisSource> axis(pravix::NewObject<HelmKeyAxisSource>(276, 275));
    pravix::Ref<HelmKeyAxisSource> reversed(pravix::NewObject<HelmKeyAxisSource>(275, 13));
    EXPECT_FLOAT_EQ(axis->GetValue(nullptr), 0.0f);
    EXPECT_FALSE(axis->GetState(nullptr));
    world.HoldKey(275, true);
    EXPECT_FLOAT_EQ(axis->GetValue(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(reversed->GetValue(nullptr), -1.0f);
    EXPECT_TRUE(reversed->GetState(nullptr));
    world.HoldKey(276, true);
    EXPECT_FLOAT_EQ(axis->GetValue(nullptr), 0.0f);
    EXPECT_FALSE(axis->GetState(nullptr));
}
} // namespace
} // namespace Game
