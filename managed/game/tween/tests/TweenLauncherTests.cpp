#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Transform.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

Vector3 At(pravix::Hashtable* args, const char* key)
{
    return pravix::Unbox<Vector3>(args->GetItem(pravix::Str(key)));
}

class TweenLauncherTest : public TweenTest
{
protected:
    void RunOut(TessalyEngine::GameObject* target)
    {
        ASSERT_TRUE(world.StepUntil([&] { return TweensOn(target) == 0; }, 600));
    }
};

TEST_F(TweenLauncherTest, AMoveToATransformGoesWhereItWasAtLaunch)
{
    TessalyEngine::GameObject* marker = Make("Marker");
    marker->GetTransform()->SetPosition(Vector3(3, 0, 0));
    marker->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
    marker->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    TessalyEngine::GameObject* mover = Make("Mover");
    TweenEngine::StartMove(mover, Args({pravix::Str("position"), marker->GetTransform(), pravix::Str("duration"),
                                        Num(0.2f), pravix::Str("ease"), pravix::Str("linear")}));
    pravix::Hashtable* args = mover->GetComponent<TweenEngine>()->args;
    EXPECT_TRUE(Near(At(args, "position"), Vector3(3, 0, 0)));
    EXPECT_TRUE(Near(At(args, "rotation"), Vector3(0, 90, 0)));
    EXPECT_TRUE(Near(At(args, "scale"), Vector3(2, 2, 2)));
    marker->GetTransform()->SetPosition(Vector3(-8, 0, 0));
    RunOut(mover);
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(3, 0, 0)));
}

TEST_F(TweenLauncherTest, FromTweensJumpToTheGivenStateAndReturn)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    mover->GetTransform()->SetPosition(Vector3(1, 1, 1));
    TweenEngine::StartMoveFrom(mover, Args({pravix::Str("y"), Num(6), pravix::Str("duration"), Num(0.1f)}));
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(1, 6, 1))) << "placed at once";
    RunOut(mover);
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(1, 1, 1)));

    TweenEngine::StartMoveFrom(mover, Args({pravix::Str("duration"), Num(0.1f)}));
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(1, 1, 1))) << "nothing to start from";
    RunOut(mover);

    mover->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    TweenEngine::StartScaleFrom(mover, Vector3(0, 0, 0), 0.1f);
    EXPECT_TRUE(Near(mover->GetTransform()->GetLocalScale(), Vector3(0, 0, 0)));
    TweenEngine::StartRotateFrom(mover, Vector3(0, 45, 0), 0.1f);
    EXPECT_NEAR(mover->GetTransform()->GetEulerAngles().y, 45.0f, 1e-3f);
    RunOut(mover);
    EXPECT_TRUE(Near(mover->GetTransform()->GetLocalScale(), Vector3(1, 1, 1)));
    EXPECT_NEAR(std::remainder(mover->GetTransform()->GetEulerAngles().y, 360.0f), 0.0f, 1e-2f);
}

TEST_F(TweenLauncherTest, ValueTweensTakeTheirVariantFromTheStartValueAndNeedTheirKeys)
{
    ExpectLoggedLine("A value tween runs a float, a 2-vector, a 3-vector, a rectangle or a colour; nothing starts.");
    ExpectLoggedLine("A value tween needs onupdate, from and to; nothing starts.");
    TessalyEngine::GameObject* counter = Make("Counter");
    TweenEngine::TweenValue(counter, Args({pravix::Str("from"), pravix::BoxValue<int32_t>(1), pravix::Str("to"),
                                           Vec(1, 2, 3), pravix::Str("onupdate"), pravix::Str("Count")}));
    TweenEngine* tween = counter->GetComponent<TweenEngine>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->tweenVariant->View(), TweenText::FloatValue()->View());
    EXPECT_EQ(tween->easeCode, 21);

    LogCapture log;
    TweenEngine::TweenValue(counter, Args({pravix::Str("from"), Num(0), pravix::Str("to"), Num(1)}));
    TweenEngine::TweenValue(counter, Args({pravix::Str("from"), pravix::Str("zero"), pravix::Str("to"), Num(1),
                                           pravix::Str("onupdate"), pravix::Str("Count")}));
    EXPECT_EQ(log.Count(TweenMessage::ValueArgsMissing()->ToUTF8()), 1);
    EXPECT_EQ(log.Count(TweenMessage::ValueTypeUnsupported()->ToUTF8()), 1);
    EXPECT_EQ(TweensOn(counter), 1);
}

TEST_F(TweenLauncherTest, PunchesNeverEaseAndSpringBackWhileShakesSettleOnTheirRoot)
{
    EXPECT_NEAR(TweenEngine::PunchCurve(1.0f, 0.075f), 0.5946f, 1e-4f);
    EXPECT_NEAR(TweenEngine::PunchCurve(1.0f, 0.15f), 0.0f, 1e-5f);
    EXPECT_NEAR(TweenEngine::PunchCurve(1.0f, 0.225f) / std::pow(2.0f, -2.25f), -1.0f, 1e-5f);
    EXPECT_EQ(TweenEngine::PunchCurve(3.0f, 1.0f), 0.0f);

    TessalyEngine::GameObject* bell = Make("Bell");
    bell->GetTransform()->SetPosition(Vector3(0, 2, 0));
    TweenEngine::StartPunchPosition(bell, Args({pravix::Str("amount"), Vec(-2, 0, 0), pravix::Str("ease"), Num(5),
                                                pravix::Str("duration"), Num(0.4f)}));
    TweenEngine* punch = bell->GetComponent<TweenEngine>();
    EXPECT_EQ(punch->easeCode, 32);
    EXPECT_EQ(punch->easeFunction, nullptr);
    world.Step(4);
    EXPECT_LT(bell->GetTransform()->GetPosition().x, 0.0f) << "a negative punch swings the other way first";
    RunOut(bell);
    EXPECT_TRUE(Near(bell->GetTransform()->GetPosition(), Vector3(0, 2, 0)));

    TessalyEngine::GameObject* shaken = Make("Shaken");
    shaken->GetTransform()->SetPosition(Vector3(5, 5, 5));
    shaken->GetTransform()->SetLocalScale(Vector3(1, 2, 3));
    TweenEngine::StartShakePosition(shaken, Vector3(1, 0, 0), 0.3f);
    TweenEngine::StartShakeScale(shaken, Args({pravix::Str("y"), Num(1), pravix::Str("duration"), Num(0.3f)}));
    bool moved = false;
    for (int32_t frame = 0; frame < 10; frame++)
    {
        world.Step();
        const Vector3 at = shaken->GetTransform()->GetPosition();
        moved = moved || at.x != 5.0f;
        EXPECT_EQ(at.y, 5.0f);
        EXPECT_EQ(at.z, 5.0f);
        EXPECT_EQ(shaken->GetTransform()->GetLocalScale().x, 1.0f);
    }
    EXPECT_TRUE(moved);
    RunOut(shaken);
    EXPECT_TRUE(Near(shaken->GetTransform()->GetPosition(), Vector3(5, 5, 5), 0.0f));
    EXPECT_TRUE(Near(shaken->GetTransform()->GetLocalScale(), Vector3(1, 2, 3), 0.0f));
}

TEST_F(TweenLauncherTest, RelativeLaunchersAddMultiplyAndTurnByTheAmount)
{
    TessalyEngine::GameObject* box = Make("Box");
    box->GetTransform()->SetLocalScale(Vector3(1, 0.5f, 1));
    TweenEngine::StartScaleFactor(box, Vector3(2, 2, 2), 0.1f);
    TweenEngine::StartMoveVariant(
        box, Args({pravix::Str("amount"), Vec(4, 0, 0), pravix::Str("space"), pravix::Str("world"), pravix::Str("ease"),
                   pravix::Str("linear"), pravix::Str("duration"), Num(0.1f)}));
    TweenEngine::StartRotateOffset(box, Args({pravix::Str("y"), Num(30), pravix::Str("ease"), pravix::Str("linear"),
                                              pravix::Str("duration"), Num(0.1f)}));
    RunOut(box);
    EXPECT_TRUE(Near(box->GetTransform()->GetLocalScale(), Vector3(2, 1, 2)));
    EXPECT_TRUE(Near(box->GetTransform()->GetPosition(), Vector3(4, 0, 0)));
    EXPECT_NEAR(box->GetTransform()->GetEulerAngles().y, 30.0f, 1e-2f);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(TweenLauncherTest, AMoveFromAlongAPathEndsItWhereTheObjectIsAndStartsAtItsFirstPoint)
{
    TessalyEngine::GameObject* walker = Make("Walker");
    walker->GetTransform()->SetPosition(Vector3(9, 0, 0));
    auto* ending = pravix::Array<Vector3>::From({Vector3(1, 0, 0), Vector3(5, 0, 0), Vector3(9, 0, 0)});
    TweenEngine::StartMoveFrom(walker, Args({pravix::Str("path"), ending, pravix::Str("duration"), Num(1)}));
    auto* stored =
        pravix::Cast<pravix::Array<Vector3>>(walker->GetComponent<TweenEngine>()->args->GetItem(TweenText::Path()));
    ASSERT_EQ(stored->Length(), 3) << "already ending at the object";
    EXPECT_NE(stored, ending) << "a copy";
    EXPECT_TRUE(Near(walker->GetTransform()->GetPosition(), Vector3(1, 0, 0)));
    TweenEngine::StopTweens(walker);

    TessalyEngine::GameObject* stop = Make("Stop");
    stop->GetTransform()->SetPosition(Vector3(0, 4, 0));
    auto* transforms = pravix::Array<pravix::Ref<TessalyEngine::Transform>>::From({stop->GetTransform()});
    walker->GetTransform()->SetPosition(Vector3(2, 2, 2));
    TweenEngine::StartMoveFrom(walker, Args({pravix::Str("path"), transforms}));
    stored = pravix::Cast<pravix::Array<Vector3>>(
        walker->CollectComponents<TweenEngine>()->Data()[1]->args->GetItem(TweenText::Path()));
    ASSERT_EQ(stored->Length(), 2) << "the object's position appended";
    EXPECT_TRUE(Near(stored->Data()[0], Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(stored->Data()[1], Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(walker->GetTransform()->GetPosition(), Vector3(0, 4, 0)));
}
} // namespace
} // namespace Game
