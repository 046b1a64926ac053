#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/DeviceGenerationSwitch.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/filters/TvFilters.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

uint32_t s_Generation = 0;

class DeviceSwitch : public ::testing::Test
{
protected:
    DeviceSwitch()
    {
        SetDeviceGenerationProvider([] { return s_Generation; });
    }
    ~DeviceSwitch() override { SetDeviceGenerationProvider(nullptr); }

    DeviceGenerationSwitch* Make(uint32_t generation, TvFilterBase*& filter)
    {
        s_Generation = generation;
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
    for (uint32_t generation : {0u, 13u, 16u, 17u, 18u})
    {
        TvFilterBase* filter = nullptr;
        DeviceGenerationSwitch* device = Make(generation, filter);
        EXPECT_EQ(generation == 17u, filter->GetEnabled()) << generation;
        EXPECT_EQ(generation != 17u, device->filterOff) << generation;
        filter->SetEnabled(true);
        device->SetEnabled(false);
        EXPECT_FALSE(filter->GetEnabled()) << generation;
    }
}

TEST_F(DeviceSwitch, TheFiltersTimeGainsHalfTheFrameTimePlusOneAndWrapsBelowTen)
{
    TvFilterBase* filter = nullptr;
    Make(5u, filter);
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
} // namespace
} // namespace Game
