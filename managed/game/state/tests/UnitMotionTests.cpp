#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

pravix::Routine Finish(GridUnit* unit, pravix::Routine routine, bool* done)
{
    co_yield unit->StartCoroutine(routine.Get());
    *done = true;
}

// A unit whose view plays at the given frame rate.
class UnitMotion : public ::testing::Test, public BattleFixture
{
protected:
    UnitMotion()
    {
        pravix::NewObject<TessalyEngine::GameObject>(EffectSpawner::MarkerParentName());
        layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        // The world's first frames run short; timings are taken from a steady clock.
        world.Step(3);
    }

    GridUnit* Mover(int32_t group, int32_t framesPerSecond)
    {
        GridUnit* unit = MakeUnit("Mover", group);
        // Under a panel, as on the board, so that the view's widgets find theirs.
        unit->GetTransform()->SetParent(layer->GetTransform(), false);
        SpriteView* view = AttachTestView(unit);
        view->animation->SetFramesPerSecond(framesPerSecond);
        return unit;
    }

    // Frames until the routine ends, -1 past the limit.
    int32_t FramesOf(GridUnit* unit, pravix::Routine routine, int32_t limit = 400)
    {
        bool done = false;
        unit->StartCoroutine(Finish(unit, routine, &done).Get());
        for (int32_t frames = 0; frames <= limit; frames++)
        {
            if (done)
                return frames;
            world.Step();
        }
        return -1;
    }

    pravix::Ref<TessalyEngine::GameObject> layer;
};

TEST_F(UnitMotion, JumpsLastTheSameAtAnyLength)
{
    std::vector<int32_t> frames;
    for (float length : {10.0f, 200.0f})
    {
        GridUnit* unit = Mover(1, 12);
        frames.push_back(FramesOf(unit, unit->MakeLocalJumpRoutine(0, length, 0, 0, 1)));
        EXPECT_NEAR(unit->body->GetLocalPosition().x, length, length * 0.05f);
        EXPECT_GE(unit->moveProgress, 1.0f);
    }
    // 1 / (12 × 0.15) s is 27.8 frames of 50 a second, and a frame to hand back.
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_NEAR(frames[0], 29, 1);
}

TEST_F(UnitMotion, JumpsArcAboveTheirLine)
{
    GridUnit* unit = Mover(1, 12);
    unit->StartCoroutine(unit->MakeLocalJumpRoutine(0, 100, 0, 0, 1).Get());
    world.Step(14);
    EXPECT_GT(unit->body->GetLocalPosition().y, 20.0f);
}

TEST_F(UnitMotion, WalksGrowWithTheirLength)
{
    // 84 units a second at speed 1 and 12 frames a second: 50 frames more for 84 units more.
    GridUnit* shortWalk = Mover(0, 12);
    const int32_t shortFrames = FramesOf(shortWalk, shortWalk->MakeLocalWalkRoutine(0, 84, 0, 0, 1));
    GridUnit* longWalk = Mover(0, 12);
    const int32_t longFrames = FramesOf(longWalk, longWalk->MakeLocalWalkRoutine(0, 168, 0, 0, 1));
    EXPECT_NEAR(shortFrames, 51, 2);
    EXPECT_NEAR(longFrames - shortFrames, 50, 2);
    EXPECT_FLOAT_EQ(longWalk->body->GetLocalPosition().x, 168);
    GridUnit* still = Mover(0, 12);
    EXPECT_LE(FramesOf(still, still->MakeLocalWalkRoutine(0, 0, 0, 0, 1)), 2);
}

TEST_F(UnitMotion, ARateOfZeroLandsAtOnce)
{
    GridUnit* walker = Mover(0, 0);
    // Over when started: the caller goes on the next frame.
    EXPECT_EQ(FramesOf(walker, walker->MakeLocalWalkRoutine(0, 50, 5, 0, 1)), 1);
    EXPECT_FLOAT_EQ(walker->body->GetLocalPosition().x, 50);
    GridUnit* jumper = Mover(1, 0);
    EXPECT_EQ(FramesOf(jumper, jumper->MakeLocalJumpRoutine(0, 50, 5, 0, 1)), 1);
    EXPECT_FLOAT_EQ(jumper->body->GetLocalPosition().y, 5);
}

TEST_F(UnitMotion, UnitsFaceTheirWay)
{
    GridUnit* party = Mover(0, 12);
    party->body->SetLocalPosition(Vector3(10, 0, 0));
    FramesOf(party, party->MakeLocalWalkRoutine(0, 0, 0, 0, 1));
    EXPECT_FLOAT_EQ(party->body->GetLocalScale().x, -1);
    FramesOf(party, party->MakeLocalWalkRoutine(0, 0, 10, 0, 1));
    EXPECT_FLOAT_EQ(party->body->GetLocalScale().x, 1) << "straight up faces forward";
    FramesOf(party, party->MakeLocalWalkRoutine(1, -20, 10, 0, 1));
    EXPECT_FLOAT_EQ(party->body->GetLocalScale().x, 1) << "mode 1 keeps the facing";
    party->GetInfo()->immovable = true;
    FramesOf(party, party->MakeLocalWalkRoutine(0, -40, 10, 0, 1));
    EXPECT_FLOAT_EQ(party->body->GetLocalScale().x, 1) << "a held unit keeps its facing";
    GridUnit* other = Mover(1, 12);
    FramesOf(other, other->MakeLocalWalkRoutine(0, -20, 0, 0, 1));
    EXPECT_NEAR(other->body->GetLocalEulerAngles().y, 180, 1e-3);
}
} // namespace
} // namespace Game
