#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

using namespace particletests;

namespace
{
Vector3f Normalized(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0 ? v / length : Vector3f(0, 0, 0);
}

// Axis-aligned boxes, each particle's sphere swept against them by brute force: the first of many samples
// along the segment that touches a box, refined by bisection. A stand-in for the physics world.
class SweptBoxWorld : public IRaycast
{
public:
    struct Box
    {
        Vector3f center, extents;
        int32_t colliderID, bodyID;
    };

    SweptBoxWorld() { SetRaycastInterface(this); }
    ~SweptBoxWorld() override { SetRaycastInterface(nullptr); }

    void CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                            dynamic_array<ParticleCollisionHit>& hits, int32_t, bool includeDynamic, int32_t, int32_t,
                            bool) override
    {
        ++calls;
        lastIncludeDynamic = includeDynamic;
        for (int32_t p = 0; p < particleCount; ++p)
        {
            const ParticleCollisionQueryGroup& g = groups[p / 4];
            const int lane = p % 4;
            const Vector3f start(g.startX[lane], g.startY[lane], g.startZ[lane]);
            const Vector3f end(g.endX[lane], g.endY[lane], g.endZ[lane]);
            queriedStarts.push_back(start);
            for (const Box& box : boxes)
                if (Sweep(box, start, end, g.radius[lane], g.index[lane], hits))
                    break;
        }
    }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    bool Raycast(const Ray&, int32_t, int32_t, RaycastHit&, float) override { return false; }
    GameObject* GetHitGameObject(const RaycastHit&) override { return nullptr; }

    std::vector<Box> boxes;
    std::vector<Vector3f> queriedStarts;
    int calls = 0;
    bool lastIncludeDynamic = false;

private:
    static Vector3f Closest(const Box& box, const Vector3f& c)
    {
        Vector3f q;
        for (int a = 0; a < 3; ++a)
            q[a] = std::clamp(c[a], box.center[a] - box.extents[a], box.center[a] + box.extents[a]);
        return q;
    }
    static bool Touches(const Box& box, const Vector3f& c, float r)
    {
        return SqrMagnitude(c - Closest(box, c)) <= r * r;
    }
    static bool Sweep(const Box& box, const Vector3f& start, const Vector3f& end, float r, int32_t index,
                      dynamic_array<ParticleCollisionHit>& hits)
    {
        constexpr int kSamples = 4096;
        if (Touches(box, start, r))
            return false;
        float before = 0;
        for (int s = 1; s <= kSamples; ++s)
        {
            const float t = float(s) / kSamples;
            if (!Touches(box, start + (end - start) * t, r))
            {
                before = t;
                continue;
            }
            float lo = before, hi = t;
            for (int k = 0; k < 30; ++k)
            {
                const float mid = 0.5f * (lo + hi);
                (Touches(box, start + (end - start) * mid, r) ? hi : lo) = mid;
            }
            const Vector3f centre = start + (end - start) * hi;
            hits.push_back({index, start, Normalized(end - start), Normalized(centre - Closest(box, centre)), centre,
                            box.colliderID, box.bodyID});
            return true;
        }
        return false;
    }
};

// The 2D ground y = 0 under circles cast in the x-y plane, with the 2D query's rules: lanes whose index is
// at or past the count are left alone, and a hit rests 0.000001 off the surface.
class GroundLine2D : public IPhysics2D
{
public:
    GroundLine2D() { SetPhysics2DInterface(this); }
    ~GroundLine2D() override { SetPhysics2DInterface(nullptr); }

    void CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                            dynamic_array<ParticleCollisionHit>& hits, int32_t) override
    {
        for (int32_t g = 0; g < (particleCount + 3) / 4; ++g)
            for (int lane = 0; lane < 4; ++lane)
            {
                const ParticleCollisionQueryGroup& group = groups[g];
                const float r = group.radius[lane], y0 = group.startY[lane], y1 = group.endY[lane];
                if (group.index[lane] >= particleCount || y0 < r || y1 > r)
                    continue;
                const Vector3f start(group.startX[lane], y0, group.startZ[lane]);
                const Vector3f end(group.endX[lane], y1, group.endZ[lane]);
                const Vector3f centre = start + (end - start) * ((y0 - r) / (y0 - y1));
                const Vector3f d = Normalized(Vector3f(end.x - start.x, end.y - start.y, 0));
                hits.push_back({group.index[lane], start, d, Vector3f(0, 1, 0),
                                Vector3f(centre.x, centre.y + 0.000001f, start.z), 51, 52});
            }
    }
    void SimulateFixedStep() override {}
    void InterpolateBodies() override {}
    pravix::Object* CreateManagedCollision2D(const ColliderPairRecord&) override { return nullptr; }
    bool RaycastFirstCollider(const Ray&, int32_t, RaycastHit2D&, float) override { return false; }
    GameObject* GetHitGameObject(const RaycastHit2D&) override { return nullptr; }
    int32_t ResolveColliderIds(const int32_t*, Object**, int32_t) override { return 0; }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup*, int32_t, Object* const*, int32_t) override {}
    Vector2f GetBodyVelocity(Object&) override { return Vector2f(0, 0); }
    bool IsBodyKinematic(Object&) override { return false; }
    int32_t Raycast(const Vector2f&, const Vector2f&, float, int32_t, float, float, RaycastHit2D*, int32_t) override
    {
        return 0;
    }
    int32_t GetRayIntersectionAll(const Vector3f&, const Vector3f&, float, int32_t,
                                  dynamic_array<RaycastHit2D>&) override
    {
        return 0;
    }
    Object* OverlapPoint(const Vector2f&, int32_t, float, float) override { return nullptr; }
    void OverlapPointAll(const Vector2f&, int32_t, float, float, dynamic_array<Object*>&) override {}
    void SetBodyType(Object&, int32_t) override {}
    void SetIsTrigger(Object&, bool) override {}
    void SetOffset(Object&, const Vector2f&) override {}
    void SetSize(Object&, const Vector2f&) override {}
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance, const std::string& what)
{
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(actual[a], expected[a], tolerance) << what << " axis " << a;
}

// A playing system in world space whose particles only the test makes; collision on, perfect bounces.
class CollisionUpdate : public testing::Test
{
protected:
    void SetUp() override
    {
        system = NewSystem();
        ParticleTestMessageLog::Lines().clear();
    }
    void TearDown() override
    {
        for (ParticleSystem* s : systems)
            DestroyParticleSystem(s);
        for (GameObject* object : objects)
            DestroyWithComponents(object);
    }
    ParticleSystem* NewSystem()
    {
        ParticleSystem* s = NewParticleSystem();
        s->emission.SetEnabled(false);
        s->GetSettings().moveWithTransform = kParticleSimulationWorld;
        CollisionModule& collision = s->collision;
        collision.SetEnabled(true);
        ResetToConstant(collision.m_Bounce, 1);
        ResetToConstant(collision.m_Dampen, 0);
        ResetToConstant(collision.m_EnergyLossOnCollision, 0);
        s->Play(true);
        systems.push_back(s);
        return s;
    }
    GameObject& NewObject(const char* name)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->SetName(name);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        gameObject->Activate();
        objects.push_back(gameObject);
        return *gameObject;
    }
    void UseWorld(int32_t quality)
    {
        system->collision.type = kParticleCollisionWorld;
        system->collision.collisionMode = kParticleCollision3D;
        system->collision.quality = quality;
    }
    // Particles of size 1 at the positions, each moving at its velocity.
    void Place(const std::vector<std::pair<Vector3f, Vector3f>>& particles, float radiusScale = 1)
    {
        ParticleBuffer& buffer = system->GetParticles();
        AddParticles(buffer, particles.size(), 100);
        for (size_t i = 0; i < particles.size(); ++i)
            SetParticle(buffer, i, particles[i].first, particles[i].second);
        system->collision.radiusScale = radiusScale;
    }
    static void SetParticle(ParticleBuffer& b, size_t i, const Vector3f& p, const Vector3f& v)
    {
        b.position.x[i] = p.x, b.position.y[i] = p.y, b.position.z[i] = p.z;
        b.velocity.x[i] = v.x, b.velocity.y[i] = v.y, b.velocity.z[i] = v.z;
    }
    Vector3f Position(size_t i) const
    {
        const ParticleBuffer& b = system->GetParticles();
        return Vector3f(b.position.x[i], b.position.y[i], b.position.z[i]);
    }
    Vector3f Velocity(size_t i) const
    {
        const ParticleBuffer& b = system->GetParticles();
        return Vector3f(b.velocity.x[i], b.velocity.y[i], b.velocity.z[i]);
    }
    // The collision step alone, as after particles moved by dt.
    void Collide(float dt, uint64_t budget = 0)
    {
        system->GetState().collisionParticleBudget = budget;
        system->collision.Update(*system, system->GetParticles(), 0, dt);
    }

    ParticleSystem* system = nullptr;
    std::vector<ParticleSystem*> systems;
    std::vector<GameObject*> objects;
};

// The ground y = 0 as the top of a wide slab.
const SweptBoxWorld::Box kGround{{0, -0.5f, 0}, {50, 0.5f, 50}, 41, 42};
} // namespace

TEST_F(CollisionUpdate, AParticleFallingOntoAPlaneBouncesWhenAndAsFastAsTheClosedFormSays)
{
    ParticleTestPhysics physics(Vector3f(0, -10, 0));
    GameObject& ground = NewObject("Ground");
    system->collision.planes[0] = static_cast<Transform*>(ground.FindTransform());
    ResetToConstant(system->GetInitialModule().gravityModifier, 1);
    // Size 1, so the centre stops 0.5 above the plane: a fall of 5 m takes 1 s and ends at 10 m/s.
    struct Case
    {
        float bounce, apex;
    };
    for (const Case c : {Case{1, 5.5f}, Case{0.5f, 0.5f + 25.0f / 20}})
    {
        ResetToConstant(system->collision.m_Bounce, c.bounce);
        system->GetParticles().Resize(0);
        Place({{{0, 5.5f, 0}, {0, 0, 0}}});
        const float dt = 0.005f;
        float bounceTime = -1, speedAfter = 0, apex = 0;
        for (int step = 1; step <= 500; ++step)
        {
            system->PrepareUpdate();
            system->UpdateParticles(0, dt);
            system->CompleteUpdate();
            ASSERT_GE(Position(0).y, 0.5f - 1e-4f) << "never through the plane, step " << step;
            if (bounceTime < 0 && Velocity(0).y > 0)
            {
                bounceTime = step * dt;
                speedAfter = Velocity(0).y;
            }
            if (bounceTime > 0)
                apex = std::max(apex, Position(0).y);
        }
        EXPECT_NEAR(bounceTime, 1.0f, dt) << c.bounce;
        EXPECT_NEAR(speedAfter, 10 * c.bounce, 10 * dt * 1.01f) << c.bounce;
        EXPECT_NEAR(apex, c.apex, 0.06f) << c.bounce;
    }
}

TEST_F(CollisionUpdate, WorldContactsMatchTheAnalyticSweepAndBounceFromThem)
{
    SweptBoxWorld world;
    world.boxes.push_back(kGround);
    UseWorld(0);
    // From (−0.1, 0.6, 0) to (0, 0.4, 0) in 0.1 s: the sphere of radius 0.5 meets y = 0 half way.
    struct Case
    {
        float bounce;
        Vector3f position, velocity;
    };
    for (const Case c : {Case{1, {0, 0.6f, 0}, {1, 2, 0}}, Case{0.5f, {0, 0.55f, 0}, {1, 1, 0}}})
    {
        ResetToConstant(system->collision.m_Bounce, c.bounce);
        system->GetParticles().Resize(0);
        Place({{{0, 0.4f, 0}, {1, -2, 0}}, {{3, 2, 0}, {1, -2, 0}}});
        Collide(0.1f);
        ExpectNear(Position(0), c.position, 1e-4f, "position");
        ExpectNear(Velocity(0), c.velocity, 1e-4f, "velocity");
        ExpectNear(Position(1), Vector3f(3, 2, 0), 0, "a particle above the ground");
    }
    EXPECT_TRUE(world.lastIncludeDynamic) << "quality 0 takes collidesWithDynamic";
    system->collision.collidesWithDynamic = false;
    Collide(0.1f);
    EXPECT_FALSE(world.lastIncludeDynamic);
}

TEST_F(CollisionUpdate, WithoutAQueryForTheChosenWorldThereAreNoContacts)
{
    UseWorld(0);
    Place({{{0, 0.4f, 0}, {1, -2, 0}}});
    Collide(0.1f);
    ExpectNear(Position(0), Vector3f(0, 0.4f, 0), 0, "no 3D physics");

    SweptBoxWorld world;
    world.boxes.push_back(kGround);
    system->collision.collisionMode = kParticleCollision2D;
    Collide(0.1f);
    EXPECT_EQ(world.calls, 0) << "the 2D world is not the 3D one";
    ExpectNear(Position(0), Vector3f(0, 0.4f, 0), 0, "no 2D physics");
}

TEST_F(CollisionUpdate, BudgetedWindowsTakeTurnsAndLaterStepsUseWhatIsLeft)
{
    SweptBoxWorld world;
    world.boxes.push_back(kGround);
    UseWorld(1);
    // At rest high above the ground but for particle 10, which reaches it in the step.
    std::vector<std::pair<Vector3f, Vector3f>> particles;
    for (int i = 0; i < 20; ++i)
        particles.push_back({{float(i), 10, 0}, {0, 0, 0}});
    particles[10] = {{10, 0.4f, 0}, {0, -2, 0}};
    Place(particles);
    const auto window = [&](uint64_t budget)
    {
        world.queriedStarts.clear();
        Collide(0.1f, budget);
        std::vector<int> indices;
        for (const Vector3f& start : world.queriedStarts)
            indices.push_back(int(start.x));
        return indices;
    };
    const auto range = [](int from, int to)
    {
        std::vector<int> indices;
        for (int i = from; i < to; ++i)
            indices.push_back(i);
        return indices;
    };
    EXPECT_EQ(window(8), range(0, 8));
    EXPECT_EQ(system->GetState().collisionParticleBudget, 0u);
    EXPECT_EQ(Velocity(10), Vector3f(0, -2, 0));
    EXPECT_EQ(window(8), range(8, 16));
    EXPECT_NEAR(Velocity(10).y, 2, 1e-5f) << "its window's contact reaches it";
    EXPECT_EQ(window(8), range(16, 20));
    EXPECT_EQ(system->GetState().collisionParticleBudget, 4u) << "the unused part, in fours";
    EXPECT_EQ(window(system->GetState().collisionParticleBudget), range(0, 4)) << "a second step of the frame";
    EXPECT_EQ(window(8), range(4, 12));
    EXPECT_FALSE(world.lastIncludeDynamic) << "above quality 0 dynamic colliders are never asked";
}

TEST_F(CollisionUpdate, CachedContactsServeOtherParticlesOnlyWhereTheirOwnStepCrossesThem)
{
    SweptBoxWorld world;
    world.boxes.push_back(kGround);
    UseWorld(1);
    system->collision.voxelSize = 0.5f;
    // Radius 0.05. Particle 0 queries, looking 2 m ahead from y = 1: the ground it finds is beyond its
    // own step. The others share its cell: 4 falls through the ground, 5 rises, 6 falls short of it.
    Place({{{0.1f, 0.9f, 0.1f}, {0, -1, 0}},
           {{100, 10, 0}, {0, -1, 0}},
           {{101, 10, 0}, {0, -1, 0}},
           {{102, 10, 0}, {0, -1, 0}},
           {{0.2f, 0.0f, 0.2f}, {0, -1, 0}},
           {{0.3f, 0.2f, 0.3f}, {0, 1, 0}},
           {{0.4f, 1.4f, 0.4f}, {0, -1, 0}}},
          0.1f);
    Collide(0.1f, 4);
    EXPECT_EQ(world.queriedStarts.size(), 4u);
    EXPECT_EQ(system->collision.cache.GetCount(), 1u);
    ExpectNear(Position(0), Vector3f(0.1f, 0.9f, 0.1f), 0, "the querying particle, short of the ground");
    // Its step ran from 0.1 to 0.0 and met the resting centre at 0.05: reflected to 0.1, moving up.
    ExpectNear(Position(4), Vector3f(0.2f, 0.1f, 0.2f), 1e-4f, "the crossing particle");
    ExpectNear(Velocity(4), Vector3f(0, 1, 0), 1e-5f, "the crossing particle");
    ExpectNear(Position(5), Vector3f(0.3f, 0.2f, 0.3f), 0, "the rising particle");
    ExpectNear(Position(6), Vector3f(0.4f, 1.4f, 0.4f), 0, "the particle short of the ground");

    // Another voxel size keys other cells: what was found under the old one goes.
    system->collision.voxelSize = 0.25f;
    world.boxes.clear();
    Collide(0.1f, 4);
    EXPECT_EQ(system->collision.cache.GetCount(), 0u);
}

TEST_F(CollisionUpdate, ALocalSystemCollidesInTheWorldAndReportsInWorldSpace)
{
    SweptBoxWorld world;
    world.boxes.push_back(kGround);
    UseWorld(0);
    system->GetSettings().moveWithTransform = kParticleSimulationLocal;
    system->collision.collisionMessages = true;
    // A quarter turn about z and a shift: local +x is world +y.
    auto* transform = static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform());
    transform->SetPositionAndRotation(Vector3f(3, 4, 0), Quaternionf{0, 0, 0.70710678f, 0.70710678f});
    system->PrepareUpdate();
    const Matrix4x4f localToWorld = system->GetState().localToWorld;
    Matrix4x4f worldToLocal;
    Matrix4x4f::InvertAffine(localToWorld, worldToLocal);
    Vector3f localPosition, localVelocity;
    const Vector3f worldPosition(0, 0.4f, 0), worldVelocity(1, -2, 0);
    worldToLocal.TransformPoints(&worldPosition, sizeof(Vector3f), &localPosition, sizeof(Vector3f), 1);
    worldToLocal.TransformDirections(&worldVelocity, sizeof(Vector3f), &localVelocity, sizeof(Vector3f), 1);
    Place({{localPosition, localVelocity}});
    Collide(0.1f);

    const Vector3f position = Position(0), velocity = Velocity(0);
    Vector3f worldPositionAfter, worldVelocityAfter;
    localToWorld.TransformPoints(&position, sizeof(Vector3f), &worldPositionAfter, sizeof(Vector3f), 1);
    localToWorld.TransformDirections(&velocity, sizeof(Vector3f), &worldVelocityAfter, sizeof(Vector3f), 1);
    ExpectNear(worldPositionAfter, Vector3f(0, 0.6f, 0), 1e-4f, "position");
    ExpectNear(worldVelocityAfter, Vector3f(1, 2, 0), 1e-4f, "velocity");
    const dynamic_array<ParticleCollisionEvent>& events = system->GetParticles().collisionEvents;
    ASSERT_EQ(events.size(), 1u);
    ExpectNear(events[0].point, Vector3f(-0.05f, 0.5f, 0), 1e-4f, "event point");
    ExpectNear(events[0].normal, Vector3f(0, 1, 0), 1e-5f, "event normal");
    ExpectNear(events[0].velocity, Vector3f(1, -2, 0), 1e-5f, "event velocity");
    EXPECT_EQ(events[0].colliderInstanceID, kGround.colliderID);
}

TEST_F(CollisionUpdate, HitsStartCollisionSubEmittersAndOneMessageReachesEachSide)
{
    SweptBoxWorld world;
    UseWorld(0);
    system->collision.collisionMessages = true;
    system->GetGameObjectPtr()->SetName("System");
    system->GetGameObjectPtr()->AttachComponent(*static_cast<ParticleTestMessageLog*>(
        Object::Produce(ParticleTestMessageLog::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault)));
    GameObject& box = NewObject("Box");
    auto* collider = static_cast<ParticleTestMessageLog*>(
        Object::Produce(ParticleTestMessageLog::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    box.AttachComponent(*collider);
    world.boxes.push_back({kGround.center, kGround.extents, collider->GetInstanceID(), collider->GetInstanceID()});

    ParticleSystem* child = NewSystem();
    child->Stop(false);
    child->emission.m_BurstCount = 1;
    child->emission.burstMinCounts[0] = child->emission.burstMaxCounts[0] = 3;
    system->sub.SetEnabled(true);
    system->sub.subEmitters[0].emitter = child;
    system->sub.subEmitters[0].type = kSubEmitterCollision;

    // Three particles reach the box in the step, the fourth stays above it.
    Place(
        {{{0, 0.6f, 0}, {1, -2, 0}}, {{1, 0.6f, 0}, {1, -2, 0}}, {{2, 0.6f, 0}, {1, -2, 0}}, {{4, 3, 0}, {0, -1, 0}}});
    system->PrepareUpdate();
    system->UpdateParticles(0, 0.1f);
    EXPECT_EQ(system->GetParticles().collisionEvents.size(), 3u);
    ASSERT_EQ(system->GetSubEmitterFrame().pending.size(), 3u);
    system->CompleteUpdate();
    EXPECT_EQ(child->GetParticles().GetParticleCount(), 9u);
    EXPECT_EQ(ParticleTestMessageLog::Lines(), (std::vector<std::string>{"System <- Box", "Box <- System"}));
}

TEST_F(CollisionUpdate, ALocalSystemUnderATurnedTransformMeetsAWorldPlaneFrameByFrame)
{
    GameObject& ground = NewObject("Ground");
    system->collision.planes[0] = static_cast<Transform*>(ground.FindTransform());
    system->GetSettings().moveWithTransform = kParticleSimulationLocal;
    // A quarter turn about z at (0, 10, 0): local (−8, 0, 0) is world (0, 2, 0), local −x world down.
    auto* transform = static_cast<Transform*>(system->GetGameObjectPtr()->FindTransform());
    transform->SetPositionAndRotation(Vector3f(0, 10, 0), Quaternionf{0, 0, 0.70710678f, 0.70710678f});
    Place({{{-8, 0, 0}, {-10, 0, 0}}});
    // The centre reaches 0.5 above the ground after 0.15 s, and 0.15 s later is back at 2 m, rising.
    for (int frame = 0; frame < 15; ++frame)
    {
        GetParticleSystemManager().Update(0.02f, ParticleStepSettings{0.03f, 0.02f});
        GetParticleSystemManager().EndUpdate();
        ASSERT_TRUE(system->GetState().collisionPlanes.empty()) << "the frame's planes go at its end";
    }
    ExpectNear(Position(0), Vector3f(-8, 0, 0), 1e-4f, "position");
    ExpectNear(Velocity(0), Vector3f(10, 0, 0), 1e-4f, "velocity");
}

TEST_F(CollisionUpdate, TheTwoDimensionalWorldAnswersForAWindowPastTheFirstParticles)
{
    GroundLine2D world;
    UseWorld(1);
    system->collision.collisionMode = kParticleCollision2D;
    // Eight particles high up; the second window's first one reaches the ground in the step.
    std::vector<std::pair<Vector3f, Vector3f>> particles(8, {{0, 10, 0}, {0, 0, 0}});
    particles[4] = {{0, 0.4f, 0}, {1, -2, 0}};
    Place(particles);
    Collide(0.1f, 4);
    EXPECT_EQ(Velocity(4), Vector3f(1, -2, 0)) << "outside the first window";
    Collide(0.1f, 4);
    ExpectNear(Position(4), Vector3f(0, 0.6f, 0), 1e-4f, "position");
    ExpectNear(Velocity(4), Vector3f(1, 2, 0), 1e-4f, "velocity");
    for (size_t i = 5; i < 8; ++i)
        EXPECT_EQ(Velocity(i), Vector3f(0, 0, 0)) << i;
}
