#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/Skeleton.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/support/RotationChecks.h"
#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"

using kinetratests::AxisAngle;
using namespace kinetra::skeleton;
using kinetra::math::float4;
using kinetra::math::xform;
using kinetratests::BuildSkeleton;
using kinetratests::CountingAllocator;

namespace skeletontests
{
// A pose over the caller's storage, the way a blob's header points at its elements.
template <class Element> struct PoseOver
{
    explicit PoseOver(std::vector<Element>& elements)
    {
        pose.m_Count = static_cast<uint32_t>(elements.size());
        pose.m_X.Set(elements.data());
    }
    std::conditional_t<std::is_same_v<Element, xform>, SkeletonPose, SkeletonMatrixPose> pose;
};

void ExpectNear4(const float4& a, const float4& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectSameXform(const xform& a, const xform& b)
{
    ExpectNear4(a.t, b.t);
    ExpectNear4(a.q, b.q);
    EXPECT_NEAR(a.q.w, b.q.w, 1e-5f);
    ExpectNear4(a.s, b.s);
}

xform Xf(float4 t, float4 q, float4 s = {1, 1, 1, 1})
{
    return {t, q, s};
}

// Double-precision composition, written out separately from the kernels.
struct Dx
{
    std::array<double, 3> t{0, 0, 0};
    std::array<double, 4> q{0, 0, 0, 1};
    std::array<double, 3> s{1, 1, 1};
};

std::array<double, 4> DMul(const std::array<double, 4>& a, const std::array<double, 4>& b)
{
    return {
        a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2],
        a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

std::array<double, 3> DRotate(const std::array<double, 4>& q, const std::array<double, 3>& v)
{
    const std::array<double, 4> r = DMul(DMul(q, {v[0], v[1], v[2], 0}), {-q[0], -q[1], -q[2], q[3]});
    return {r[0], r[1], r[2]};
}

Dx DCompose(const Dx& p, const Dx& l)
{
    Dx out;
    const std::array<double, 3> scaled{p.s[0] * l.t[0], p.s[1] * l.t[1], p.s[2] * l.t[2]};
    const std::array<double, 3> moved = DRotate(p.q, scaled);
    for (int i = 0; i < 3; ++i)
    {
        out.t[i] = p.t[i] + moved[i];
        out.s[i] = p.s[i] * l.s[i];
    }
    out.q = DMul(p.q, l.q);
    return out;
}

Dx ToD(const xform& x)
{
    return {{x.t.x, x.t.y, x.t.z}, {x.q.x, x.q.y, x.q.z, x.q.w}, {x.s.x, x.s.y, x.s.z}};
}

std::vector<xform> RandomLocalPose(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> scale(0.5f, 1.5f);
    std::vector<xform> pose(count);
    for (xform& x : pose)
    {
        x.t = {unit(random), unit(random), unit(random), 0};
        x.q = AxisAngle(unit(random), unit(random), unit(random) + 2, 3 * unit(random));
        x.s = {scale(random), scale(random), scale(random), 1};
    }
    return pose;
}

// 0 - 1 - 2 - 3 down one side, 4 - 5 from the root on the other.
const std::vector<int32_t> kBranching = {-1, 0, 1, 2, 0, 4};
} // namespace skeletontests

using namespace skeletontests;

TEST(SkeletonPose, CreatesIdentitiesAndFreesBothBlocks)
{
    CountingAllocator allocator;
    auto skeleton = BuildSkeleton(kBranching);
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, allocator);
    SkeletonMatrixPose* matrices = CreateSkeletonMatrixPose(*skeleton, allocator);
    ASSERT_EQ(pose->m_Count, 6u);
    ASSERT_EQ(matrices->m_Count, 6u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pose->m_X.Get()) % 16, 0u);
    for (uint32_t i = 0; i < 6; ++i)
    {
        ExpectSameXform(pose->m_X[i], Xf({0, 0, 0, 0}, {0, 0, 0, 1}));
        ExpectNear4(matrices->m_X[i].c1, {0, 1, 0, 0});
        ExpectNear4(matrices->m_X[i].c3, {0, 0, 0, 0});
    }
    DestroySkeletonPose(pose, allocator);
    DestroySkeletonMatrixPose(matrices, allocator);
    DestroySkeletonPose(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0u);

    auto empty = BuildSkeleton(std::vector<int32_t>{});
    SkeletonPose* none = CreateSkeletonPose(*empty, allocator);
    EXPECT_EQ(none->m_Count, 0u);
    EXPECT_TRUE(none->m_X.IsNull());
    DestroySkeletonPose(none, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(SkeletonPose, CopiesAndConvertsOnlyTheShorterCount)
{
    const xform marker = Xf({9, 9, 9, 0}, {0, 0, 0, 1});
    std::vector<xform> longer(4, Xf({1, 2, 3, 0}, AxisAngle(0, 0, 1, 1)));
    std::vector<xform> shorter(2, marker);
    PoseOver<xform> from(longer), to(shorter);
    CopySkeletonPose(from.pose, to.pose);
    ExpectSameXform(shorter[1], longer[1]);

    std::vector<xform> wide(3, marker);
    PoseOver<xform> wideTo(wide);
    CopySkeletonPose(to.pose, wideTo.pose);
    ExpectSameXform(wide[1], longer[1]);
    ExpectSameXform(wide[2], marker);

    std::vector<AffineMatrix> matrices(3);
    matrices[2].c3 = {7, 7, 7, 7};
    PoseOver<AffineMatrix> m(matrices);
    // A quarter turn about Z with scale (2, 3, 4): X goes to Y, Y to -X.
    std::vector<xform> turned(2, Xf({1, 2, 3, 0}, AxisAngle(0, 0, 1, float(M_PI / 2)), {2, 3, 4, 1}));
    PoseOver<xform> t(turned);
    SkeletonPoseToMatrices(t.pose, m.pose);
    ExpectNear4(matrices[1].c0, {0, 2, 0, 0});
    ExpectNear4(matrices[1].c1, {-3, 0, 0, 0});
    ExpectNear4(matrices[1].c2, {0, 0, 4, 0});
    ExpectNear4(matrices[1].c3, {1, 2, 3, 0});
    EXPECT_FLOAT_EQ(matrices[2].c3.x, 7);
}

TEST(SkeletonPose, ScattersByIndex)
{
    std::vector<xform> source = {Xf({1, 0, 0, 0}, {0, 0, 0, 1}), Xf({2, 0, 0, 0}, {0, 0, 0, 1})};
    std::vector<xform> destination(4);
    PoseOver<xform> from(source), to(destination);
    const int32_t index[] = {3, 1};
    ScatterSkeletonPose(from.pose, to.pose, 2, index);
    EXPECT_FLOAT_EQ(destination[3].t.x, 1);
    EXPECT_FLOAT_EQ(destination[1].t.x, 2);
    EXPECT_FLOAT_EQ(destination[0].t.x, 0);
}

TEST(SkeletonTransforms, GlobalPoseOfRandomLocalPosesMatchesTheReference)
{
    std::mt19937 random(7);
    std::vector<int32_t> parents = {-1};
    for (int32_t i = 1; i < 40; ++i)
        parents.push_back(std::uniform_int_distribution<int32_t>(0, i - 1)(random));
    auto skeleton = BuildSkeleton(parents);
    for (unsigned seed : {1u, 2u, 3u})
    {
        std::vector<xform> local = RandomLocalPose(parents.size(), seed);
        std::vector<xform> global(parents.size());
        PoseOver<xform> l(local), g(global);
        LocalToGlobalPose(*skeleton, l.pose, g.pose);

        std::vector<Dx> reference(parents.size());
        reference[0] = ToD(local[0]);
        for (size_t i = 1; i < parents.size(); ++i)
            reference[i] = DCompose(reference[parents[i]], ToD(local[i]));
        for (size_t i = 0; i < parents.size(); ++i)
        {
            SCOPED_TRACE(i);
            const Dx& r = reference[i];
            // Translations grow with depth; compare them relative to their size.
            const double size = 1 + std::abs(r.t[0]) + std::abs(r.t[1]) + std::abs(r.t[2]);
            EXPECT_NEAR(global[i].t.x, r.t[0], 1e-5 * size);
            EXPECT_NEAR(global[i].t.y, r.t[1], 1e-5 * size);
            EXPECT_NEAR(global[i].t.z, r.t[2], 1e-5 * size);
            const double qSize = std::abs(r.q[0]) + std::abs(r.q[1]) + std::abs(r.q[2]) + std::abs(r.q[3]);
            EXPECT_NEAR(global[i].q.x, r.q[0], 1e-5 * qSize);
            EXPECT_NEAR(global[i].q.w, r.q[3], 1e-5 * qSize);
            EXPECT_NEAR(global[i].s.y, r.s[1], 1e-5 * r.s[1]);
        }
    }
}

TEST(SkeletonTransforms, OneNodeSkeletonCopiesTheRoot)
{
    auto skeleton = BuildSkeleton({-1});
    std::vector<xform> local = RandomLocalPose(2, 4);
    std::vector<xform> global(2, Xf({5, 5, 5, 0}, {0, 0, 0, 1}));
    PoseOver<xform> l(local), g(global);
    LocalToGlobalPose(*skeleton, l.pose, g.pose);
    ExpectSameXform(global[0], local[0]);
    EXPECT_FLOAT_EQ(global[1].t.x, 5);
}

TEST(SkeletonTransforms, GlobalMatricesMatchTheMatricesOfTheGlobalPose)
{
    // Uniform scales, for which the matrix product and the xform product agree.
    auto skeleton = BuildSkeleton(kBranching);
    std::vector<xform> local = RandomLocalPose(6, 5);
    for (size_t i = 0; i < local.size(); ++i)
        local[i].s = float4{1, 1, 1, 1} * (0.5f + 0.2f * float(i));
    std::vector<xform> global(6);
    std::vector<AffineMatrix> localM(6), globalM(6), expected(6);
    PoseOver<xform> l(local), g(global);
    PoseOver<AffineMatrix> lm(localM), gm(globalM), em(expected);
    LocalToGlobalPose(*skeleton, l.pose, g.pose);
    SkeletonPoseToMatrices(l.pose, lm.pose);
    SkeletonPoseToMatrices(g.pose, em.pose);
    LocalToGlobalMatrices(*skeleton, lm.pose, gm.pose);
    for (size_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        ExpectNear4(globalM[i].c0, expected[i].c0);
        ExpectNear4(globalM[i].c2, expected[i].c2);
        ExpectNear4(globalM[i].c3, expected[i].c3);
    }
}

TEST(SkeletonTransforms, ChainsRecomputeOnlyTheNodesBetweenNodeAndStop)
{
    auto skeleton = BuildSkeleton(kBranching);
    std::vector<xform> local = RandomLocalPose(6, 6);
    std::vector<xform> full(6);
    PoseOver<xform> l(local), f(full);
    LocalToGlobalPose(*skeleton, l.pose, f.pose);

    const xform stale = Xf({8, 8, 8, 0}, AxisAngle(1, 0, 0, 2));
    struct Case
    {
        int32_t node, stop;
        std::vector<int> touched; // every other node keeps its stale global
    };
    const Case cases[] = {
        {3, 1, {1, 2, 3}},    // 1 is recomputed from the root's current (stale) global
        {3, 3, {3}},          // node = stop: only 3, from 2's current global
        {0, 0, {0}},          // the root copies its local xform
        {3, 5, {0, 1, 2, 3}}, // 5 is off the path: down from the root
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.node << " stop " << c.stop);
        std::vector<xform> global(6, stale);
        PoseOver<xform> g(global);
        LocalToGlobalChain(*skeleton, l.pose, g.pose, c.node, c.stop);
        std::vector<bool> touched(6, false);
        for (int n : c.touched)
            touched[n] = true;
        for (int n = 0; n < 6; ++n)
            if (!touched[n])
                ExpectSameXform(global[n], stale);
        // Each recomputed node is its parent's current global times its local.
        for (int n = c.node; n >= 0 && touched[n]; n = kBranching[n])
        {
            if (kBranching[n] == -1)
                ExpectSameXform(global[n], local[n]);
            else
            {
                const Dx expected = DCompose(ToD(global[kBranching[n]]), ToD(local[n]));
                ExpectNear4(global[n].t, float4{float(expected.t[0]), float(expected.t[1]), float(expected.t[2]), 0});
                EXPECT_NEAR(global[n].q.w, expected.q[3], 1e-5);
            }
        }
        if (c.stop == 5)
            ExpectSameXform(global[3], full[3]);
    }
}

TEST(SkeletonTransforms, GlobalToLocalChainUndoesTheGlobalPass)
{
    auto skeleton = BuildSkeleton(kBranching);
    std::vector<xform> local = RandomLocalPose(6, 8);
    for (xform& x : local)
        x.s = {1.5f, 1.5f, 1.5f, 1}; // the relative form inverts a product exactly for uniform scales
    std::vector<xform> global(6), back(6, Xf({8, 8, 8, 0}, {0, 0, 0, 1}));
    PoseOver<xform> l(local), g(global), b(back);
    LocalToGlobalPose(*skeleton, l.pose, g.pose);
    GlobalToLocalChain(*skeleton, g.pose, b.pose, 3, 2);
    ExpectSameXform(back[3], local[3]);
    ExpectSameXform(back[2], local[2]);
    EXPECT_FLOAT_EQ(back[1].t.x, 8);
    GlobalToLocalChain(*skeleton, g.pose, b.pose, 5, 3); // 3 is off the path: up to the root
    ExpectSameXform(back[5], local[5]);
    ExpectSameXform(back[4], local[4]);
    ExpectSameXform(back[0], local[0]);
}

TEST(SkeletonTransforms, ParentScalesTooSmallToInvertDivideByOne)
{
    auto skeleton = BuildSkeleton({-1, 0});
    std::vector<xform> global = {Xf({0, 0, 0, 0}, {0, 0, 0, 1}, {0, 2, 1e-10f, 1}),
                                 Xf({3, 4, 5, 0}, {0, 0, 0, 1}, {6, 8, 7, 1})};
    std::vector<xform> local(2);
    PoseOver<xform> g(global), l(local);
    GlobalToLocalChain(*skeleton, g.pose, l.pose, 1, 1);
    ExpectNear4(local[1].t, {3, 2, 5, 0});
    ExpectNear4(local[1].s, {6, 4, 7, 0});
}

TEST(SkeletonTransforms, RotationChainsTouchOnlyRotations)
{
    auto skeleton = BuildSkeleton(kBranching);
    std::vector<xform> local = RandomLocalPose(6, 9);
    std::vector<xform> full(6);
    PoseOver<xform> l(local), f(full);
    LocalToGlobalPose(*skeleton, l.pose, f.pose);

    const xform stale = Xf({8, 8, 8, 0}, {0, 0, 0, 1}, {3, 3, 3, 1});
    std::vector<xform> global(6, stale);
    PoseOver<xform> g(global);
    LocalToGlobalRotationChain(*skeleton, l.pose, g.pose, 3, 5);
    for (int n : {0, 1, 2, 3})
    {
        SCOPED_TRACE(n);
        // The full pass leaves products unnormalised; the rotation chain normalises each.
        const float4 q = full[n].q;
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        ExpectNear4(global[n].q, q * (1 / length));
        EXPECT_NEAR(global[n].q.w, q.w / length, 1e-5f);
        ExpectNear4(global[n].t, stale.t);
        ExpectNear4(global[n].s, stale.s);
    }
    ExpectSameXform(global[4], stale);

    std::vector<xform> back(6, stale);
    PoseOver<xform> b(back);
    GlobalToLocalRotationChain(*skeleton, f.pose, b.pose, 3, 1);
    for (int n : {1, 2, 3})
    {
        ExpectNear4(back[n].q, local[n].q);
        ExpectNear4(back[n].t, stale.t);
    }
    ExpectSameXform(back[0], stale);
}

TEST(SkeletonTransforms, NodeGlobalRotationMirrorsByNegativeAncestorScales)
{
    auto skeleton = BuildSkeleton({-1, 0, 1});
    const float4 a = AxisAngle(1, 0, 0, 0.4f), b = AxisAngle(0, 1, 0, 0.7f), c = AxisAngle(1, 2, 3, 1.1f);
    std::vector<xform> local = {Xf({}, a), Xf({1, 0, 0, 0}, b), Xf({1, 0, 0, 0}, c)};
    PoseOver<xform> l(local);
    std::vector<xform> global(3);
    PoseOver<xform> g(global);
    LocalToGlobalPose(*skeleton, l.pose, g.pose);
    const float4 plain = NodeGlobalRotation(*skeleton, l.pose, 2);
    ExpectNear4(plain, global[2].q);

    // Negative X on the middle node flips the y and z of the rotation below it.
    local[1].s = {-1, 1, 1, 1};
    const float4 mirrored = NodeGlobalRotation(*skeleton, l.pose, 2);
    const Dx expected = DCompose(DCompose(ToD(local[0]), ToD(Xf({}, b))), ToD(Xf({}, {c.x, -c.y, -c.z, c.w})));
    EXPECT_NEAR(mirrored.x, expected.q[0], 1e-5);
    EXPECT_NEAR(mirrored.y, expected.q[1], 1e-5);
    EXPECT_NEAR(mirrored.z, expected.q[2], 1e-5);
    EXPECT_NEAR(mirrored.w, expected.q[3], 1e-5);
}

TEST(SkeletonLookup, FindsNodesAndMapsBetweenSkeletons)
{
    auto a = BuildSkeleton({-1, 0, 0, 2}, {10, 20, 30, 20});
    auto b = BuildSkeleton({-1, 0, 1}, {30, 20, 99});
    struct
    {
        uint32_t id;
        int32_t node;
    } const finds[] = {{10, 0}, {20, 1}, {30, 2}, {77, -1}};
    for (const auto& f : finds)
        EXPECT_EQ(FindSkeletonNode(*a, f.id), f.node) << f.id;

    int32_t map[4];
    BuildSkeletonIndexMap(map, *a, *b);
    EXPECT_EQ(std::vector<int32_t>(map, map + 4), (std::vector<int32_t>{-1, 1, 0, 1}));
    int32_t reverse[3];
    BuildReverseIndexMap(reverse, map, *a, *b);
    // Nodes 1 and 3 of a both map to b's node 1: the later one stays.
    EXPECT_EQ(std::vector<int32_t>(reverse, reverse + 3), (std::vector<int32_t>{2, 3, -1}));
}
