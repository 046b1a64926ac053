#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/touch/HelmTouch.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

constexpr int32_t kFirstMouseButtonKey = 323;

TessalyEngine::Touch EngineTouch(int32_t phase, float x, float y, int32_t taps = 1)
{
    TessalyEngine::Touch touch;
    touch.m_FingerId = 3;
    touch.m_Phase = phase;
    touch.m_Position = Vector2(x, y);
    touch.m_TapCount = taps;
    return touch;
}

void ExpectVector(Vector2 actual, float x, float y, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, x) << what;
    EXPECT_FLOAT_EQ(actual.y, y) << what;
}

class HelmTouchTest : public HelmInputTest
{
protected:
    pravix::Ref<HelmTouch> record = pravix::NewObject<HelmTouch>(3);
};

TEST_F(HelmTouchTest, ARecordStartsEndedAndEmpty)
{
    EXPECT_EQ(record->FingerId(), 3);
    EXPECT_EQ(record->phase, TessalyEngine::kTouchPhaseEnded);
    EXPECT_EQ(record->tapCount, 0);
    EXPECT_EQ(record->updateTick, 0u);
    ExpectVector(record->position, 0, 0, "position");
}

TEST_F(HelmTouchTest, EngineTouchesMoveTheRecordAndAHeldFingerReadsAsMoved)
{
    const struct
    {
        int32_t phase;
        float x;
        int32_t storedPhase;
        float position, last, delta;
    } steps[] = {
        {TessalyEngine::kTouchPhaseBegan, 100, TessalyEngine::kTouchPhaseBegan, 100, 100, 0},
        {TessalyEngine::kTouchPhaseStationary, 100, TessalyEngine::kTouchPhaseMoved, 100, 100, 0},
        {TessalyEngine::kTouchPhaseMoved, 110, TessalyEngine::kTouchPhaseMoved, 110, 100, 10},
        // The delta is taken before lastPosition moves on, so it spans both movements.
        {TessalyEngine::kTouchPhaseMoved, 130, TessalyEngine::kTouchPhaseMoved, 130, 110, 30},
        {TessalyEngine::kTouchPhaseEnded, 130, TessalyEngine::kTouchPhaseEnded, 130, 130, 20},
        {TessalyEngine::kTouchPhaseBegan, 40, TessalyEngine::kTouchPhaseBegan, 40, 40, 0},
    };
    uint64_t tick = 10;
    for (const auto& step : steps)
    {
        record->UpdateFromTouch(EngineTouch(step.phase, step.x, 50.0f, 2), tick, 0.25f);
        EXPECT_EQ(record->phase, step.storedPhase) << step.x;
        EXPECT_EQ(record->tapCount, 2);
        EXPECT_EQ(record->updateTick, tick);
        EXPECT_FLOAT_EQ(record->deltaTime, 0.25f);
        ExpectVector(record->position, step.position, 50, "position");
        ExpectVector(record->lastPosition, step.last, 50, "last position");
        ExpectVector(record->deltaPosition, step.delta, 0, "delta");
        tick++;
    }
    EXPECT_EQ(record->FingerId(), 3);
}

TEST_F(HelmTouchTest, ANegativeXIsTakenRoundTheScreenWidth)
{
    world.SetScreenSize(1280, 720);
    record->UpdateFromTouch(EngineTouch(TessalyEngine::kTouchPhaseBegan, -10.0f, 20.0f), 1, 0.02f);
    ExpectVector(record->position, 1270, 20, "position");
}

TEST_F(HelmTouchTest, TheFirstMouseButtonIsAFingerAtTheRoundedPointer)
{
    world.MovePointer(10.5f, 11.5f);
    EXPECT_FALSE(record->UpdateFromMouse(1, 0.02f)) << "button up";
    EXPECT_EQ(record->phase, TessalyEngine::kTouchPhaseEnded);

    world.HoldKey(kFirstMouseButtonKey, true);
    ASSERT_TRUE(record->UpdateFromMouse(2, 0.02f));
    EXPECT_EQ(record->phase, TessalyEngine::kTouchPhaseBegan);
    EXPECT_EQ(record->tapCount, 1);
    ExpectVector(record->position, 10, 12, "pressed");
    ExpectVector(record->lastPosition, 10, 12, "pressed");

    world.EndFrame();
    world.MovePointer(20.4f, 30.0f);
    ASSERT_TRUE(record->UpdateFromMouse(3, 0.02f));
    EXPECT_EQ(record->phase, TessalyEngine::kTouchPhaseMoved);
    ExpectVector(record->position, 20, 30, "held");
    ExpectVector(record->deltaPosition, 10, 18, "held");

    world.HoldKey(kFirstMouseButtonKey, false);
    ASSERT_TRUE(record->UpdateFromMouse(4, 0.02f));
    EXPECT_EQ(record->phase, TessalyEngine::kTouchPhaseEnded);
    EXPECT_EQ(record->updateTick, 4u);

    world.EndFrame();
    EXPECT_FALSE(record->UpdateFromMouse(5, 0.02f));
    EXPECT_EQ(record->updateTick, 4u);
}
} // namespace
} // namespace Game
