#include <gtest/gtest.h>

#include <cmath>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

class TweenKindTest : public TweenTest
{
protected:
    // Launches a tween of the kind and variant straight through the attach, as every launcher ends.
    TweenEngine* Launch(TessalyEngine::GameObject* target, const char* kind, const char* variant,
                        pravix::Hashtable* settings)
    {
        pravix::Hashtable* args = TweenEngine::NormalizeArgs(settings);
        args->SetItem(TweenText::Type(), pravix::Str(kind));
        args->SetItem(TweenText::Method(), pravix::Str(variant));
        return TweenEngine::AttachTween(target, args);
    }
    // Steps until the object runs no tween.
    void RunOut(TessalyEngine::GameObject* target)
    {
        ASSERT_TRUE(world.StepUntil([&] { return TweensOn(target) == 0; }, 600));
    }
    Vector3 Captured(TweenEngine* tween, int32_t slot) { return tween->vec3Work->Data()[slot]; }
};

TEST_F(TweenKindTest, RotationsGoTheShorterWayUnlessExactlyHalfATurnApart)
{
    struct Case
    {
        float from;
        float to;
        float wrapped;
    };
    for (const Case& c : {Case{10, 350, -10}, Case{350, 10, 370}, Case{10, 190, 190}, Case{190, 10, 10}})
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_FLOAT_EQ(TweenEngine::LerpAngle(c.from, c.to, 1.0f), c.wrapped);
    }
    TessalyEngine::GameObject* dial = Make("Dial");
    dial->GetTransform()->SetEulerAngles(Vector3(0, 10, 0));
    TweenEngine* turn = nullptr;
    TweenEngine::StartRotate(dial, Args({pravix::Str("rotation"), Vec(0, 350, 0), pravix::Str("duration"), Num(0.2f)}));
    turn = dial->GetComponent<TweenEngine>();
    world.Step(3);
    EXPECT_FLOAT_EQ(Captured(turn, 1).y, -10.0f);
    const float midway = dial->GetTransform()->GetEulerAngles().y;
    EXPECT_TRUE(midway > 350.0f || midway < 10.0f) << midway << ": it turned backwards";
    RunOut(dial);
    EXPECT_NEAR(dial->GetTransform()->GetEulerAngles().y, 350.0f, 1e-2f);
}

TEST_F(TweenKindTest, AnAbsoluteTargetComesFromItsKeyBeforeTheAxesAndOtherTypesMoveNothing)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    mover->GetTransform()->SetPosition(Vector3(4, 5, 6));
    TweenEngine::StartMove(mover, Args({pravix::Str("position"), Vec(1, 2, 3), pravix::Str("x"), Num(9)}));
    TweenEngine* both = mover->GetComponent<TweenEngine>();
    world.Step();
    EXPECT_TRUE(Near(Captured(both, 1), Vector3(1, 2, 3)));
    RunOut(mover);
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(1, 2, 3)));

    TweenEngine::StartMove(mover, Args({pravix::Str("x"), Num(9)}));
    world.Step();
    EXPECT_TRUE(Near(Captured(mover->GetComponent<TweenEngine>(), 1), Vector3(9, 2, 3))) << "other axes keep the start";
    RunOut(mover);

    TweenEngine::StartMove(mover, Args({pravix::Str("position"), pravix::BoxValue(TessalyEngine::Vector2(7, 7)),
                                        pravix::Str("duration"), Num(0.1f)}));
    RunOut(mover);
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(9, 2, 3)));
}

TEST_F(TweenKindTest, RelativeTargetsScaleByFactorsAddOffsetsAndTurnWholeTurns)
{
    TessalyEngine::GameObject* box = Make("Box");
    box->GetTransform()->SetLocalScale(Vector3(1, 0.5f, 1));
    TweenEngine* grow = Launch(box, "scale", "by", Args({pravix::Str("amount"), Vec(2, 2, 2)}));
    TweenEngine* turn = Launch(box, "rotate", "by", Args({pravix::Str("y"), Num(0.5f)}));
    TweenEngine* push = Launch(box, "scale", "add", Args({pravix::Str("z"), Num(3)}));
    world.Step();
    EXPECT_TRUE(Near(Captured(grow, 1), Vector3(2, 1, 2)));
    EXPECT_FLOAT_EQ(Captured(turn, 1).y - Captured(turn, 0).y, 180.0f);
    EXPECT_TRUE(Near(Captured(push, 1), Vector3(1, 0.5f, 4)));
}

TEST_F(TweenKindTest, ASpeedReplacesTheDurationByDistanceOverSpeed)
{
    TessalyEngine::GameObject* counter = Make("Counter");
    TweenEngine::TweenValue(counter,
                            Args({pravix::Str("from"), Num(3), pravix::Str("to"), Num(-1), pravix::Str("speed"), Num(2),
                                  pravix::Str("onupdate"), pravix::Str("Count")}));
    TessalyEngine::GameObject* mover = Make("Mover");
    TweenEngine::StartMove(mover, Args({pravix::Str("position"), Vec(0, 6, 8), pravix::Str("speed"), Num(2),
                                        pravix::Str("duration"), Num(1)}));
    world.Step();
    EXPECT_FLOAT_EQ(counter->GetComponent<TweenEngine>()->duration, 2.0f);
    EXPECT_FLOAT_EQ(mover->GetComponent<TweenEngine>()->duration, 5.0f);
}

TEST_F(TweenKindTest, AMoveByAppliesOnlyItsOwnDifferencesInItsSpace)
{
    TessalyEngine::GameObject* lifted = Make("Lifted");
    Launch(lifted, "move", "add",
           Args({pravix::Str("amount"), Vec(10, 0, 0), pravix::Str("duration"), Num(0.2f), pravix::Str("space"),
                 pravix::Str("world"), pravix::Str("ease"), pravix::Str("linear")}));
    world.Step(4);
    lifted->GetTransform()->Translate(Vector3(0, 5, 0), TessalyEngine::kSpaceWorld);
    RunOut(lifted);
    EXPECT_TRUE(Near(lifted->GetTransform()->GetPosition(), Vector3(10, 5, 0)));

    TessalyEngine::GameObject* turned = Make("Turned");
    turned->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
    Launch(
        turned, "move", "by",
        Args({pravix::Str("amount"), Vec(0, 0, 5), pravix::Str("duration"), Num(0.1f), pravix::Str("ease"), Num(21)}));
    RunOut(turned);
    EXPECT_TRUE(Near(turned->GetTransform()->GetPosition(), Vector3(5, 0, 0))) << "its own z points along world x";
}

TEST_F(TweenKindTest, ASecondTweenOfTheSameKindGivesWayReplacesOrRunsBeside)
{
    struct Case
    {
        const char* name;
        float secondX;
        const char* secondVariant;
        bool valueFirst;
        int32_t running;
        float endX;
    };
    const Case cases[] = {
        {"identical: the second gives way", 3, "to", false, 1, 3},
        {"another end: the second replaces", 8, "to", false, 1, 8},
        {"another variant: both run", 3, "add", false, 2, NAN},
        {"a value tween first: the check stops there", 8, "to", true, 3, NAN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TweenEngine::GetRegistry()->Clear();
        TessalyEngine::GameObject* mover = Make("Mover");
        if (c.valueFirst)
            TweenEngine::TweenValue(mover, Args({pravix::Str("from"), Num(0), pravix::Str("to"), Num(1),
                                                 pravix::Str("onupdate"), pravix::Str("Count")}));
        Launch(mover, "move", "to", Args({pravix::Str("position"), Vec(3, 0, 0), pravix::Str("duration"), Num(0.2f)}));
        const char* kind = "move";
        pravix::Hashtable* second = Args({pravix::Str("duration"), Num(0.2f)});
        second->SetItem(pravix::Str(std::string(c.secondVariant) == "to" ? "position" : "amount"),
                        Vec(c.secondX, 0, 0));
        Launch(mover, kind, c.secondVariant, second);
        world.Step(2);
        EXPECT_EQ(TweensOn(mover), c.running);
        EXPECT_EQ(TweenEngine::GetRegistry()->Count(), c.running);
        if (!std::isnan(c.endX))
        {
            ASSERT_TRUE(world.StepUntil([&] { return TweensOn(mover) == 0; }, 200));
            EXPECT_NEAR(mover->GetTransform()->GetPosition().x, c.endX, 1e-3f);
        }
        TessalyEngine::Object::Destroy(mover);
        world.Step();
    }
}

TEST_F(TweenKindTest, AMoveOnARigidBodyStepsWithPhysicsAndMovesTheBodyNotTheTransform)
{
    TessalyEngine::GameObject* crate = Make("Crate");
    auto* body = crate->AddComponent<TessalyEngine::Rigidbody>();
    body->SetUseGravity(false);
    TweenEngine::StartMove(crate, Args({pravix::Str("position"), Vec(4, 0, 0), pravix::Str("duration"), Num(0.5f),
                                        pravix::Str("ease"), pravix::Str("linear")}));
    TweenEngine* tween = crate->GetComponent<TweenEngine>();
    world.Step(2);
    ASSERT_TRUE(tween->usesPhysics);
    // Each fixed step hands the move to the body: the transform is put back and the body carries it there
    // in the simulation, so the object is where the last step's progress put it.
    ASSERT_TRUE(world.StepUntil([&] { return tween->progress >= 0.5f; }, 100));
    const float x = crate->GetTransform()->GetPosition().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LE(x, 4.0f * tween->progress + 1e-3f);
    ASSERT_TRUE(world.StepUntil([&] { return TweensOn(crate) == 0; }, 100));
    world.Step(2);
    EXPECT_TRUE(Near(crate->GetTransform()->GetPosition(), Vector3(4, 0, 0)));
}
} // namespace
} // namespace Game
