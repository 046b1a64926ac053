// The 2D world's step: 1,000 free bodies stepped by the world against a plain loop integrating the
// same bodies the same way, checked equal before timing; and the 10- and 20-row box pyramids kept
// awake, with each step's median and 95th-percentile time and the engine allocations a step makes
// (none after warm-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace physics2dbench
{
constexpr int kFreeBodyCount = 1000;
constexpr float kDt = 1.0f / 60.0f;
const b2Vector2 kGravity(0.0f, -10.0f);

// A 40 x 25 grid 3 units apart, all drifting the same way under gravity: no two ever meet.
std::unique_ptr<b2PhysicsWorld> MakeFreeBodies()
{
    auto world = std::make_unique<b2PhysicsWorld>(kGravity);
    const b2CircleShape circle({0.0f, 0.0f}, 0.5f);
    for (int i = 0; i < kFreeBodyCount; i++)
    {
        b2RigidBodyDef def;
        def.kind = b2BodyKind::Dynamic;
        def.position = {3.0f * (i % 40), 3.0f * (i / 40)};
        def.linearVelocity = {2.0f, 1.0f};
        def.angularVelocity = 0.5f;
        def.linearDamping = 0.1f;
        b2RigidBody* body = world->CreateBody(def);
        b2ShapeInstanceDef instance;
        instance.shape = &circle;
        instance.density = 1.0f;
        body->AttachShapeInstance(instance, true);
    }
    return world;
}

struct PlainBody
{
    b2Vector2 centre;
    float angle;
    b2Vector2 v;
    float w;
    float inverseMass;
    float linearDamping;
    float angularDamping;
};

std::vector<PlainBody> PlainCopy(const b2PhysicsWorld& world)
{
    std::vector<PlainBody> bodies;
    for (const b2RigidBody* b = world.bodyList; b != nullptr; b = b->next)
        bodies.push_back({b->sweep.c, b->sweep.a, b->linearVelocity, b->angularVelocity, b->inverseMass,
                          b->linearDamping, b->angularDamping});
    return bodies;
}

// The island's integration of a free body, with its per-step motion clamps.
void PlainStep(std::vector<PlainBody>& bodies)
{
    const b2SolverTuning& tuning = b2GetSolverTuning();
    const float h = kDt;
    for (PlainBody& b : bodies)
    {
        b.v = (1.0f / (1.0f + h * b.linearDamping)) * (b.v + h * kGravity);
        b.w *= 1.0f / (1.0f + h * b.angularDamping);
        const b2Vector2 translation = h * b.v;
        const float translationSquared = b2Dot(translation, translation);
        if (translationSquared > tuning.maxTranslationSquared)
            b.v *= tuning.maxTranslation / std::sqrt(translationSquared);
        const float rotation = h * b.w;
        if (rotation * rotation > tuning.maxRotationSquared)
            b.w *= tuning.maxRotation / std::fabs(rotation);
        b.centre += h * b.v;
        b.angle += h * b.w;
    }
}

void CheckFreeBodiesAgree()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    auto world = MakeFreeBodies();
    std::vector<PlainBody> plain = PlainCopy(*world);
    for (int i = 0; i < 20; i++)
    {
        world->StepSimulation(8, 3, kDt);
        PlainStep(plain);
    }
    const std::vector<PlainBody> stepped = PlainCopy(*world);
    for (size_t i = 0; i < plain.size(); i++)
    {
        if (!(stepped[i].centre == plain[i].centre) || stepped[i].angle != plain[i].angle)
        {
            std::fprintf(stderr, "body %zu: the world's path differs from the plain loop's\n", i);
            std::abort();
        }
    }
}

void BM_WorldStepOfFreeBodies(benchmark::State& state)
{
    CheckFreeBodiesAgree();
    auto world = MakeFreeBodies();
    for (auto _ : state)
        world->StepSimulation(8, 3, kDt);
    state.SetItemsProcessed(state.iterations() * kFreeBodyCount);
}
BENCHMARK(BM_WorldStepOfFreeBodies)->Unit(benchmark::kMicrosecond);

void BM_PlainIntegrationOfFreeBodies(benchmark::State& state)
{
    CheckFreeBodiesAgree();
    auto world = MakeFreeBodies();
    std::vector<PlainBody> bodies = PlainCopy(*world);
    for (auto _ : state)
    {
        PlainStep(bodies);
        benchmark::DoNotOptimize(bodies.data());
    }
    state.SetItemsProcessed(state.iterations() * kFreeBodyCount);
}
BENCHMARK(BM_PlainIntegrationOfFreeBodies)->Unit(benchmark::kMicrosecond);

// Unit boxes just touching (polygons wear a 0.01 skin), never allowed to sleep.
std::unique_ptr<b2PhysicsWorld> MakePyramid(int rows)
{
    auto world = std::make_unique<b2PhysicsWorld>(kGravity);
    b2RigidBodyDef groundDef;
    groundDef.position = {0.0f, -1.0f};
    b2PolygonShape ground;
    const b2Vector2 groundCorners[] = {{-40.0f, -1.0f}, {40.0f, -1.0f}, {40.0f, 1.0f}, {-40.0f, 1.0f}};
    ground.SetFromPoints(groundCorners, 4);
    b2ShapeInstanceDef groundInstance;
    groundInstance.shape = &ground;
    world->CreateBody(groundDef)->AttachShapeInstance(groundInstance, true);

    b2PolygonShape box;
    const b2Vector2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    box.SetFromPoints(corners, 4);
    const float pitch = 1.02f;
    for (int row = 0; row < rows; row++)
    {
        for (int i = 0; i < rows - row; i++)
        {
            b2RigidBodyDef def;
            def.kind = b2BodyKind::Dynamic;
            def.allowSleep = false;
            def.position = {pitch * (-0.5f * (rows - row - 1) + i), 0.52f + row * pitch};
            b2ShapeInstanceDef instance;
            instance.shape = &box;
            instance.density = 1.0f;
            instance.friction = 0.6f;
            world->CreateBody(def)->AttachShapeInstance(instance, true);
        }
    }
    return world;
}

void BM_PyramidStep(benchmark::State& state)
{
    auto world = MakePyramid(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; i++)
        world->StepSimulation(8, 3, kDt);
    std::vector<double> stepMicroseconds;
    stepMicroseconds.reserve(1 << 16);
    const uint64_t allocationsBefore = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world->StepSimulation(8, 3, kDt);
        const auto end = std::chrono::steady_clock::now();
        if (stepMicroseconds.size() < stepMicroseconds.capacity())
            stepMicroseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const uint64_t allocations = AllocatorRegistryInstance().GetTotalAllocationCount() - allocationsBefore;
    std::sort(stepMicroseconds.begin(), stepMicroseconds.end());
    state.counters["median_us"] = stepMicroseconds[stepMicroseconds.size() / 2];
    state.counters["p95_us"] = stepMicroseconds[stepMicroseconds.size() * 95 / 100];
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PyramidStep)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace physics2dbench
