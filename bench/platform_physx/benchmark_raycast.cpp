#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/Physics.h"
#include "bench/platform_physx/BenchWorld.h"

namespace raycastbench
{
using namespace physx;

constexpr uint32_t kShapes = 10000;
constexpr uint32_t kRays = 100000;

class InlineDispatcher final : public PxCpuDispatcher
{
public:
    void SubmitTask(BaseTask& task) override
    {
        task.Run();
        task.Release();
    }
    uint32_t GetWorkerCount() const override { return 0; }
};

FilterFlag KeepAll(FilterObjectAttributes, FilterData, FilterObjectAttributes, FilterData, PairFlags& flags)
{
    flags = kSolveContact;
    return FilterFlag::kKeep;
}

struct Ray
{
    Vec3 origin, direction;
};

// Boxes and spheres scattered in a 200 m cube, and rays of 50 m between random points of it. Never
// freed: the process ends.
struct World
{
    World()
    {
        physxbench::EnsureFoundation();
        physics = Physics::Create(kPhysicsVersion, TolerancesScale());
        Material* material = physics->CreateMaterial(0.5f, 0.5f, 0.0f);
        SceneDesc desc;
        desc.filterShader = KeepAll;
        desc.cpuDispatcher = &dispatcher;
        scene = physics->CreateScene(desc);
        physxbench::Random random(11);
        const auto point = [&random]
        { return Vec3(random.Next() * 200.0f, random.Next() * 200.0f, random.Next() * 200.0f); };
        for (uint32_t i = 0; i < kShapes; ++i)
        {
            const Quat turn = Quat::FromAxisAngle(Vec3(0.0f, 1.0f, 0.0f), random.Next() * 3.0f);
            RigidStatic* actor = physics->CreateRigidStatic(Transform(point(), turn));
            const float size = 0.2f + random.Next();
            if (i % 2)
                shapes.push_back(actor->CreateShape(SphereGeometry{size}, *material, kSceneQueryShape));
            else
                shapes.push_back(
                    actor->CreateShape(BoxGeometry{Vec3(size, 0.5f * size, size)}, *material, kSceneQueryShape));
            scene->AddActor(*actor);
        }
        for (uint32_t i = 0; i < kRays; ++i)
        {
            const Vec3 from = point();
            rays.push_back({from, (point() - from).GetNormalized()});
        }
    }

    InlineDispatcher dispatcher;
    Physics* physics;
    Scene* scene;
    std::vector<Shape*> shapes;
    std::vector<Ray> rays;
};

const World& TheWorld()
{
    static const World world;
    return world;
}

constexpr float kLength = 50.0f;

// The nearest hit of a ray by testing every shape, or null.
const Shape* NearestByLoop(const World& world, const Ray& ray, float& distance)
{
    const Shape* nearest = nullptr;
    distance = kLength;
    for (const Shape* shape : world.shapes)
    {
        GeometryHit hit;
        if (GeometryQuery::Raycast(ray.origin, ray.direction, distance, shape->GetGeometry(), shape->GetWorldPose(),
                                   hit) &&
            (!nearest || hit.distance < distance))
        {
            nearest = shape;
            distance = hit.distance;
        }
    }
    return nearest;
}

void BM_SceneRaycasts(benchmark::State& state)
{
    const World& world = TheWorld();
    HitBuffer<RaycastHit> hits;
    for (const Ray& ray : world.rays)
    {
        float distance;
        const Shape* expected = NearestByLoop(world, ray, distance);
        const bool hit = world.scene->Raycast(ray.origin, ray.direction, kLength, hits);
        if (hit != (expected != nullptr) || (hit && (hits.block.shape != expected || hits.block.distance != distance)))
        {
            state.SkipWithError("the scene's nearest hit differs from the loop's");
            break;
        }
    }
    for (auto _ : state)
    {
        uint32_t count = 0;
        for (const Ray& ray : world.rays)
            count += world.scene->Raycast(ray.origin, ray.direction, kLength, hits) ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
}
void BM_LoopRaycasts(benchmark::State& state)
{
    const World& world = TheWorld();
    for (auto _ : state)
    {
        uint32_t count = 0;
        for (const Ray& ray : world.rays)
        {
            float distance;
            count += NearestByLoop(world, ray, distance) ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
}
} // namespace raycastbench

BENCHMARK(raycastbench::BM_SceneRaycasts)->Unit(benchmark::kMillisecond);
BENCHMARK(raycastbench::BM_LoopRaycasts)->Unit(benchmark::kMillisecond);
