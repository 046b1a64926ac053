#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Device.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/DeviceGenerationSwitch.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/filters/TvFilter50s.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class DeviceSwitch : public ::testing::Test
{
protected:
    DeviceGenerationSwitch* Make(TvFilterBase*& filter)
    {
        filter = pravix::NewObject<GameObject>(Str("Filter"))->AddComponent<TvFilter50s>();
        filter->SetEnabled(false);
        GameObject* holder = pravix::NewObject<GameObject>(Str("Switch"));
        holder->SetActive(false);
        DeviceGenerationSwitch* device = holder->AddComponent<DeviceGenerationSwitch>();
        device->target = filter;
        holder->SetActive(true);
        return device;
    }

    GameTestWorld world;
};

TEST_F(DeviceSwitch, OnlyTheFilterGenerationEnablesTheTargetAndDisablingTurnsItOff)
{
    for (int32_t generation : {0, 13, 16, 17, 18})
        EXPECT_EQ(generation != 17, DeviceGenerationSwitch::FilterOffOn(generation)) << generation;

    // The machine's own generation decides at wake; the test's host is no generation-17 device.
    ASSERT_NE(17, TessalyEngine::iOS::Device::GetGeneration());
    TvFilterBase* filter = nullptr;
    DeviceGenerationSwitch* device = Make(filter);
    EXPECT_TRUE(device->filterOff);
    EXPECT_FALSE(filter->GetEnabled());

    device->SetEnabled(false);
    device->filterOff = false;
    device->SetEnabled(true);
    EXPECT_TRUE(filter->GetEnabled()) << "on the filter's generation";
    device->SetEnabled(false);
    EXPECT_FALSE(filter->GetEnabled()) << "disabling the switch turns the filter off";
}

TEST_F(DeviceSwitch, TheFiltersTimeGainsHalfTheFrameTimePlusOneAndWrapsBelowTen)
{
    TvFilterBase* filter = nullptr;
    Make(filter);
    world.Step();
    // The world's first frame takes no time; from the next on each takes 0.02 s.
    filter->time = 1.0f;
    const std::vector<float> expected = {2.01f, 3.02f, 4.03f, 5.04f, 6.05f, 7.06f, 8.07f, 9.08f, 1.09f, 2.1f};
    for (size_t frame = 0; frame < expected.size(); frame++)
    {
        world.Step();
        EXPECT_NEAR(expected[frame], filter->time, 1e-4f) << "frame " << frame;
    }
}
TEST_F(DeviceSwitch, AFilterDestroyedFirstLeavesTheSwitchNothingToTurnOff)
{
    TvFilterBase* filter = nullptr;
    DeviceGenerationSwitch* device = Make(filter);
    LogCapture log;
    TessalyEngine::Object::DestroyImmediate(filter->GetGameObject());
    device->SetEnabled(false);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}
} // namespace
} // namespace Game
