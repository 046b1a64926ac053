#include <gtest/gtest.h>

#include <functional>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmCustomProfile.h"
#include "managed/game/input/HelmEngineDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmJoystickManager.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/HelmManager.h"
#include "managed/game/input/profiles/HelmProfileRegistry.h"

namespace Game
{
// A keyboard profile that suits every platform.
class EveryPlatformProfile : public HelmCustomProfile
{
    PRAVIX_OBJECT(EveryPlatformProfile, HelmCustomProfile)
public:
    EveryPlatformProfile()
    {
        SetDisplayName(pravix::Str("Every Platform"));
        SetIncludedPlatforms(TextArray::New(0));
    }
};

// Holds its face button from the first update on.
class HeldButtonPad : public HelmDevice
{
    PRAVIX_OBJECT(HeldButtonPad, HelmDevice)
public:
    HeldButtonPad() : HelmDevice(pravix::Str("Held Button")) { AddControl(15, pravix::Str("Face")); }
    void Update(uint64_t tick, float) override { FeedState(15, true, tick); }
};
} // namespace Game

GAME_CLASS(EveryPlatformProfile, Game::HelmCustomProfile) {}
GAME_CLASS(HeldButtonPad, Game::HelmDevice) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

class HelmManagerTest : public ::testing::Test
{
protected:
    HelmManagerTest() { HelmProfileRegistry::Register<EveryPlatformProfile>(); }
    ~HelmManagerTest() override { TessalyEngine::Time::SetTimeScale(1.0f); }

    // A component given its settings before its game object is activated, as scene data gives them.
    static HelmManager* AddManager(const std::function<void(HelmManager*)>& settings = [](HelmManager*) {})
    {
        auto* gameObject = pravix::NewObject<GameObject>();
        gameObject->SetActive(false);
        HelmManager* manager = gameObject->AddComponent<HelmManager>();
        settings(manager);
        gameObject->SetActive(true);
        return manager;
    }

    static int32_t DevicesOfProfile(const char* displayName)
    {
        int32_t count = 0;
        pravix::List<pravix::Ref<HelmDevice>>* devices = HelmInputManager::Devices();
        for (int32_t i = 0; devices != nullptr && i < devices->Count(); i++)
            if (auto* device = pravix::As<HelmEngineDevice>((*devices)[i]))
                count += device->Profile()->DisplayName()->ToUTF8() == displayName ? 1 : 0;
        return count;
    }

    GameTestWorld world;
};

TEST_F(HelmManagerTest, ASecondComponentIsDestroyedAndTheFirstsSettingsHold)
{
    ASSERT_TRUE(world.Started());
    HelmManager* first = AddManager(
        [](HelmManager* m)
        {
            m->YAxisInverted = true;
            m->AuxiliaryValue1 = -3;
            m->AuxiliaryValue2 = 7;
            m->AuxiliaryFlag = true;
        });
    EXPECT_TRUE(HelmInputManager::YAxisInverted());
    EXPECT_EQ(HelmInputManager::AuxiliaryValue1(), 0) << "raised to 0";
    EXPECT_EQ(HelmInputManager::AuxiliaryValue2(), 7);
    EXPECT_TRUE(HelmInputManager::AuxiliaryFlag());

    HelmManager* second = AddManager([](HelmManager* m) { m->YAxisInverted = false; });
    world.Step();
    EXPECT_FALSE(Object::IsAlive(second));
    EXPECT_TRUE(Object::IsAlive(first));
    EXPECT_TRUE(HelmInputManager::YAxisInverted());
    EXPECT_EQ(HelmManager::Instance(), first);
    EXPECT_GT(HelmInputManager::CurrentTick(), 0u) << "the first still ticks";
}

TEST_F(HelmManagerTest, InTheFixedStepItTicksInTheFrameOnlyWhileTimeStands)
{
    ASSERT_TRUE(world.Started());
    AddManager([](HelmManager* m) { m->UpdateInFixedStep = true; });
    world.Step();
    TessalyEngine::Time::SetTimeScale(0.0f);
    uint64_t before = HelmInputManager::CurrentTick();
    world.Step(10);
    EXPECT_EQ(HelmInputManager::CurrentTick() - before, 10u) << "one tick a frame, from Update";

    TessalyEngine::Time::SetTimeScale(0.5f);
    world.Step();
    before = HelmInputManager::CurrentTick();
    world.Step(20);
    EXPECT_EQ(HelmInputManager::CurrentTick() - before, 10u) << "one tick a fixed step, none from Update";
}

TEST_F(HelmManagerTest, CustomProfilesAreMadeByRegisteredNameAndAnUnknownNameIsOneErrorLine)
{
    ASSERT_TRUE(world.Started());
    LogCapture log;
    AddManager(
        [](HelmManager* m)
        {
            ExpectLoggedLine("No device profile class is registered under the name System.IO.File");
            for (const char* name : {"EveryPlatformProfile", "System.IO.File", "Game.EveryPlatformProfile"})
                m->CustomProfileClassNames->Add(pravix::Str(name));
        });
    EXPECT_EQ(log.Count("No device profile class is registered under the name System.IO.File"), 1);
    EXPECT_EQ(log.Count("No device profile class"), 1);
    EXPECT_EQ(DevicesOfProfile("Every Platform"), 2);
}

TEST_F(HelmManagerTest, DisablingResetsAndEnablingSetsUpAnew)
{
    ASSERT_TRUE(world.Started());
    HelmManager* manager =
        AddManager([](HelmManager* m) { m->CustomProfileClassNames->Add(pravix::Str("EveryPlatformProfile")); });
    HelmJoystickManager* joysticks = HelmInputManager::GetDeviceManagerOfClass<HelmJoystickManager>();
    ASSERT_NE(joysticks, nullptr);
    world.Step(3);
    ASSERT_GT(HelmInputManager::CurrentTick(), 0u);

    manager->SetEnabled(false);
    EXPECT_EQ(HelmInputManager::Devices()->Count(), 0);
    manager->SetEnabled(true);
    EXPECT_EQ(HelmInputManager::CurrentTick(), 0u);
    HelmJoystickManager* again = HelmInputManager::GetDeviceManagerOfClass<HelmJoystickManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, joysticks);
    EXPECT_EQ(DevicesOfProfile("Every Platform"), 1);
}

TEST_F(HelmManagerTest, AKeptComponentForgetsInputStateWhenASceneLoads)
{
    ASSERT_TRUE(world.Started());
    HelmManager* manager = AddManager([](HelmManager* m) { m->KeepAcrossScenes = true; });
    auto* pad = pravix::NewObject<HeldButtonPad>();
    HelmInputManager::AttachDevice(pad);
    world.Step(2);
    ASSERT_TRUE(pad->ControlByType(15)->IsPressed());
    ASSERT_FALSE(pad->ControlByType(15)->IsOnZeroTick());

    world.LoadScene("Nav");
    EXPECT_TRUE(Object::IsAlive(manager));
    EXPECT_EQ(HelmManager::Instance(), manager) << "the scene's own component is the duplicate";
    EXPECT_TRUE(pad->ControlByType(15)->IsOnZeroTick()) << "unchanged since the load";
    EXPECT_TRUE(pad->ControlByType(15)->IsPressed());
}

TEST_F(HelmManagerTest, TheRelayWritesEachLibraryLineOnceAndLeavesWithTheReset)
{
    ASSERT_TRUE(world.Started());
    LogCapture log;
    HelmManager* manager = AddManager([](HelmManager* m) { m->LogLibraryMessages = true; });
    EXPECT_EQ(
        log.Count("Helm input library " + HelmInputManager::LibraryVersion().ToString()->ToUTF8() + " is set up."), 1);
    HelmLog::Warning(pravix::Str("first probe"));
    EXPECT_EQ(log.Count("first probe"), 1);

    manager->SetEnabled(false);
    manager->SetEnabled(true);
    ExpectLoggedLine("second probe");
    HelmLog::Error(pravix::Str("second probe"));
    EXPECT_EQ(log.Count("second probe"), 1) << "not once per set-up";

    Object::DestroyImmediate(manager->GetGameObject());
    HelmLog::Info(pravix::Str("third probe"));
    EXPECT_EQ(log.Count("third probe"), 0);
}
} // namespace
} // namespace Game
