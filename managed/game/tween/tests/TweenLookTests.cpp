#include <gtest/gtest.h>

#include <cmath>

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

class TweenLookTest : public TweenTest
{
protected:
    void RunOut(TessalyEngine::GameObject* target)
    {
        ASSERT_TRUE(world.StepUntil([&] { return TweensOn(target) == 0; }, 600));
    }
};

TEST_F(TweenLookTest, ALookTurnsTheObjectToFaceThePoint)
{
    TessalyEngine::GameObject* head = Make("Head");
    TweenEngine::StartLook(head, Args({pravix::Str("looktarget"), Vec(5, 0, 0), pravix::Str("duration"), Num(0.2f),
                                       pravix::Str("ease"), pravix::Str("linear")}));
    world.Step(2);
    EXPECT_FLOAT_EQ(head->GetTransform()->GetEulerAngles().y, 0.0f) << "the capture leaves the object as it was";
    RunOut(head);
    const Vector3 forward = head->GetTransform()->GetForward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

TEST_F(TweenLookTest, ALookWithoutATargetLogsAndEnds)
{
    ExpectLoggedLine("A look tween needs something to look at; it ends.");
    LogCapture log;
    TessalyEngine::GameObject* head = Make("Head");
    TweenEngine::StartLook(head, Args({pravix::Str("duration"), Num(5)}));
    world.Step(2);
    EXPECT_EQ(log.Count(TweenMessage::LookNoTarget()->ToUTF8()), 1);
    EXPECT_EQ(TweensOn(head), 0);
    EXPECT_EQ(TweenEngine::CountTweens(), 0);
}

TEST_F(TweenLookTest, ALookFromOnOneAxisSnapsOnlyThatAngleAndTurnsBack)
{
    TessalyEngine::GameObject* head = Make("Head");
    head->GetTransform()->SetEulerAngles(Vector3(0, 0, 0));
    // Up and to the right: a full look would pitch as well as turn.
    TweenEngine::StartLookFrom(head, Args({pravix::Str("looktarget"), Vec(5, 5, 0), pravix::Str("axis"),
                                           pravix::Str("y"), pravix::Str("duration"), Num(0.1f)}));
    const Vector3 snapped = head->GetTransform()->GetEulerAngles();
    EXPECT_NEAR(snapped.y, 90.0f, 1e-2f);
    EXPECT_NEAR(snapped.x, 0.0f, 1e-3f);
    EXPECT_NEAR(snapped.z, 0.0f, 1e-3f);
    EXPECT_EQ(head->GetComponent<TweenEngine>()->tweenType->View(), TweenText::Rotate()->View());
    RunOut(head);
    EXPECT_NEAR(std::remainder(head->GetTransform()->GetEulerAngles().y, 360.0f), 0.0f, 1e-2f);
}
} // namespace
} // namespace Game
