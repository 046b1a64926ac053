// The world's box-tree answers against brute force on the same data in the same run: the candidate
// pairs of 10,000 bodies swinging to and fro, gathered by the contact manager, and the closest hits
// of 100,000 rays cast through the world. Each pair of answers is checked equal before timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Dynamics/b2WorldCallbacks.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"

namespace physics2dbench
{
constexpr int kProxyCount = 10000;
constexpr int kRayCount = 100000;
// A 400 x 400 field of circles of radius 0.5 to 1.5: a few neighbours each.
constexpr float kFieldSize = 400.0f;
// Each body swings 3 units along its direction and back, 0.15 a frame: beyond the fattening margin,
// so boxes leave their fat boxes every few frames, as bodies in play do.
constexpr float kStep = 0.15f;
constexpr int kSwingFrames = 20;

struct Body
{
    b2RigidBody* body = nullptr;
    int proxyId = -1;
};

struct Scene
{
    Scene()
        : world(std::make_unique<b2PhysicsWorld>(b2Vector2(0.0f, 0.0f))), broadPhase(world->contactManager.broadPhase)
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> position(0.0f, kFieldSize);
        std::uniform_real_distribution<float> radius(0.5f, 1.5f);
        std::uniform_real_distribution<float> direction(-1.0f, 1.0f);
        bodies.resize(kProxyCount);
        steps.resize(kProxyCount);
        for (int i = 0; i < kProxyCount; i++)
        {
            Body& body = bodies[i];
            b2RigidBodyDef def;
            def.kind = b2BodyKind::Kinematic;
            def.position = {position(random), position(random)};
            body.body = world->CreateBody(def);
            const b2CircleShape circle({0, 0}, radius(random));
            b2ShapeInstanceDef instance;
            instance.shape = &circle;
            body.proxyId = body.body->AttachShapeInstance(instance, false)->proxies[0].proxyId;
            steps[i] = b2NormalizedOrRaw({direction(random), direction(random)});
            steps[i] *= kStep;
        }
        for (int i = 0; i < kRayCount; i++)
        {
            const b2Vector2 start(position(random), position(random));
            const b2Vector2 towards(direction(random), direction(random));
            rays.push_back({start, start + 20.0f * b2NormalizedOrRaw(towards), 1.0f});
        }
    }

    void Move()
    {
        const float sign = ((frame++ / kSwingFrames) & 1) ? -1.0f : 1.0f;
        for (int i = 0; i < kProxyCount; i++)
        {
            b2RigidBody* body = bodies[i].body;
            body->PlaceBody(body->transform.position + sign * steps[i], 0.0f);
        }
    }

    std::vector<Body> bodies;
    std::vector<b2Vector2> steps;
    std::vector<b2RayQuery> rays;
    std::unique_ptr<b2PhysicsWorld> world;
    b2BroadPhase& broadPhase;
    int frame = 0;
};

Scene& SharedScene()
{
    static Scene scene;
    return scene;
}

bool PairLess(const b2ProxyPair& a, const b2ProxyPair& b)
{
    return a.proxyIdA < b.proxyIdA || (a.proxyIdA == b.proxyIdA && a.proxyIdB < b.proxyIdB);
}
bool PairEqual(const b2ProxyPair& a, const b2ProxyPair& b)
{
    return a.proxyIdA == b.proxyIdA && a.proxyIdB == b.proxyIdB;
}

// The moved proxies' pairs as the contact manager gathers them, without creating contacts, sorted
// and without repeats.
void TreePairs(b2PhysicsWorld& world, std::vector<b2ProxyPair>* pairs)
{
    world.contactManager.FlushMovedProxies();
    b2BroadPhase& broadPhase = world.contactManager.broadPhase;
    pairs->assign(broadPhase.GetPairs(), broadPhase.GetPairs() + broadPhase.GetPairCount());
    pairs->erase(std::unique(pairs->begin(), pairs->end(), PairEqual), pairs->end());
}

// Takes the recorded moves as a flag per proxy id, as the brute-force test needs them.
void TakeMoves(b2BroadPhase& broadPhase, std::vector<char>* movedById)
{
    movedById->assign(broadPhase.GetTree().GetNodeCapacity(), 0);
    for (int m = 0; m < broadPhase.GetMoveCount(); m++)
        if (broadPhase.GetMoveBuffer()[m] != -1)
            (*movedById)[broadPhase.GetMoveBuffer()[m]] = 1;
    broadPhase.ClearMoveBuffer();
}

// Every pair of fat boxes tested once; the pairs with a moved proxy are the candidates.
void BruteForcePairs(const Scene& scene, const std::vector<char>& movedById, std::vector<b2Aabb>& boxes,
                     std::vector<int>& ids, std::vector<b2ProxyPair>* pairs)
{
    for (int i = 0; i < kProxyCount; i++)
    {
        ids[i] = scene.bodies[i].proxyId;
        boxes[i] = scene.broadPhase.GetFatBox(ids[i]);
    }
    pairs->clear();
    for (int i = 0; i < kProxyCount; i++)
        for (int j = i + 1; j < kProxyCount; j++)
            if ((movedById[ids[i]] || movedById[ids[j]]) && b2Overlap(boxes[i], boxes[j]))
                pairs->push_back({std::min(ids[i], ids[j]), std::max(ids[i], ids[j])});
    std::sort(pairs->begin(), pairs->end(), PairLess);
}

void CheckPairsAgree()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    Scene& scene = SharedScene();
    // The first frame, where every proxy counts as moved since it was added, and the next ones, where
    // only the proxies that left their fat boxes do.
    std::vector<b2ProxyPair> tree, brute;
    std::vector<b2Aabb> boxes(kProxyCount);
    std::vector<int> ids(kProxyCount);
    std::vector<char> movedById;
    size_t pairsSeen = 0;
    for (int frame = 0; frame < 6; frame++)
    {
        scene.Move();
        const int moved = scene.broadPhase.GetMoveCount();
        b2BroadPhase& broadPhase = scene.broadPhase;
        std::vector<int32_t> moves(broadPhase.GetMoveBuffer(), broadPhase.GetMoveBuffer() + moved);
        TreePairs(*scene.world, &tree);
        for (int id : moves)
            broadPhase.MarkProxyMoved(id);
        TakeMoves(broadPhase, &movedById);
        BruteForcePairs(scene, movedById, boxes, ids, &brute);
        pairsSeen += tree.size();
        if (!std::equal(tree.begin(), tree.end(), brute.begin(), brute.end(), PairEqual))
        {
            std::fprintf(stderr, "frame %d: tree pairs (%zu, %d moved) differ from the brute-force pairs (%zu)\n",
                         frame, tree.size(), moved, brute.size());
            std::abort();
        }
    }
    if (pairsSeen == 0)
    {
        std::fprintf(stderr, "no pairs to compare\n");
        std::abort();
    }
}

void BM_TreePairsOfMovingProxies(benchmark::State& state)
{
    CheckPairsAgree();
    Scene& scene = SharedScene();
    std::vector<b2ProxyPair> pairs;
    for (auto _ : state)
    {
        scene.Move();
        TreePairs(*scene.world, &pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_TreePairsOfMovingProxies)->Unit(benchmark::kMillisecond);

void BM_BruteForcePairsOfMovingProxies(benchmark::State& state)
{
    CheckPairsAgree();
    Scene& scene = SharedScene();
    std::vector<b2ProxyPair> pairs;
    std::vector<b2Aabb> boxes(kProxyCount);
    std::vector<int> ids(kProxyCount);
    std::vector<char> movedById;
    for (auto _ : state)
    {
        scene.Move();
        TakeMoves(scene.broadPhase, &movedById);
        BruteForcePairs(scene, movedById, boxes, ids, &pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_BruteForcePairsOfMovingProxies)->Unit(benchmark::kMillisecond);

float CastOnBody(const Body& body, const b2RayQuery& query)
{
    b2RayHit hit;
    if (!body.body->shapeInstances->shape->CastRay(&hit, query, body.body->transform, 0))
        return -1.0f;
    return hit.fraction;
}

// Keeps the closest hit and clips the ray to it.
class ClosestHit : public b2RayCastCallback
{
public:
    float ReportRayHit(b2ShapeInstance*, b2Vector2, b2Vector2, float fraction) override
    {
        closest = fraction;
        return fraction;
    }

    float closest = 2.0f;
};

// The closest hit's fraction, or 2 for a miss, through the world's ray cast.
float TreeRayCast(b2PhysicsWorld& world, const b2RayQuery& query)
{
    ClosestHit callback;
    world.CastWorldRay(&callback, query.start, query.end);
    return callback.closest;
}

// The proxies' fat boxes side by side, as a plain loop reads them.
std::vector<b2Aabb> FatBoxes(const Scene& scene)
{
    std::vector<b2Aabb> boxes;
    for (const Body& body : scene.bodies)
        boxes.push_back(scene.broadPhase.GetFatBox(body.proxyId));
    return boxes;
}

// Every proxy's fat box against the segment's box, and the shape for those that meet it.
float BruteForceRayCast(const Scene& scene, const std::vector<b2Aabb>& boxes, const b2RayQuery& query)
{
    const b2Aabb segment{b2Min(query.start, query.end), b2Max(query.start, query.end)};
    float closest = 2.0f;
    for (int i = 0; i < kProxyCount; i++)
    {
        if (!b2Overlap(boxes[i], segment))
            continue;
        const float fraction = CastOnBody(scene.bodies[i], query);
        if (fraction >= 0.0f)
            closest = std::min(closest, fraction);
    }
    return closest;
}

void CheckRaysAgree()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    const Scene& scene = SharedScene();
    const std::vector<b2Aabb> boxes = FatBoxes(scene);
    int hits = 0;
    for (int i = 0; i < kRayCount; i += 97)
    {
        const float tree = TreeRayCast(*scene.world, scene.rays[i]);
        if (tree != BruteForceRayCast(scene, boxes, scene.rays[i]))
        {
            std::fprintf(stderr, "ray %d: the tree's closest hit differs from the loop's\n", i);
            std::abort();
        }
        hits += tree <= 1.0f;
    }
    if (hits == 0)
    {
        std::fprintf(stderr, "no ray hits anything\n");
        std::abort();
    }
}

void BM_TreeRayCasts(benchmark::State& state)
{
    CheckRaysAgree();
    const Scene& scene = SharedScene();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const b2RayQuery& ray : scene.rays)
            sum += TreeRayCast(*scene.world, ray);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_TreeRayCasts)->Unit(benchmark::kMillisecond);

void BM_LoopOverEveryProxyRayCasts(benchmark::State& state)
{
    CheckRaysAgree();
    const Scene& scene = SharedScene();
    const std::vector<b2Aabb> boxes = FatBoxes(scene);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const b2RayQuery& ray : scene.rays)
            sum += BruteForceRayCast(scene, boxes, ray);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
BENCHMARK(BM_LoopOverEveryProxyRayCasts)->Unit(benchmark::kMillisecond);
} // namespace physics2dbench
