#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/NavCursor.h"
#include "managed/game/screens/NavNode.h"
#include "managed/game/screens/NavSelector.h"

namespace Game
{
// A pad whose directions the test holds.
class HeldPad : public HelmDevice
{
    PRAVIX_OBJECT(HeldPad, HelmDevice)
public:
    HeldPad() : HelmDevice(pravix::Str("Held Pad"))
    {
        for (int32_t code = 11; code <= 14; code++)
            AddControl(code, HelmControlTypeName(code));
    }
    void Update(uint64_t tick, float) override
    {
        for (int32_t code = 11; code <= 14; code++)
            FeedValue(code, held[code] ? 1.0f : 0.0f, tick);
    }
    bool held[kHelmControlTypeCount] = {};
};
} // namespace Game

GAME_CLASS(HeldPad, Game::HelmDevice) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

constexpr int32_t kUp = 11;
constexpr int32_t kLeft = 13;
constexpr int32_t kRight = 14;

class NavSelectorTest : public ::testing::Test
{
protected:
    // The scene: a selector over nodes A, B, C at x 0, 1, 2 and D above A, each with its own material, and a
    // cursor; A goes right to B and up to D, B right to C and left to A, D right to B.
    NavSelectorTest()
    {
        world.LoadScene("Nav");
        m_Pad = pravix::NewObject<HeldPad>();
        HelmInputManager::AttachDevice(m_Pad);
        selector = world.Find("Selector")->GetComponent<NavSelector>();
        const char* names[] = {"Node A", "Node B", "Node C", "Node D"};
        for (int32_t i = 0; i < 4; i++)
            nodes[i] = world.Find(names[i])->GetComponent<NavNode>();
        cursor = world.Find("Cursor")->GetComponent<NavCursor>();
    }
    ~NavSelectorTest() override { TessalyEngine::Time::SetTimeScale(1.0f); }

    static float Alpha(NavNode* node)
    {
        return node->GetComponent<TessalyEngine::Renderer>()->GetMaterial()->GetColor(pravix::Str("_Color")).a;
    }

    // Holds or releases the direction and runs two frames: within a frame the input manager's tick may come
    // before or after the selector's update.
    void Press(int32_t code, bool held)
    {
        m_Pad->held[code] = held;
        world.Step(2);
    }

    void HoldTogether(int32_t first, int32_t second)
    {
        m_Pad->held[first] = true;
        m_Pad->held[second] = true;
        world.Step(2);
    }

    void Hold(int32_t code) { m_Pad->held[code] = true; }

    GameTestWorld world;
    NavSelector* selector = nullptr;
    NavNode* nodes[4] = {};
    NavCursor* cursor = nullptr;

private:
    HeldPad* m_Pad = nullptr;
};

TEST_F(NavSelectorTest, EachPressMovesOneStepAndANullNeighbourKeepsTheSelection)
{
    ASSERT_TRUE(world.Started());
    world.Step();
    Press(kRight, true);
    EXPECT_EQ(selector->Current.Get(), nodes[1]);
    Press(kRight, true);
    EXPECT_EQ(selector->Current.Get(), nodes[1]) << "moves happen only as a direction goes down";
    Press(kRight, false);
    Press(kRight, true);
    EXPECT_EQ(selector->Current.Get(), nodes[2]);
    Press(kRight, false);
    Press(kRight, true);
    EXPECT_EQ(selector->Current.Get(), nodes[2]) << "no right neighbour";
}

TEST_F(NavSelectorTest, UpAndRightTogetherMoveUpFirstThenRightFromThere)
{
    ASSERT_TRUE(world.Started());
    world.Step();
    HoldTogether(kUp, kRight);
    EXPECT_EQ(selector->Current.Get(), nodes[1]) << "0 up to 3, then 3 right to 1";
}

TEST_F(NavSelectorTest, AHeldLeftLogsEachRepeatAndMovesOnce)
{
    ASSERT_TRUE(world.Started());
    selector->Current = nodes[1];
    world.Step();
    LogCapture log;
    Hold(kLeft);
    ASSERT_TRUE(world.StepUntil([&] { return selector->Current.Get() == nodes[0]; }, 3));
    // The first repeat comes 0.8 s after the press, then one every 0.1 s, at 50 frames a second; the real
    // time the repeats compare is a float, so a due time can fall just after its frame.
    for (int32_t repeat = 1; repeat <= 3; repeat++)
    {
        int32_t frames = 0;
        for (; frames < 100 && log.Count("The selection's left repeats.") < repeat; frames++)
            world.Step();
        EXPECT_NEAR(frames, repeat == 1 ? 40 : 5, 1) << "repeat " << repeat;
    }
    EXPECT_EQ(selector->Current.Get(), nodes[0]) << "a repeat does not move";
}

TEST_F(NavSelectorTest, NodesFadeAndTheCursorGlidesInScaledTime)
{
    ASSERT_TRUE(world.Started());
    world.Step(8);
    EXPECT_FLOAT_EQ(Alpha(nodes[0]), 1.0f);
    EXPECT_GT(Alpha(nodes[1]), 0.5f) << "0.16 s of fading at 3 a second";
    world.Step();
    EXPECT_FLOAT_EQ(Alpha(nodes[1]), 0.5f);

    Press(kRight, true);
    const float cursorBefore = cursor->GetTransform()->GetPosition().x;
    EXPECT_LT(cursorBefore, 1.0f);
    world.Step(10);
    EXPECT_FLOAT_EQ(cursor->GetTransform()->GetPosition().x, 1.0f) << "10 units a second";
    EXPECT_FLOAT_EQ(Alpha(nodes[1]), 1.0f) << "half to full in a sixth of a second";

    TessalyEngine::Time::SetTimeScale(0.0f);
    Press(kRight, false);
    Press(kRight, true);
    ASSERT_EQ(selector->Current.Get(), nodes[2]) << "input still works with time stopped";
    world.Step(5);
    EXPECT_FLOAT_EQ(Alpha(nodes[2]), 0.5f) << "nothing fades";
    EXPECT_FLOAT_EQ(cursor->GetTransform()->GetPosition().x, 1.0f) << "nothing moves";
}
} // namespace
} // namespace Game
