// The skeleton's local-to-global pass over 10,000 nodes against a plain loop of the same compositions
// over plain arrays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Kinetra/Skeleton.h"

namespace localtoglobalbench
{
using kinetra::math::float4;
using kinetra::math::xform;
using kinetra::skeleton::Skeleton;
using kinetra::skeleton::SkeletonNode;
using kinetra::skeleton::SkeletonPose;

constexpr uint32_t kNodeCount = 10000;

struct Fixture
{
    Fixture() : nodes(kNodeCount), ids(kNodeCount), local(kNodeCount), global(kNodeCount), parents(kNodeCount)
    {
        uint32_t seed = 12345;
        auto next = [&seed]
        {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (uint32_t i = 0; i < kNodeCount; ++i)
        {
            // A bushy tree: each node hangs below one of the last few dozen.
            parents[i] = i == 0 ? -1 : int32_t(i - 1 - uint32_t(next() * float(i < 40 ? i : 40)));
            nodes[i] = {parents[i], -1};
            ids[i] = i;
            const float angle = next() * 2, s = std::sin(angle / 2);
            local[i] = {{next(), next(), next(), 0}, {s * 0.6f, s * 0.8f, 0, std::cos(angle / 2)}, {1, 1, 1, 1}};
        }
        skeleton.m_Count = kNodeCount;
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        localPose.m_Count = globalPose.m_Count = kNodeCount;
        localPose.m_X.Set(local.data());
        globalPose.m_X.Set(global.data());
    }
    std::vector<SkeletonNode> nodes;
    std::vector<uint32_t> ids;
    std::vector<xform> local, global;
    std::vector<int32_t> parents;
    Skeleton skeleton;
    SkeletonPose localPose, globalPose;
};

void BM_LocalToGlobalPose(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        kinetra::skeleton::LocalToGlobalPose(f.skeleton, f.localPose, f.globalPose);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodeCount);
}
BENCHMARK(BM_LocalToGlobalPose);

// The same product written out over plain float arrays.
void BM_PlainCompositionLoop(benchmark::State& state)
{
    Fixture f;
    std::vector<float> t(3 * kNodeCount), q(4 * kNodeCount), s(3 * kNodeCount);
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kNodeCount; ++i)
        {
            const xform& l = f.local[i];
            const int32_t p = f.parents[i];
            if (p < 0)
            {
                t[0] = l.t.x, t[1] = l.t.y, t[2] = l.t.z;
                q[0] = l.q.x, q[1] = l.q.y, q[2] = l.q.z, q[3] = l.q.w;
                s[0] = l.s.x, s[1] = l.s.y, s[2] = l.s.z;
                continue;
            }
            const float *pt = &t[3 * p], *pq = &q[4 * p], *ps = &s[3 * p];
            const float vx = ps[0] * l.t.x, vy = ps[1] * l.t.y, vz = ps[2] * l.t.z;
            const float cx = 2 * (pq[1] * vz - pq[2] * vy), cy = 2 * (pq[2] * vx - pq[0] * vz),
                        cz = 2 * (pq[0] * vy - pq[1] * vx);
            float* ot = &t[3 * i];
            ot[0] = pt[0] + vx + pq[3] * cx + (pq[1] * cz - pq[2] * cy);
            ot[1] = pt[1] + vy + pq[3] * cy + (pq[2] * cx - pq[0] * cz);
            ot[2] = pt[2] + vz + pq[3] * cz + (pq[0] * cy - pq[1] * cx);
            float* oq = &q[4 * i];
            oq[0] = pq[3] * l.q.x + pq[0] * l.q.w + pq[1] * l.q.z - pq[2] * l.q.y;
            oq[1] = pq[3] * l.q.y - pq[0] * l.q.z + pq[1] * l.q.w + pq[2] * l.q.x;
            oq[2] = pq[3] * l.q.z + pq[0] * l.q.y - pq[1] * l.q.x + pq[2] * l.q.w;
            oq[3] = pq[3] * l.q.w - pq[0] * l.q.x - pq[1] * l.q.y - pq[2] * l.q.z;
            float* os = &s[3 * i];
            os[0] = ps[0] * l.s.x, os[1] = ps[1] * l.s.y, os[2] = ps[2] * l.s.z;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNodeCount);
}
BENCHMARK(BM_PlainCompositionLoop);
} // namespace localtoglobalbench
