#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Pravix/Exceptions.h"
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
using Points = pravix::Array<Vector3>;

// The progress a frame adds to a pass of one second.
constexpr float kStep = static_cast<float>(GameTestWorld::kFrameSeconds);

Points* PointsOf(std::initializer_list<Vector3> points)
{
    Points* array = Points::New(static_cast<int64_t>(points.size()));
    int32_t i = 0;
    for (Vector3 point : points)
        array->Data()[i++] = point;
    return array;
}

class TweenPathTest : public TweenTest
{
protected:
    TweenEngine* MoveAlong(TessalyEngine::GameObject* target, pravix::Object* path,
                           std::initializer_list<pravix::Object*> more = {})
    {
        pravix::Hashtable* args = Args({pravix::Str("path"), path, pravix::Str("ease"), pravix::Str("linear")});
        for (auto it = more.begin(); it != more.end(); it += 2)
            args->SetItem(*it, *(it + 1));
        TweenEngine::StartMove(target, args);
        return target->GetComponent<TweenEngine>();
    }
};

TEST_F(TweenPathTest, ControlPointsExtendTheEndsStraightOrWrapAClosedPath)
{
    const Vector3 a(0, 0, 0), b(10, 0, 0), c(10, 10, 0);
    struct Case
    {
        const char* name;
        Points* points;
        std::vector<Vector3> control;
    };
    for (const Case& row : {Case{"open", PointsOf({a, b}), {Vector3(-10, 0, 0), a, b, Vector3(20, 0, 0)}},
                            Case{"closed", PointsOf({a, b, c, a}), {c, a, b, c, a, b}}})
    {
        SCOPED_TRACE(row.name);
        Points* control = TweenEngine::BuildPathControlPoints(row.points);
        ASSERT_EQ(control->Length(), static_cast<int32_t>(row.control.size()));
        for (int32_t i = 0; i < control->Length(); i++)
            EXPECT_TRUE(Near(control->Data()[i], row.control[i])) << "entry " << i;
    }
    EXPECT_THROW(TweenEngine::BuildPathControlPoints(PointsOf({a})), pravix::ArgumentException*);
}

TEST_F(TweenPathTest, TheCurvePassesThePointsAndGoesOnPastTheLast)
{
    Points* straight = PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0)});
    EXPECT_TRUE(Near(TweenEngine::PointOnPath(straight, 0.5f), Vector3(5, 0, 0)));
    EXPECT_TRUE(
        Near(TweenEngine::InterpolatePath(TweenEngine::BuildPathControlPoints(straight), 1.2f), Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(TweenEngine::PointOnPath(straight, -0.2f), Vector3(-2, 0, 0))) << "before 0 the first section";
    // Closed: the curve leaves the first point the way it arrives at the last.
    Points* loop = PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 10, 0), Vector3(0, 0, 0)});
    const Vector3 leaving = Vector3::Sub(TweenEngine::PointOnPath(loop, 0.001f), Vector3(0, 0, 0));
    const Vector3 arriving = Vector3::Sub(Vector3(0, 0, 0), TweenEngine::PointOnPath(loop, 0.999f));
    EXPECT_NEAR(Vector3::DotProduct(Vector3::Normalise(leaving), Vector3::Normalise(arriving)), 1.0f, 1e-3f);

    EXPECT_NEAR(TweenEngine::MeasurePathLength(PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(20, 0, 0)})),
                20.0f, 1e-3f);
    EXPECT_EQ(TweenEngine::MeasurePathLength(PointsOf({Vector3(3, 0, 0)})), 0.0f);
    EXPECT_EQ(TweenEngine::MeasurePathLength(PointsOf({})), 0.0f);
}

TEST_F(TweenPathTest, AMoveAlongAPathJoinsFromWhereTheObjectIsUnlessToldNot)
{
    Points* path = PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0)});
    TessalyEngine::GameObject* onPath = Make("OnPath");
    TweenEngine* direct = MoveAlong(onPath, path, {pravix::Str("duration"), Num(1)});
    world.Step(1);
    ASSERT_NE(direct->pathSpline.Get(), nullptr);
    EXPECT_EQ(direct->pathSpline->points->Length(), 4) << "no join: one section";

    TessalyEngine::GameObject* above = Make("Above");
    above->GetTransform()->SetPosition(Vector3(0, 5, 0));
    TweenEngine* joined = MoveAlong(above, path, {pravix::Str("duration"), Num(1)});
    TessalyEngine::GameObject* jumper = Make("Jumper");
    jumper->GetTransform()->SetPosition(Vector3(0, 5, 0));
    TweenEngine* jumped = MoveAlong(
        jumper, path, {pravix::Str("duration"), Num(1), pravix::Str("joinpathfromcurrent"), pravix::BoxValue(false)});
    world.Step(1);
    EXPECT_EQ(joined->pathSpline->points->Length(), 5) << "joined: two sections";
    EXPECT_TRUE(Near(TweenEngine::InterpolatePath(joined->pathSpline->points, 0.5f), Vector3(0, 0, 0)))
        << "each section takes half of the progress";
    EXPECT_LT(jumper->GetTransform()->GetPosition().y, 1e-3f) << "without the join the object jumps onto the path";

    // Half way through the pass the direct mover is half way along (a frame's step applies the progress
    // it had before its clock advanced).
    ASSERT_TRUE(world.StepUntil([&] { return direct->progress >= 0.5f; }, 100));
    EXPECT_NEAR(onPath->GetTransform()->GetPosition().x, 10.0f * (direct->progress - kStep), 1e-3f);
    ASSERT_TRUE(world.StepUntil([&] { return TweensOn(onPath) == 0 && TweensOn(jumper) == 0; }, 200));
    EXPECT_TRUE(Near(onPath->GetTransform()->GetPosition(), Vector3(10, 0, 0)));
    (void)jumped;
}

TEST_F(TweenPathTest, ASpeedMeasuresOnlyTheSectionsTravelled)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    TweenEngine* tween =
        MoveAlong(mover, PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0)}), {pravix::Str("speed"), Num(10)});
    world.Step(1);
    EXPECT_NEAR(tween->duration, 1.0f, 1e-3f);
}

TEST_F(TweenPathTest, APathWithoutTwoPointsOrWithAMissingTransformIsRefused)
{
    ExpectLoggedLine("A path move needs at least two points; it ends.");
    ExpectLoggedLine("A path move's points include a missing transform; it ends.");
    TessalyEngine::GameObject* gone = Make("Gone");
    auto* transforms = pravix::Array<pravix::Ref<TessalyEngine::Transform>>::New(2);
    transforms->Data()[0] = Make("Start")->GetTransform();
    transforms->Data()[1] = gone->GetTransform();
    TessalyEngine::Object::DestroyImmediate(gone);
    struct Case
    {
        const char* name;
        pravix::Object* path;
        pravix::String* message;
    };
    for (const Case& row : {Case{"one point", PointsOf({Vector3(1, 0, 0)}), TweenMessage::PathTooShort()},
                            Case{"no points", PointsOf({}), TweenMessage::PathTooShort()},
                            Case{"a missing transform", transforms, TweenMessage::PathMissingPoint()}})
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        TessalyEngine::GameObject* mover = Make("Mover");
        MoveAlong(mover, row.path);
        world.Step(2);
        EXPECT_EQ(log.Count(row.message->ToUTF8()), 1);
        EXPECT_EQ(TweensOn(mover), 0);
        EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(0, 0, 0)));
    }
}

TEST_F(TweenPathTest, AnOvershootingEaseWaitsAtTheEndsOfThePath)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    pravix::Hashtable* args = Args({pravix::Str("path"), PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0)}),
                                    pravix::Str("ease"), pravix::Str("inoutelastic"), pravix::Str("duration"), Num(1)});
    TweenEngine::StartMove(mover, args);
    float lowest = 0.0f, highest = 0.0f;
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            const float x = mover->GetTransform()->GetPosition().x;
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
            return TweensOn(mover) == 0;
        },
        200));
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_LE(highest, 10.0f + 1e-4f);
}

TEST_F(TweenPathTest, FacingAlongThePathLooksAheadAndTurnsTheObject)
{
    TessalyEngine::GameObject* mover = Make("Mover");
    TweenEngine* tween =
        MoveAlong(mover, PointsOf({Vector3(0, 0, 0), Vector3(10, 0, 0)}),
                  {pravix::Str("duration"), Num(1), pravix::Str("facealongpath"), pravix::BoxValue(true)});
    ASSERT_TRUE(world.StepUntil([&] { return tween->progress >= 0.3f; }, 100));
    const Vector3 look = pravix::Unbox<Vector3>(tween->args->GetItem(TweenText::LookTarget()));
    EXPECT_NEAR(look.x, 10.0f * std::min(1.0f, tween->progress - kStep + 0.05f), 1e-3f);
    const Vector3 forward = mover->GetTransform()->GetForward();
    EXPECT_GT(forward.x, 0.5f) << "the late look follow turns it towards +x";
    ASSERT_TRUE(world.StepUntil([&] { return tween->progress >= 0.96f; }, 100));
    EXPECT_NEAR(pravix::Unbox<Vector3>(tween->args->GetItem(TweenText::LookTarget())).x, 10.0f, 1e-4f)
        << "in the last twentieth the look target is the end";
}

TEST_F(TweenPathTest, AMoveByThatFacesItsEndTranslatesInItsStartRotation)
{
    // The look follow turns the mover towards +x while it moves along its own x axis: held at the start
    // rotation, the translation stays on the world x axis.
    TessalyEngine::GameObject* mover = Make("Mover");
    TweenEngine::StartMoveOffset(mover,
                                 Args({pravix::Str("amount"), Vec(10, 0, 0), pravix::Str("space"), pravix::Str("self"),
                                       pravix::Str("facealongpath"), pravix::BoxValue(true), pravix::Str("duration"),
                                       Num(1), pravix::Str("ease"), pravix::Str("linear")}));
    float drift = 0.0f;
    ASSERT_TRUE(world.StepUntil(
        [&]
        {
            drift = std::max(drift, std::fabs(mover->GetTransform()->GetPosition().z));
            return TweensOn(mover) == 0;
        },
        200));
    EXPECT_LT(drift, 1e-3f);
    EXPECT_TRUE(Near(mover->GetTransform()->GetPosition(), Vector3(10, 0, 0)));
    EXPECT_GT(mover->GetTransform()->GetForward().x, 0.5f) << "it turned to face its end";
}

TEST_F(TweenPathTest, HandleSketchesDrawNothingAndLogOncePerSegment)
{
    ExpectLoggedLine("Paths are drawn with handles only in a scene editor; this segment is not drawn.");
    ExpectLoggedLine("Lines are drawn with handles only in a scene editor; this segment is not drawn.");
    LogCapture log;
    Points* five = PointsOf({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)});
    TweenEngine::SketchLineWithHandles(five);
    EXPECT_EQ(log.Count(TweenMessage::LineHandlesUnsupported()->ToUTF8()), 4);
    TweenEngine::SketchPathWithHandles(PointsOf({Vector3(0, 0, 0), Vector3(1, 0, 0)}));
    EXPECT_EQ(log.Count(TweenMessage::PathHandlesUnsupported()->ToUTF8()), 40);
    TweenEngine::SketchPath(five);
    TweenEngine::SketchLine(PointsOf({}));
    EXPECT_EQ(log.Count(TweenMessage::LineHandlesUnsupported()->ToUTF8()), 4);
}
} // namespace
} // namespace Game
