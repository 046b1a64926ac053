#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Physics2D/Dynamics/b2WorldCallbacks.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"
#include "Runtime/Physics2D/tests/b2WorldTestSupport.h"

using namespace physics2dtests;

namespace
{
class InstanceRecorder : public b2QueryCallback
{
public:
    bool ReportShapeInstance(b2ShapeInstance* instance) override
    {
        reported.push_back(instance);
        return answer;
    }

    bool answer = true;
    std::vector<b2ShapeInstance*> reported;
};

class ProxyRecorder : public b2QueryProxyCallback
{
public:
    bool ReportProxy(b2ShapeProxy* proxy) override
    {
        children.push_back(proxy->childIndex);
        return true;
    }

    std::vector<int> children;
};

enum class RayAnswer
{
    One,
    Fraction,
    Zero,
    Ignore,
};

class RayRecorder : public b2RayCastCallback
{
public:
    explicit RayRecorder(RayAnswer rayAnswer) : answer(rayAnswer) {}

    float ReportRayHit(b2ShapeInstance* instance, b2Vector2 point, b2Vector2, float fraction) override
    {
        instances.push_back(instance);
        points.push_back(point);
        fractions.push_back(fraction);
        switch (answer)
        {
        case RayAnswer::One:
            return 1.0f;
        case RayAnswer::Fraction:
            return fraction;
        case RayAnswer::Zero:
            return 0.0f;
        case RayAnswer::Ignore:
            return -1.0f;
        }
        return 1.0f;
    }

    RayAnswer answer;
    std::vector<b2ShapeInstance*> instances;
    std::vector<b2Vector2> points;
    std::vector<float> fractions;
};

// Circles of radius 0.4 on the x axis at 1, 2, ... 8, in creation order shuffled through the tree.
struct CircleRow
{
    CircleRow()
    {
        const b2CircleShape circle({0.0f, 0.0f}, 0.4f);
        for (float x : {5.0f, 2.0f, 8.0f, 1.0f, 7.0f, 3.0f, 6.0f, 4.0f})
            MakeBodyWith(*world, b2BodyKind::Static, {x, 0.0f}, circle);
    }

    std::unique_ptr<b2PhysicsWorld> world = MakeWorld();
};
} // namespace

TEST(b2WorldQueries, ABoxThatOnlyTouchesAFatBoxReportsIt)
{
    auto world = MakeWorld();
    b2RigidBody* body = MakeBodyWith(*world, b2BodyKind::Static, {0.0f, 0.0f}, b2CircleShape({0.0f, 0.0f}, 0.5f));
    const b2Aabb fat = world->contactManager.broadPhase.GetFatBox(body->shapeInstances->proxies[0].proxyId);
    InstanceRecorder touching;
    world->QueryBoxShapeInstances(&touching, {fat.upper, fat.upper + b2Vector2(1.0f, 1.0f)});
    ASSERT_EQ(touching.reported.size(), 1u);
    EXPECT_EQ(touching.reported[0], body->shapeInstances);

    InstanceRecorder apart;
    world->QueryBoxShapeInstances(&apart, {fat.upper + b2Vector2(0.001f, 0.0f), fat.upper + b2Vector2(1.0f, 1.0f)});
    EXPECT_TRUE(apart.reported.empty());
}

TEST(b2WorldQueries, AFalseAnswerStopsTheQueryAtOnce)
{
    CircleRow row;
    InstanceRecorder all;
    row.world->QueryBoxShapeInstances(&all, {{0.0f, -1.0f}, {9.0f, 1.0f}});
    EXPECT_EQ(all.reported.size(), 8u);
    InstanceRecorder first;
    first.answer = false;
    row.world->QueryBoxShapeInstances(&first, {{0.0f, -1.0f}, {9.0f, 1.0f}});
    EXPECT_EQ(first.reported.size(), 1u);
}

TEST(b2WorldQueries, AProxyQueryReportsEachChildOfAChain)
{
    auto world = MakeWorld();
    const b2Vector2 vertices[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
    b2EdgeChain chain;
    chain.vertices = vertices;
    chain.vertexCount = 4;
    MakeBodyWith(*world, b2BodyKind::Static, {0.0f, 0.0f}, chain);
    ProxyRecorder recorder;
    world->QueryBoxProxies(&recorder, {{1.5f, -0.1f}, {2.5f, 0.1f}});
    std::sort(recorder.children.begin(), recorder.children.end());
    EXPECT_EQ(recorder.children, (std::vector<int>{1, 2}));
    InstanceRecorder instances;
    world->QueryBoxShapeInstances(&instances, {{1.5f, -0.1f}, {2.5f, 0.1f}});
    EXPECT_EQ(instances.reported.size(), 2u);
}

TEST(b2WorldQueries, RayAnswersDecideWhichHitsAreHeard)
{
    CircleRow row;
    RayRecorder every(RayAnswer::One);
    row.world->CastWorldRay(&every, {0.0f, 0.0f}, {10.0f, 0.0f});
    EXPECT_EQ(every.fractions.size(), 8u);
    ASSERT_FALSE(every.fractions.empty());
    // Tree order is not distance order.
    EXPECT_FALSE(std::is_sorted(every.fractions.begin(), every.fractions.end()));

    RayRecorder ignoring(RayAnswer::Ignore);
    row.world->CastWorldRay(&ignoring, {0.0f, 0.0f}, {10.0f, 0.0f});
    EXPECT_EQ(ignoring.fractions.size(), 8u);

    RayRecorder closer(RayAnswer::Fraction);
    row.world->CastWorldRay(&closer, {0.0f, 0.0f}, {10.0f, 0.0f});
    ASSERT_FALSE(closer.fractions.empty());
    EXPECT_LT(closer.fractions.size(), 8u);
    for (size_t i = 1; i < closer.fractions.size(); i++)
        EXPECT_LT(closer.fractions[i], closer.fractions[i - 1]);
    EXPECT_NEAR(closer.fractions.back(), 0.06f, 1e-5f);
    EXPECT_NEAR(closer.points.back().x, 0.6f, 1e-5f);

    RayRecorder one(RayAnswer::Zero);
    row.world->CastWorldRay(&one, {0.0f, 0.0f}, {10.0f, 0.0f});
    EXPECT_EQ(one.fractions.size(), 1u);
}

TEST(b2WorldQueries, ARayOffTheLineOrOfZeroLengthHitsNothingItDoesNotTouch)
{
    CircleRow row;
    RayRecorder above(RayAnswer::One);
    row.world->CastWorldRay(&above, {0.0f, 1.0f}, {10.0f, 1.0f});
    EXPECT_TRUE(above.fractions.empty());
    RayRecorder still(RayAnswer::One);
    row.world->CastWorldRay(&still, {3.0f, 2.0f}, {3.0f, 2.0f});
    EXPECT_TRUE(still.fractions.empty());
    auto empty = MakeWorld();
    RayRecorder nothing(RayAnswer::One);
    empty->CastWorldRay(&nothing, {0.0f, 0.0f}, {10.0f, 0.0f});
    EXPECT_TRUE(nothing.fractions.empty());
}
