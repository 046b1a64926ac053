#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/PhysX/BroadPhase.h"
#include "bench/platform_physx/BenchWorld.h"

namespace broadphasebench
{
using namespace physx;

constexpr uint32_t kBoxes = 10000;

// Boxes of 0.2 to 1.2 m in a 100 m cube, each drifting a little every step.
class MovingBoxes
{
public:
    MovingBoxes() : m_Random(7)
    {
        for (uint32_t i = 0; i < kBoxes; ++i)
        {
            const Vec3 c(m_Random.Next() * 100.0f, m_Random.Next() * 100.0f, m_Random.Next() * 100.0f);
            const float h = 0.1f + 0.5f * m_Random.Next();
            bounds.push_back(Bounds3::CenterExtents(c, Vec3(h, h, h)));
            velocity.push_back(Vec3(m_Random.Next() - 0.5f, m_Random.Next() - 0.5f, m_Random.Next() - 0.5f) * 0.1f);
        }
    }
    void Move()
    {
        for (uint32_t i = 0; i < kBoxes; ++i)
        {
            bounds[i].minimum += velocity[i];
            bounds[i].maximum += velocity[i];
        }
    }

    std::vector<Bounds3> bounds;
    std::vector<Vec3> velocity;

private:
    physxbench::Random m_Random;
};

void BruteForce(const std::vector<Bounds3>& bounds, std::vector<BroadPhasePair>& pairs)
{
    pairs.clear();
    for (uint32_t i = 0; i < bounds.size(); ++i)
        for (uint32_t j = i + 1; j < bounds.size(); ++j)
            if (bounds[i].Intersects(bounds[j]))
                pairs.push_back({i, j});
}

bool Same(const Vector<BroadPhasePair>& a, const std::vector<BroadPhasePair>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || a[i].second != b[i].second)
            return false;
    return true;
}

void BM_BroadPhaseMovingBoxes(benchmark::State& state)
{
    physxbench::EnsureFoundation();
    MovingBoxes boxes;
    BroadPhase broadPhase;
    Vector<BroadPhasePair> pairs;
    std::vector<BroadPhasePair> expected;
    // Both give the same pairs, before and after the boxes moved.
    for (int check = 0; check < 2; ++check)
    {
        broadPhase.FindPairs(boxes.bounds.data(), kBoxes, pairs);
        BruteForce(boxes.bounds, expected);
        if (!Same(pairs, expected))
            state.SkipWithError("the broad phase's pairs differ from the brute-force pairs");
        boxes.Move();
    }
    for (auto _ : state)
    {
        boxes.Move();
        broadPhase.FindPairs(boxes.bounds.data(), kBoxes, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
void BM_BruteForceMovingBoxes(benchmark::State& state)
{
    MovingBoxes boxes;
    std::vector<BroadPhasePair> pairs;
    for (auto _ : state)
    {
        boxes.Move();
        BruteForce(boxes.bounds, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
}
} // namespace broadphasebench

BENCHMARK(broadphasebench::BM_BroadPhaseMovingBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(broadphasebench::BM_BruteForceMovingBoxes)->Unit(benchmark::kMillisecond);
