#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
using HelmInputManagerTest = HelmInputTest;

// What the callbacks saw, in order; the callbacks capture nothing, so they allocate nothing when they run.
std::vector<std::pair<uint64_t, float>> s_Frames;
std::vector<HelmDevice*> s_Changes;
std::vector<HelmDevice*> s_Detached;
int s_SetupRuns = 0;
int s_LogErrors = 0;

HelmCallbackList<uint64_t, float>::Callback* RecordFrame()
{
    return HelmCallbackList<uint64_t, float>::Callback::Create([](uint64_t tick, float delta)
                                                               { s_Frames.emplace_back(tick, delta); });
}

HelmCallbackList<HelmDevice*>::Callback* RecordDevice(std::vector<HelmDevice*>* journal)
{
    return HelmCallbackList<HelmDevice*>::Callback::Create([journal](HelmDevice* device)
                                                           { journal->push_back(device); });
}

class HelmInputManagerCallbacks : public HelmInputManagerTest
{
protected:
    HelmInputManagerCallbacks()
    {
        s_Frames.clear();
        s_Changes.clear();
        s_Detached.clear();
        s_SetupRuns = 0;
        s_LogErrors = 0;
    }
};

TEST(HelmInputManagerBeforeSetUp, TheCurrentDeviceIsTheNullDeviceAndThereIsNoDeviceList)
{
    // A child of its own, so that no other test's set-up has run in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ManagedEngineWorld world;
            std::exit(HelmInputManager::CurrentDevice() == HelmDevice::Null() && HelmInputManager::Devices() == nullptr
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(HelmInputManagerCallbacks, SetUpRunsOnceAndTheFirstUpdateIsTickOneWithNoDelta)
{
    EXPECT_TRUE(HelmInputManager::RunSetup());
    EXPECT_FALSE(HelmInputManager::RunSetup());
    ASSERT_NE(HelmInputManager::Devices(), nullptr);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), HelmDevice::Null());
    EXPECT_GT(HelmInputManager::PlatformName()->Length(), 0);
    HelmInputManager::FrameUpdated.Add(RecordFrame());
    CountingDeviceManager* manager = pravix::NewObject<CountingDeviceManager>();
    HelmInputManager::AddDeviceManager(manager);
    EXPECT_EQ(manager->updates, 1);
    Tick(5);
    Tick(6);
    EXPECT_EQ(manager->updates, 3);
    ASSERT_EQ(s_Frames.size(), 2u);
    EXPECT_EQ(s_Frames[0], std::make_pair(uint64_t{1}, 0.0f));
    EXPECT_EQ(s_Frames[1].first, 2u);
    EXPECT_NEAR(s_Frames[1].second, 1.0f / 32.0f, 1e-6f);
}

TEST_F(HelmInputManagerCallbacks, ASetUpCallbackAddedLaterRunsOnceAtTheNextUpdate)
{
    const auto setupCompleted = [] { return HelmCallbackList<>::Callback::Create([] { s_SetupRuns++; }); };
    HelmInputManager::SetupCompleted.Add(setupCompleted());
    HelmInputManager::RunSetup();
    EXPECT_EQ(s_SetupRuns, 1);
    HelmInputManager::SetupCompleted.Add(setupCompleted());
    EXPECT_EQ(s_SetupRuns, 1);
    Tick(1);
    Tick(2);
    EXPECT_EQ(s_SetupRuns, 2);
}

TEST_F(HelmInputManagerCallbacks, TheEarliestChangedDeviceBecomesCurrentUnlessTheCurrentOneChangedToo)
{
    HelmInputManager::RunSetup();
    HelmInputManager::CurrentDeviceChanged.Add(RecordDevice(&s_Changes));
    ScriptedDevice* late = pravix::NewObject<ScriptedDevice>("late", 5);
    ScriptedDevice* early = pravix::NewObject<ScriptedDevice>("early", 1);
    HelmInputManager::AttachDevice(late);
    HelmInputManager::AttachDevice(early);
    EXPECT_EQ((*HelmInputManager::Devices())[0], early);

    // Both change: the earlier in the list wins.
    late->Hold(15, 1.0f);
    early->Hold(15, 1.0f);
    Tick(1);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), early);
    late->Hold(15, 0.0f);
    Tick(2);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), late);
    // Both change again, the current one among them: it stays.
    late->Hold(15, 1.0f);
    early->Hold(15, 0.0f);
    Tick(3);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), late);
    EXPECT_EQ(s_Changes, std::vector<HelmDevice*>({early, late}));
}

TEST_F(HelmInputManagerCallbacks, DetachingTheCurrentDeviceLeavesTheNullDeviceUntilAnotherChanges)
{
    HelmInputManager::RunSetup();
    HelmInputManager::CurrentDeviceChanged.Add(RecordDevice(&s_Changes));
    HelmInputManager::DeviceDetached.Add(RecordDevice(&s_Detached));
    ScriptedDevice* first = pravix::NewObject<ScriptedDevice>("first", 0);
    ScriptedDevice* second = pravix::NewObject<ScriptedDevice>("second", 1);
    HelmInputManager::AttachDevice(first);
    HelmInputManager::AttachDevice(second);
    first->Hold(15, 1.0f);
    Tick(1);
    HelmInputManager::DetachDevice(first);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), HelmDevice::Null());
    EXPECT_FALSE(first->IsAttached());
    EXPECT_EQ(s_Changes, std::vector<HelmDevice*>({first}));
    EXPECT_EQ(s_Detached, std::vector<HelmDevice*>({first}));
    Tick(2);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), HelmDevice::Null());
    second->Hold(16, 1.0f);
    Tick(3);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), second);
    EXPECT_EQ(s_Changes, std::vector<HelmDevice*>({first, second}));
    EXPECT_THROW(HelmInputManager::DetachDevice(nullptr), pravix::NullReferenceException*);
}

TEST_F(HelmInputManagerCallbacks, ASecondManagerOfAClassIsRefusedWithOneErrorLine)
{
    HelmInputManager::RunSetup();
    HelmLogCallback* countErrors = HelmLogCallback::Create(
        [](HelmLogMessage message)
        {
            if (message.Type == HelmLogType::Error)
                s_LogErrors++;
        });
    HelmLog::AddMessageLogged(countErrors);
    CountingDeviceManager* first = pravix::NewObject<CountingDeviceManager>();
    CountingDeviceManager* second = pravix::NewObject<CountingDeviceManager>();
    HelmInputManager::AddDeviceManager(first);
    HelmInputManager::AddDeviceManager(second);
    HelmLog::RemoveMessageLogged(countErrors);
    EXPECT_EQ(s_LogErrors, 1);
    EXPECT_TRUE(HelmInputManager::HasDeviceManagerOfClass<CountingDeviceManager>());
    EXPECT_EQ(HelmInputManager::GetDeviceManagerOfClass<CountingDeviceManager>(), first);
    Tick(1);
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(second->updates, 0);
}

TEST_F(HelmInputManagerCallbacks, AResetEmptiesTheListsWithoutTellingTheDevices)
{
    HelmInputManager::RunSetup();
    HelmInputManager::DeviceDetached.Add(RecordDevice(&s_Detached));
    HelmInputManager::FrameUpdated.Add(RecordFrame());
    HelmInputManager::AddDeviceManagerOfClass<CountingDeviceManager>();
    CountingDeviceManager* manager = HelmInputManager::GetDeviceManagerOfClass<CountingDeviceManager>();
    ScriptedDevice* device = pravix::NewObject<ScriptedDevice>("pad", 0);
    HelmInputManager::AttachDevice(device);
    device->Hold(15, 1.0f);
    Tick(1);
    HelmInputManager::RunReset();
    EXPECT_EQ(HelmInputManager::Devices()->Count(), 0);
    EXPECT_TRUE(s_Detached.empty());
    EXPECT_TRUE(device->IsAttached());
    EXPECT_EQ(manager->shutdowns, 1);
    EXPECT_EQ(HelmInputManager::CurrentDevice(), HelmDevice::Null());
    EXPECT_FALSE(HelmInputManager::HasDeviceManagerOfClass<CountingDeviceManager>());
    HelmInputManager::RunSetup();
    Tick(2);
    EXPECT_EQ(s_Frames.size(), 1u);
}

TEST_F(HelmInputManagerCallbacks, TheMenuIsPressedInTheTicksACommandWentDown)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* a = pravix::NewObject<ScriptedDevice>("a", 0);
    ScriptedDevice* b = pravix::NewObject<ScriptedDevice>("b", 1);
    HelmInputManager::AttachDevice(a);
    HelmInputManager::AttachDevice(b);
    const float aMenu[] = {0, 1, 1, 0, 0, 0};
    const float bMenu[] = {0, 0, 1, 1, 0, 1};
    std::vector<uint64_t> menuTicks;
    for (uint64_t tick = 1; tick <= 6; tick++)
    {
        a->Hold(24, aMenu[tick - 1]);
        b->Hold(34, bMenu[tick - 1]);
        Tick(tick);
        if (HelmInputManager::MenuPressed())
            menuTicks.push_back(tick);
    }
    EXPECT_EQ(menuTicks, std::vector<uint64_t>({2, 3, 6}));
}

TEST_F(HelmInputManagerCallbacks, TheTickAndTheDeviceOperationsNeedASetUp)
{
    ScriptedDevice* device = pravix::NewObject<ScriptedDevice>("pad", 0);
    const uint64_t tick = HelmInputManager::CurrentTick();
    EXPECT_THROW(HelmInputManager::RunUpdate(), pravix::Exception*);
    EXPECT_THROW(HelmInputManager::AttachDevice(device), pravix::Exception*);
    EXPECT_THROW(HelmInputManager::DetachDevice(device), pravix::Exception*);
    EXPECT_THROW(HelmInputManager::AddDeviceManager(pravix::NewObject<CountingDeviceManager>()), pravix::Exception*);
    EXPECT_FALSE(device->IsAttached());
    EXPECT_EQ(HelmInputManager::CurrentTick(), tick);
    HelmInputManager::RunSetup();
    EXPECT_THROW(HelmInputManager::AttachDevice(nullptr), pravix::NullReferenceException*);
    EXPECT_THROW(HelmInputManager::AddDeviceManager(nullptr), pravix::NullReferenceException*);
}

TEST_F(HelmInputManagerCallbacks, ForgettingInputStateMarksEveryControlOnItsZeroTick)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* device = pravix::NewObject<ScriptedDevice>("pad", 0);
    HelmInputManager::AttachDevice(device);
    device->Hold(19, 0.5f);
    Tick(1);
    EXPECT_FALSE(device->LeftTrigger()->IsOnZeroTick());
    HelmInputManager::OnPauseChanged(true);
    HelmInputManager::OnFocusChanged(true);
    EXPECT_FALSE(device->LeftTrigger()->IsOnZeroTick());
    HelmInputManager::OnFocusChanged(false);
    EXPECT_TRUE(device->LeftTrigger()->IsOnZeroTick());
    device->Hold(19, 0.7f);
    Tick(2);
    EXPECT_FALSE(device->LeftTrigger()->IsOnZeroTick());
    HelmInputManager::OnSceneLoaded();
    EXPECT_TRUE(device->LeftTrigger()->IsOnZeroTick());
}

TEST_F(HelmInputManagerCallbacks, ATickOfThreeDevicesWithFourCallbacksAllocatesNothing)
{
    HelmInputManager::RunSetup();
    HelmInputManager::FrameUpdated.Add(RecordFrame());
    HelmInputManager::DevicesUpdated.Add(RecordFrame());
    HelmInputManager::DevicesCommitted.Add(RecordFrame());
    HelmInputManager::CurrentDeviceChanged.Add(RecordDevice(&s_Changes));
    ScriptedDevice* devices[3];
    for (int32_t i = 0; i < 3; i++)
    {
        devices[i] = pravix::NewObject<ScriptedDevice>("pad", i);
        for (int32_t code : {1, 2, 3, 4, 11, 15, 19, 25})
            devices[i]->Hold(code, 0.0f);
        HelmInputManager::AttachDevice(devices[i]);
    }
    Tick(1);
    s_Frames.reserve(64);
    s_Changes.reserve(64);
    const uint64_t before = pravix::ThreadAllocationCount();
    for (uint64_t tick = 2; tick <= 9; tick++)
    {
        ScriptedDevice* active = devices[tick % 3];
        active->Hold(static_cast<int32_t>(1 + tick % 4), 0.9f);
        active->Hold(15, tick % 2 ? 1.0f : 0.0f);
        active->Hold(25, tick % 2 ? 0.0f : 1.0f);
        Tick(tick);
    }
    EXPECT_EQ(pravix::ThreadAllocationCount() - before, 0u);
    EXPECT_GE(s_Changes.size(), 3u);
}
} // namespace
} // namespace Game
