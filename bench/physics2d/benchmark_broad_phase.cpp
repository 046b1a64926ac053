// The box tree's answers against brute force on the same data in the same run: the candidate pairs of
// 10,000 proxies swinging to and fro, and the closest hits of 100,000 rays on circles whose
// proxies the tree holds. Each pair of answers is checked equal before timing. The tree walks below
// follow the contact manager's pair gathering and the world's ray cast, which the solver does not
// have yet.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "Runtime/Physics2D/Collision/b2BroadPhase.h"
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
    b2CircleShape circle;
    b2Transform2 transform;
    int proxyId = -1;
};

struct Scene
{
    Scene()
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
            body.circle = b2CircleShape({0, 0}, radius(random));
            body.transform = b2Transform2({position(random), position(random)}, b2Rotation(0.0f));
            b2Aabb box;
            body.circle.ComputeBounds(&box, body.transform, 0);
            body.proxyId = broadPhase.AddProxy(box, &body);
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
            Body& body = bodies[i];
            const b2Vector2 d = sign * steps[i];
            body.transform.position += d;
            b2Aabb box;
            body.circle.ComputeBounds(&box, body.transform, 0);
            broadPhase.UpdateProxy(body.proxyId, box, d);
        }
    }

    std::vector<Body> bodies;
    std::vector<b2Vector2> steps;
    std::vector<b2RayQuery> rays;
    b2BroadPhase broadPhase;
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

// The moved proxies' pairs through the tree, sorted and without repeats.
void TreePairs(b2BroadPhase& broadPhase, std::vector<b2ProxyPair>* pairs)
{
    const b2AabbTree& tree = broadPhase.GetTree();
    broadPhase.ClearPairs();
    int stack[256];
    for (int m = 0; m < broadPhase.GetMoveCount(); m++)
    {
        const int queryProxy = broadPhase.GetMoveBuffer()[m];
        if (queryProxy == -1)
            continue;
        broadPhase.SetQueryProxy(queryProxy);
        const b2Aabb box = broadPhase.GetFatBox(queryProxy);
        int top = 0;
        stack[top++] = tree.GetRoot();
        while (top > 0)
        {
            const int id = stack[--top];
            if (id == -1)
                continue;
            const b2AabbTreeNode& node = tree.GetNode(id);
            if (!b2Overlap(node.box, box))
                continue;
            if (node.IsLeaf())
            {
                broadPhase.CollectPair(id);
                continue;
            }
            stack[top++] = node.child1;
            stack[top++] = node.child2;
        }
    }
    broadPhase.ClearMoveBuffer();
    pairs->assign(broadPhase.GetPairs(), broadPhase.GetPairs() + broadPhase.GetPairCount());
    std::sort(pairs->begin(), pairs->end(), PairLess);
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
        TreePairs(broadPhase, &tree);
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
        TreePairs(scene.broadPhase, &pairs);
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
    if (!body.circle.CastRay(&hit, query, body.transform, 0))
        return -1.0f;
    return hit.fraction;
}

// The closest hit's fraction, or 2 for a miss, through the tree: subtrees the segment's box or line
// misses are skipped, and each hit clips the segment.
float TreeRayCast(const b2BroadPhase& broadPhase, b2RayQuery query)
{
    const b2AabbTree& tree = broadPhase.GetTree();
    const b2Vector2 r = b2NormalizedOrRaw(query.end - query.start);
    const b2Vector2 v(-r.y, r.x);
    const b2Vector2 absV(std::fabs(v.x), std::fabs(v.y));
    float closest = 2.0f;
    auto segmentBox = [&]()
    {
        const b2Vector2 end = query.start + query.maxFraction * (query.end - query.start);
        return b2Aabb{b2Min(query.start, end), b2Max(query.start, end)};
    };
    b2Aabb box = segmentBox();
    int stack[256];
    int top = 0;
    stack[top++] = tree.GetRoot();
    while (top > 0)
    {
        const int id = stack[--top];
        if (id == -1)
            continue;
        const b2AabbTreeNode& node = tree.GetNode(id);
        if (!b2Overlap(node.box, box))
            continue;
        const b2Vector2 c = 0.5f * (node.box.lower + node.box.upper);
        const b2Vector2 h = 0.5f * (node.box.upper - node.box.lower);
        if (std::fabs(b2Dot(v, query.start - c)) - b2Dot(absV, h) > 0.0f)
            continue;
        if (node.IsLeaf())
        {
            const float fraction = CastOnBody(*static_cast<const Body*>(node.userData), query);
            if (fraction >= 0.0f)
            {
                closest = std::min(closest, fraction);
                query.maxFraction = closest;
                box = segmentBox();
            }
            continue;
        }
        stack[top++] = node.child1;
        stack[top++] = node.child2;
    }
    return closest;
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
        const float tree = TreeRayCast(scene.broadPhase, scene.rays[i]);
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
            sum += TreeRayCast(scene.broadPhase, ray);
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
