#include "Runtime/Animation/Kinetra/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace skeleton
{
using math::float4;
using math::xform;

namespace
{
template <class Pose, class Element> Pose* CreatePose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    Pose* pose = new (allocator.Allocate(sizeof(Pose), 8)) Pose();
    Element* elements = nullptr;
    if (skeleton.m_Count != 0)
    {
        elements = static_cast<Element*>(allocator.Allocate(sizeof(Element) * skeleton.m_Count, 16));
        for (uint32_t i = 0; i < skeleton.m_Count; ++i)
            new (elements + i) Element();
    }
    pose->m_Count = skeleton.m_Count;
    pose->m_X.Set(elements);
    return pose;
}

template <class Pose> void DestroyPose(Pose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

int32_t Parent(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node[node].m_ParentId;
}

// The child relative to the parent; parent scales too small to invert count as 1.
xform Relative(const xform& parent, const xform& child)
{
    auto reciprocal = [](float s) { return std::abs(s) < 1e-9f ? 1.0f : 1 / s; };
    const float4 r{reciprocal(parent.s.x), reciprocal(parent.s.y), reciprocal(parent.s.z), 1};
    const float4 inverse = math::QuatConj(parent.q);
    return {math::QuatRotate(inverse, child.t - parent.t) * r, math::QuatMul(inverse, child.q), child.s * r};
}

AffineMatrix Compose(const AffineMatrix& p, const AffineMatrix& l)
{
    auto column = [&p](const float4& c) { return p.c0 * c.x + p.c1 * c.y + p.c2 * c.z; };
    return {column(l.c0), column(l.c1), column(l.c2), p.c3 + column(l.c3)};
}

float Sign(float v)
{
    return v < 0 ? -1.0f : 1.0f;
}
} // namespace

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return CreatePose<SkeletonPose, xform>(skeleton, allocator);
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    DestroyPose(pose, allocator);
}

SkeletonMatrixPose* CreateSkeletonMatrixPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return CreatePose<SkeletonMatrixPose, AffineMatrix>(skeleton, allocator);
}

void DestroySkeletonMatrixPose(SkeletonMatrixPose* pose, memory::Allocator& allocator)
{
    DestroyPose(pose, allocator);
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination)
{
    const uint32_t count = std::min(source.m_Count, destination.m_Count);
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[i] = source.m_X[i];
}

void SkeletonPoseToMatrices(const SkeletonPose& pose, SkeletonMatrixPose& matrices)
{
    const uint32_t count = std::min(pose.m_Count, matrices.m_Count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const xform& x = pose.m_X[i];
        const float qx = x.q.x, qy = x.q.y, qz = x.q.z, qw = x.q.w;
        AffineMatrix& m = matrices.m_X[i];
        m.c0 = float4{1 - 2 * qy * qy - 2 * qz * qz, 2 * qx * qy + 2 * qw * qz, 2 * qx * qz - 2 * qw * qy, 0} * x.s.x;
        m.c1 = float4{2 * qx * qy - 2 * qw * qz, 1 - 2 * qx * qx - 2 * qz * qz, 2 * qy * qz + 2 * qw * qx, 0} * x.s.y;
        m.c2 = float4{2 * qx * qz + 2 * qw * qy, 2 * qy * qz - 2 * qw * qx, 1 - 2 * qx * qx - 2 * qy * qy, 0} * x.s.z;
        m.c3 = x.t;
    }
}

void ScatterSkeletonPose(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index)
{
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[index[i]] = source.m_X[i];
}

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    global.m_X[0] = local.m_X[0];
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
        global.m_X[i] = math::XformMul(global.m_X[Parent(skeleton, i)], local.m_X[i]);
}

void LocalToGlobalMatrices(const Skeleton& skeleton, const SkeletonMatrixPose& local, SkeletonMatrixPose& global)
{
    global.m_X[0] = local.m_X[0];
    for (uint32_t i = 1; i < skeleton.m_Count; ++i)
        global.m_X[i] = Compose(global.m_X[Parent(skeleton, i)], local.m_X[i]);
}

void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                        int32_t stop)
{
    const int32_t parent = Parent(skeleton, node);
    if (parent == -1)
    {
        global.m_X[node] = local.m_X[node];
        return;
    }
    if (node != stop)
        LocalToGlobalChain(skeleton, local, global, parent, stop);
    global.m_X[node] = math::XformMul(global.m_X[parent], local.m_X[node]);
}

void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                        int32_t stop)
{
    for (;;)
    {
        const int32_t parent = Parent(skeleton, node);
        if (parent == -1)
        {
            local.m_X[node] = global.m_X[node];
            return;
        }
        local.m_X[node] = Relative(global.m_X[parent], global.m_X[node]);
        if (node == stop)
            return;
        node = parent;
    }
}

void LocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                                int32_t stop)
{
    const int32_t parent = Parent(skeleton, node);
    if (parent == -1)
    {
        global.m_X[node].q = local.m_X[node].q;
        return;
    }
    if (node != stop)
        LocalToGlobalRotationChain(skeleton, local, global, parent, stop);
    global.m_X[node].q = math::QuatNormalize(math::QuatMul(global.m_X[parent].q, local.m_X[node].q));
}

void GlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                                int32_t stop)
{
    for (;;)
    {
        const int32_t parent = Parent(skeleton, node);
        if (parent == -1)
        {
            local.m_X[node].q = global.m_X[node].q;
            return;
        }
        local.m_X[node].q =
            math::QuatNormalize(math::QuatMul(math::QuatConj(global.m_X[parent].q), global.m_X[node].q));
        if (node == stop)
            return;
        node = parent;
    }
}

float4 NodeGlobalRotation(const Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    float4 c = local.m_X[node].q;
    for (int32_t b = Parent(skeleton, node); b >= 0; b = Parent(skeleton, b))
    {
        const xform& x = local.m_X[b];
        const float sx = Sign(x.s.x), sy = Sign(x.s.y), sz = Sign(x.s.z);
        c = math::QuatMul(x.q, float4{c.x * sy * sz, c.y * sx * sz, c.z * sx * sy, c.w});
    }
    return c;
}

int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id)
{
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (skeleton.m_ID[i] == id)
            return static_cast<int32_t>(i);
    return -1;
}

void BuildSkeletonIndexMap(int32_t* map, const Skeleton& a, const Skeleton& b)
{
    for (uint32_t i = 0; i < a.m_Count; ++i)
        map[i] = FindSkeletonNode(b, a.m_ID[i]);
}

void BuildReverseIndexMap(int32_t* reverse, const int32_t* map, const Skeleton& a, const Skeleton& b)
{
    std::fill(reverse, reverse + b.m_Count, -1);
    for (uint32_t i = 0; i < a.m_Count; ++i)
        if (map[i] != -1)
            reverse[map[i]] = static_cast<int32_t>(i);
}
} // namespace skeleton
} // namespace kinetra
