#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/state/ControllerTester.h"

namespace Game
{
namespace
{
using pravix::Str;

// A current device with the first face button and both triggers, its controls held at the given values
// for each of the frames.
class ControllerTesterTest : public testing::Test
{
protected:
    ControllerTesterTest() : device(pravix::NewObject<HelmDevice>(Str("pad")))
    {
        for (int32_t code : {15, 19, 20})
            device->AddControl(code, Str("control"));
        HelmInputManager::SetCurrentDevice(device);
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str("Tester"));
        holder->GetTransform()->SetPosition(TessalyEngine::Vector3(1.0f, 2.0f, 3.0f));
        tester = holder->AddComponent<ControllerTester>();
        world.Step();
    }
    ~ControllerTesterTest() override { HelmInputManager::SetCurrentDevice(nullptr); }

    void Hold(std::initializer_list<std::pair<int32_t, float>> values, int32_t frames)
    {
        for (int32_t i = 0; i < frames; i++)
        {
            tick++;
            for (const auto& [code, value] : values)
                device->FeedValue(code, value, tick);
            device->Commit(tick, static_cast<float>(GameTestWorld::kFrameSeconds));
            world.Step();
        }
    }

    GameTestWorld world;
    pravix::Ref<HelmDevice> device;
    pravix::Ref<ControllerTester> tester;
    uint64_t tick = 1;
};

TEST_F(ControllerTesterTest, BothTriggersKeepTheDepthAndThePullTriggerClimbsToItsEnd)
{
    EXPECT_FLOAT_EQ(tester->depth, 3.0f);
    Hold({{19, 1.0f}, {20, 1.0f}}, 10);
    EXPECT_FLOAT_EQ(tester->depth, 3.0f);
    Hold({{19, 0.0f}, {20, 1.0f}}, 5);
    EXPECT_FLOAT_EQ(tester->depth, 8.0f);
    Hold({{20, 1.0f}}, 40);
    EXPECT_FLOAT_EQ(tester->depth, 25.0f);
    // The object follows at up to 2 units a frame, keeping its home x and y.
    const TessalyEngine::Vector3 position = tester->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 25.0f);
    Hold({{20, 0.0f}, {19, 1.0f}}, 60);
    EXPECT_FLOAT_EQ(tester->depth, -10.0f);
}
} // namespace
} // namespace Game
