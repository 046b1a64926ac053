#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
const Vec3 kOrigin(0.0f, 0.0f, -10.0f);
const Vec3 kForward(0.0f, 0.0f, 1.0f);

class QueryTest : public TestWorld
{
protected:
    RigidStatic* AddStaticSphere(const Vec3& position, float radius)
    {
        RigidStatic* actor = physics->CreateRigidStatic(Transform(position));
        actor->CreateShape(SphereGeometry{radius}, *material, kSimulationShape | kSceneQueryShape);
        scene->AddActor(*actor);
        return actor;
    }
    static Shape* ShapeOf(RigidActor* actor)
    {
        Shape* shape;
        actor->GetShapes(&shape, 1);
        return shape;
    }
};

TEST_F(QueryTest, RaysHitCubesAndSpheresWhereTheirSurfacesAre)
{
    struct Case
    {
        const char* name;
        Geometry geometry;
        Quat rotation;
        float distance;
        Vec3 normal;
    };
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {"cube", BoxGeometry{Vec3(0.5f, 0.5f, 0.5f)}, Quat(), 9.5f, Vec3(0.0f, 0.0f, -1.0f)},
        {"cube turned 45° about y", BoxGeometry{Vec3(0.5f, 0.5f, 0.5f)},
         Quat::FromAxisAngle(Vec3(0.0f, 1.0f, 0.0f), 3.14159265f / 4.0f), 10.0f - r, Vec3()},
        {"sphere of radius 2 at z 5", SphereGeometry{2.0f}, Quat(), 13.0f, Vec3(0.0f, 0.0f, -1.0f)},
    };
    for (const Case& c : cases)
    {
        const Vec3 center = c.geometry.GetType() == GeometryType::kSphere ? Vec3(0.0f, 0.0f, 5.0f) : Vec3();
        RigidStatic* actor = physics->CreateRigidStatic(Transform(center, c.rotation));
        actor->CreateShape(c.geometry, *material, kSceneQueryShape);
        scene->AddActor(*actor);
        HitBuffer<RaycastHit> hits;
        ASSERT_TRUE(scene->Raycast(kOrigin, kForward, 100.0f, hits)) << c.name;
        ASSERT_TRUE(hits.hasBlock);
        EXPECT_NEAR(hits.block.distance, c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(hits.block.position.z, -10.0f + c.distance, 1e-5f) << c.name;
        EXPECT_NEAR(hits.block.position.x, 0.0f, 1e-5f);
        if (c.normal != Vec3())
        {
            EXPECT_NEAR(hits.block.normal.z, c.normal.z, 1e-5f) << c.name;
            EXPECT_NEAR(hits.block.normal.x, c.normal.x, 1e-5f) << c.name;
        }
        EXPECT_EQ(hits.block.shape, ShapeOf(actor));
        EXPECT_EQ(hits.block.actor, actor);
        EXPECT_EQ(hits.block.faceIndex, 0xFFFFFFFFu);
        // Too short a ray misses.
        EXPECT_FALSE(scene->Raycast(kOrigin, kForward, c.distance - 0.01f, hits)) << c.name;
        actor->Release();
    }
}

TEST_F(QueryTest, ARayStartingInsideAShapeHitsItAtDistanceZero)
{
    AddStaticBox(Vec3(), Vec3(1.0f, 1.0f, 1.0f));
    HitBuffer<RaycastHit> hits;
    ASSERT_TRUE(scene->Raycast(Vec3(0.2f, 0.0f, 0.0f), kForward, 10.0f, hits));
    EXPECT_EQ(hits.block.distance, 0.0f);
    EXPECT_EQ(hits.block.position, Vec3(0.2f, 0.0f, 0.0f));
}

// Three boxes along the ray at 9.5, 19.5 and 29.5: the filter decides each by its actor.
class ScriptedFilter final : public PxQueryFilterCallback
{
public:
    QueryHitType PreFilter(const FilterData&, const Shape*, const RigidActor* actor, HitFlags&) override
    {
        ++preCalls;
        return pre[Index(actor)];
    }
    QueryHitType PostFilter(const FilterData&, const QueryHit& hit) override
    {
        ++postCalls;
        distances.push_back(static_cast<const LocationHit&>(hit).distance);
        return post[Index(hit.actor)];
    }
    int Index(const RigidActor* actor) const { return static_cast<int>(reinterpret_cast<intptr_t>(actor->userData)); }

    QueryHitType pre[3] = {QueryHitType::kTouch, QueryHitType::kTouch, QueryHitType::kTouch};
    QueryHitType post[3] = {QueryHitType::kTouch, QueryHitType::kTouch, QueryHitType::kTouch};
    int preCalls = 0, postCalls = 0;
    std::vector<float> distances;
};

class RecordingHits final : public PxHitCallback<RaycastHit>
{
public:
    explicit RecordingHits(uint32_t capacity) : PxHitCallback<RaycastHit>(buffer, capacity) {}
    bool ProcessTouches(const RaycastHit* hits, uint32_t count) override
    {
        batches.push_back(count);
        all.insert(all.end(), hits, hits + count);
        return true;
    }
    void FinalizeQuery() override { ++finalized; }
    RaycastHit buffer[128];
    std::vector<uint32_t> batches;
    std::vector<RaycastHit> all;
    int finalized = 0;
};

TEST_F(QueryTest, PreAndPostFiltersDropTouchOrBlock)
{
    for (int i = 0; i < 3; ++i)
        AddStaticBox(Vec3(0.0f, 0.0f, 10.0f * i), Vec3(0.5f, 0.5f, 0.5f))->userData =
            reinterpret_cast<void*>(intptr_t(i));
    using T = QueryHitType;
    struct Case
    {
        T pre[3], post[3];
        std::vector<float> touches;
        float block;
    };
    const Case cases[] = {
        {{T::kTouch, T::kTouch, T::kTouch}, {T::kTouch, T::kTouch, T::kTouch}, {9.5f, 19.5f, 29.5f}, -1.0f},
        {{T::kNone, T::kTouch, T::kTouch}, {T::kTouch, T::kTouch, T::kTouch}, {19.5f, 29.5f}, -1.0f},
        {{T::kTouch, T::kTouch, T::kTouch}, {T::kTouch, T::kNone, T::kTouch}, {9.5f, 29.5f}, -1.0f},
        // A block ends the ray: touches beyond it are dropped, nearer ones kept.
        {{T::kTouch, T::kTouch, T::kTouch}, {T::kTouch, T::kBlock, T::kTouch}, {9.5f}, 19.5f},
        {{T::kBlock, T::kTouch, T::kBlock}, {T::kBlock, T::kTouch, T::kBlock}, {}, 9.5f},
    };
    for (const Case& c : cases)
    {
        ScriptedFilter filter;
        std::copy(c.pre, c.pre + 3, filter.pre);
        std::copy(c.post, c.post + 3, filter.post);
        RecordingHits hits(128);
        QueryFilterData data;
        data.flags = kQueryStatic | kQueryDynamic | kQueryPrefilter | kQueryPostfilter;
        scene->Raycast(kOrigin, kForward, 100.0f, hits, kHitPosition | kHitNormal | kHitDistance, data, &filter);
        std::vector<float> touches;
        for (const RaycastHit& hit : hits.all)
            touches.push_back(hit.distance);
        std::sort(touches.begin(), touches.end());
        EXPECT_EQ(touches, c.touches);
        EXPECT_EQ(hits.hasBlock, c.block >= 0.0f);
        if (hits.hasBlock)
        {
            EXPECT_FLOAT_EQ(hits.block.distance, c.block);
        }
        EXPECT_EQ(filter.preCalls, 3);
        EXPECT_EQ(hits.finalized, 1);
    }
    // Without the filter flags the callback is never asked and every shape blocks.
    ScriptedFilter ignored;
    RecordingHits hits(128);
    scene->Raycast(kOrigin, kForward, 100.0f, hits, kHitDistance, QueryFilterData(), &ignored);
    EXPECT_EQ(ignored.preCalls + ignored.postCalls, 0);
    EXPECT_FLOAT_EQ(hits.block.distance, 9.5f);
    EXPECT_TRUE(hits.all.empty());
}

class TouchEverything final : public PxQueryFilterCallback
{
public:
    QueryHitType PreFilter(const FilterData&, const Shape*, const RigidActor*, HitFlags&) override
    {
        return QueryHitType::kTouch;
    }
    QueryHitType PostFilter(const FilterData&, const QueryHit&) override { return QueryHitType::kTouch; }
};

TEST_F(QueryTest, ThreeHundredTouchesComeInBatchesOfTheBuffersSize)
{
    for (int i = 0; i < 300; ++i)
        AddStaticBox(Vec3(0.0f, 0.0f, 1.0f * i), Vec3(0.25f, 0.25f, 0.25f));
    TouchEverything filter;
    RecordingHits hits(128);
    QueryFilterData data;
    data.flags = kQueryStatic | kQueryPrefilter;
    scene->Raycast(kOrigin, kForward, 1e6f, hits, kHitDistance, data, &filter);
    EXPECT_EQ(hits.batches, (std::vector<uint32_t>{128, 128, 44}));
    EXPECT_EQ(hits.nbTouches, 44u);
    std::set<const Shape*> seen;
    for (const RaycastHit& hit : hits.all)
        seen.insert(hit.shape);
    EXPECT_EQ(seen.size(), 300u);
    EXPECT_FALSE(hits.hasBlock);
}

TEST_F(QueryTest, AnAnyHitQueryStopsAtTheFirstHit)
{
    for (int i = 0; i < 5; ++i)
        AddStaticBox(Vec3(0.0f, 0.0f, 2.0f * i), Vec3(0.5f, 0.5f, 0.5f));
    ScriptedFilter filter;
    HitBuffer<RaycastHit> hits;
    QueryFilterData data;
    data.flags = kQueryStatic | kQueryPostfilter | kQueryAnyHit;
    EXPECT_TRUE(scene->Raycast(kOrigin, kForward, 100.0f, hits, 0, data, &filter));
    EXPECT_TRUE(hits.hasBlock);
    EXPECT_EQ(filter.postCalls, 1);
}

TEST_F(QueryTest, StaticAndDynamicFlagsChooseTheActorsAQuerySees)
{
    AddStaticBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f));
    RigidDynamic* body = AddBox(Vec3(0.0f, 0.0f, 5.0f), Vec3(0.5f, 0.5f, 0.5f));
    HitBuffer<RaycastHit> hits;
    QueryFilterData data;
    data.flags = kQueryDynamic;
    ASSERT_TRUE(scene->Raycast(kOrigin, kForward, 100.0f, hits, kHitDistance, data));
    EXPECT_EQ(hits.block.actor, body);
    data.flags = kQueryStatic;
    ASSERT_TRUE(scene->Raycast(kOrigin, kForward, 100.0f, hits, kHitDistance, data));
    EXPECT_FLOAT_EQ(hits.block.distance, 9.5f);
}

TEST_F(QueryTest, QueriesFollowShapesThatMovedCameOrWent)
{
    RigidStatic* wall = AddStaticBox(Vec3(), Vec3(0.5f, 0.5f, 0.5f));
    HitBuffer<RaycastHit> hits;
    ASSERT_TRUE(scene->Raycast(kOrigin, kForward, 100.0f, hits));
    wall->SetGlobalPose(Transform(Vec3(0.0f, 0.0f, 5.0f)));
    ASSERT_TRUE(scene->Raycast(kOrigin, kForward, 100.0f, hits));
    EXPECT_FLOAT_EQ(hits.block.distance, 14.5f);
    RigidDynamic* ball = AddSphere(Vec3(0.0f, 3.0f, 0.0f), 0.5f);
    Step(25);
    const float height = ball->GetGlobalPose().p.y;
    ASSERT_LT(height, 2.0f);
    ASSERT_TRUE(scene->Raycast(Vec3(0.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 100.0f, hits));
    EXPECT_EQ(hits.block.actor, ball);
    EXPECT_NEAR(hits.block.distance, 10.0f - height - 0.5f, 1e-4f);
    wall->Release();
    EXPECT_FALSE(scene->Raycast(kOrigin, kForward, 100.0f, hits));
}

class CountingOverlaps final : public PxHitCallback<OverlapHit>
{
public:
    CountingOverlaps() : PxHitCallback<OverlapHit>(buffer, 4) {}
    bool ProcessTouches(const OverlapHit* hits, uint32_t count) override
    {
        for (uint32_t i = 0; i < count; ++i)
            ++visits[hits[i].shape];
        return true;
    }
    OverlapHit buffer[4];
    std::map<const Shape*, int> visits;
};

TEST_F(QueryTest, ABoxOverlapVisitsEachOverlappingShapeOnce)
{
    std::vector<Shape*> inside;
    for (int i = 0; i < 10; ++i)
        inside.push_back(ShapeOf(AddStaticBox(Vec3(float(i) - 4.5f, 0.0f, 0.0f), Vec3(0.4f, 0.4f, 0.4f))));
    inside.push_back(ShapeOf(AddStaticSphere(Vec3(0.0f, 1.2f, 0.0f), 0.5f)));
    AddStaticSphere(Vec3(0.0f, 3.0f, 0.0f), 0.5f);
    // Outside the turned box's faces, though inside its bounds.
    AddStaticSphere(Vec3(5.6f, 1.6f, 0.0f), 0.2f);
    TouchEverything filter;
    CountingOverlaps hits;
    QueryFilterData data;
    data.flags = kQueryStatic | kQueryPrefilter;
    scene->Overlap(BoxGeometry{Vec3(5.0f, 1.0f, 1.0f)}, Transform(Vec3(), Quat::FromAxisAngle(Vec3(0, 0, 1), 0.05f)),
                   hits, data, &filter);
    EXPECT_EQ(hits.visits.size(), inside.size());
    for (Shape* shape : inside)
        EXPECT_EQ(hits.visits[shape], 1);
}

TEST_F(QueryTest, ASphereSweepReportsTheGapAndAskedForItTheDepthOfAStartInContact)
{
    AddStaticBox(Vec3(), Vec3(0.5f, 0.5f, 0.5f));
    HitBuffer<SweepHit> hits;
    ASSERT_TRUE(scene->Sweep(SphereGeometry{0.5f}, Transform(kOrigin), kForward, 100.0f, hits));
    EXPECT_FLOAT_EQ(hits.block.distance, 9.0f);
    EXPECT_NEAR(hits.block.position.z, -0.5f, 1e-5f);
    EXPECT_NEAR(hits.block.normal.z, -1.0f, 1e-5f);
    // Past an edge: the sphere touches the edge at x = 0.5 when its centre is 0.5 from it.
    ASSERT_TRUE(scene->Sweep(SphereGeometry{0.5f}, Transform(Vec3(0.8f, 0.0f, -10.0f)), kForward, 100.0f, hits));
    EXPECT_NEAR(hits.block.distance, 10.0f - 0.5f - std::sqrt(0.25f - 0.09f), 1e-4f);
    EXPECT_FALSE(scene->Sweep(SphereGeometry{0.5f}, Transform(Vec3(1.01f, 0.0f, -10.0f)), kForward, 100.0f, hits));

    const Transform touching(Vec3(0.0f, 0.0f, -0.7f));
    ASSERT_TRUE(scene->Sweep(SphereGeometry{0.5f}, touching, kForward, 10.0f, hits));
    EXPECT_EQ(hits.block.distance, 0.0f);
    EXPECT_EQ(hits.block.normal, -kForward);
    ASSERT_TRUE(scene->Sweep(SphereGeometry{0.5f}, touching, kForward, 10.0f, hits,
                             kHitPosition | kHitNormal | kHitDistance | kHitInitialOverlapDepth));
    EXPECT_NEAR(hits.block.distance, -0.3f, 1e-5f);
    EXPECT_NEAR(hits.block.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hits.block.position.z, -0.5f, 1e-5f);
}

TEST(GeometryQueryTest, TheWorldBoundsOfATurnedBoxAreExact)
{
    const Quat turn = Quat::FromAxisAngle(Vec3(0.0f, 1.0f, 0.0f), 3.14159265f / 4.0f);
    const Bounds3 bounds =
        GeometryQuery::GetWorldBounds(BoxGeometry{Vec3(1.0f, 2.0f, 0.5f)}, Transform(Vec3(1.0f, 1.0f, 1.0f), turn));
    const float e = (1.0f + 0.5f) * std::sqrt(0.5f);
    EXPECT_NEAR(bounds.minimum.x, 1.0f - e, 1e-5f);
    EXPECT_NEAR(bounds.maximum.x, 1.0f + e, 1e-5f);
    EXPECT_NEAR(bounds.minimum.y, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.maximum.y, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.minimum.z, 1.0f - e, 1e-5f);
    EXPECT_NEAR(bounds.maximum.z, 1.0f + e, 1e-5f);
}
} // namespace
