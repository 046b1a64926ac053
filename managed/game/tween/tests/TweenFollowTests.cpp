#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GUITexture.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Vector3;

// What one follow call leaves of the way to go: the critically damped step from rest over one frame of
// the test world's clock with the given smoothing time.
float RemainingShare(float smoothTime)
{
    const double x = 2.0 * GameTestWorld::kFrameSeconds / smoothTime;
    return static_cast<float>((1.0 + x) / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x));
}

class TweenFollowTest : public TweenTest
{
protected:
    // The first frame after the clock's reset takes no time; the follows read the second's.
    TweenFollowTest() { world.Step(2); }
};

TEST_F(TweenFollowTest, EachCallCoversTheSameShareOfTheRemainingWayAndNothingAtTheGoal)
{
    ASSERT_NEAR(TessalyEngine::Time::GetDeltaTime(), GameTestWorld::kFrameSeconds, 1e-6);
    TessalyEngine::GameObject* follower = Make("Follower");
    // Duration 1 smooths over 0.05 s.
    const float keep = RemainingShare(0.05f);
    float expected = 0.0f;
    for (int32_t call = 0; call < 3; call++)
    {
        TweenEngine::FollowPosition(follower, Vector3(10, 0, 0), 1.0f);
        expected = 10.0f - (10.0f - expected) * keep;
        EXPECT_NEAR(follower->GetTransform()->GetPosition().x, expected, 1e-4f) << "call " << call;
    }
    // Without a duration the default smoothing time holds; a scale at its goal stays.
    follower->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    TweenEngine::FollowScale(follower, Args({pravix::Str("scale"), Vec(2, 2, 2)}));
    EXPECT_FLOAT_EQ(follower->GetTransform()->GetLocalScale().x, 2.0f);
    TweenEngine::FollowScale(follower, Args({pravix::Str("y"), Num(4)}));
    EXPECT_FLOAT_EQ(follower->GetTransform()->GetLocalScale().x, 2.0f);
    EXPECT_NEAR(follower->GetTransform()->GetLocalScale().y, 4.0f - 2.0f * RemainingShare(0.05f), 1e-4f);
    // Angles take the shorter way: from 350 towards 10 the step goes up through 360.
    follower->GetTransform()->SetEulerAngles(Vector3(0, 350, 0));
    TweenEngine::FollowRotation(follower, Vector3(0, 10, 0), 1.0f);
    EXPECT_NEAR(std::remainder(follower->GetTransform()->GetEulerAngles().y - (370.0f - 20.0f * keep), 360.0f), 0.0f,
                1e-2f);
}

TEST_F(TweenFollowTest, AColourFollowStepsTheChildrenFirstUnlessToldNot)
{
    TessalyEngine::GameObject* parent = Make("Parent");
    TessalyEngine::GameObject* child = Make("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* parentTint = parent->AddComponent<TessalyEngine::GUITexture>();
    auto* childTint = child->AddComponent<TessalyEngine::GUITexture>();
    parentTint->SetColor(Color(0, 0, 0, 0));
    childTint->SetColor(Color(0, 0, 0, 0));
    const float covered = 1.0f - RemainingShare(0.05f);

    TweenEngine::FollowColour(parent, Args({pravix::Str("colour"), pravix::BoxValue(Color(1, 1, 1, 1)),
                                            pravix::Str("applytochildren"), pravix::BoxValue(false)}));
    EXPECT_NEAR(parentTint->GetColor().r, covered, 1e-4f);
    EXPECT_EQ(childTint->GetColor().r, 0.0f);

    TweenEngine::FollowFade(parent, 1.0f, 1.0f);
    EXPECT_NEAR(childTint->GetColor().a, covered, 1e-4f);
    EXPECT_EQ(childTint->GetColor().r, 0.0f) << "a fade follows only the alpha";

    // Nothing to colour: nothing happens.
    TessalyEngine::GameObject* bare = Make("Bare");
    TweenEngine::FollowColour(bare, Color(1, 0, 0, 1), 1.0f);
}

TEST_F(TweenFollowTest, ALookFollowOnOneAxisTurnsOnlyAboutIt)
{
    ExpectLoggedLine("A look follow needs something to look at; nothing turns.");
    TessalyEngine::GameObject* head = Make("Head");
    TweenEngine::FollowLook(head, Args({pravix::Str("looktarget"), Vec(5, 5, 0), pravix::Str("axis"), pravix::Str("y"),
                                        pravix::Str("lookduration"), Num(1)}));
    const Vector3 angles = head->GetTransform()->GetEulerAngles();
    EXPECT_NEAR(angles.y, 90.0f * (1.0f - RemainingShare(0.05f)), 1e-2f);
    EXPECT_NEAR(std::remainder(angles.x, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(angles.z, 360.0f), 0.0f, 1e-3f);

    LogCapture log;
    TweenEngine::FollowLook(head, Args({pravix::Str("duration"), Num(1)}));
    EXPECT_EQ(log.Count(TweenMessage::LookUpdateNeedsTarget()->ToUTF8()), 1);
    EXPECT_NEAR(head->GetTransform()->GetEulerAngles().y, angles.y, 1e-4f);
}

TEST_F(TweenFollowTest, ApproachStepsByRateTimesTheFrame)
{
    const float dt = TessalyEngine::Time::GetDeltaTime();
    EXPECT_NEAR(TweenEngine::ApproachFloat(0, 10, 2), 10.0f * 2.0f * dt, 1e-5f);
    const TessalyEngine::Rect r =
        TweenEngine::ApproachRect(TessalyEngine::Rect(0, 0, 0, 0), TessalyEngine::Rect(10, 20, 30, 40), 5);
    EXPECT_NEAR(r.height, 40.0f * 5.0f * dt, 1e-4f);
    EXPECT_NEAR(TweenEngine::ApproachVector3(Vector3(1, 1, 1), Vector3(1, 1, 1), 3).x, 1.0f, 0.0f);
}
} // namespace
} // namespace Game
