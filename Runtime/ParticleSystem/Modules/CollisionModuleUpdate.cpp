// The per-step work of the collision module: finding contacts with the planes or the physics world and
// handing them to the response.
#include <algorithm>
#include <cmath>

#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Modules/CollisionPlaneContacts.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace collisionworld
{
namespace
{
// A query window of up to this many groups of four lives on the stack.
constexpr size_t kStackGroups = 16;
// Below this a column of the world-to-local matrix has no direction to keep.
constexpr float kShortestColumn = 1e-30f;

Vector3f At(const ParticleVectorStreams& streams, size_t i)
{
    return Vector3f(streams.x[i], streams.y[i], streams.z[i]);
}

Vector3f TransformPoint(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
}

Vector3f Column(const Matrix4x4f& m, int c)
{
    return Vector3f(m.Get(0, c), m.Get(1, c), m.Get(2, c));
}

Vector3f NormalizedOr(const Vector3f& v, const Vector3f& fallback)
{
    const float length = Magnitude(v);
    return length < kShortestColumn ? fallback : v / length;
}

// The rotation left of m once its scale and shear are taken out: normals turn by it and stay unit.
struct PureRotation
{
    explicit PureRotation(const Matrix4x4f& m)
    {
        x = NormalizedOr(Column(m, 0), Vector3f(1, 0, 0));
        const Vector3f c1 = Column(m, 1);
        y = NormalizedOr(c1 - x * Dot(x, c1), Vector3f(0, 1, 0));
        z = Cross(x, y);
    }
    Vector3f operator()(const Vector3f& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3f x, y, z;
};

// The particle's segment over the step: from where it was to where it is, in world space.
void StepSegment(const ParticleBuffer& particles, size_t i, float deltaTime, const Matrix4x4f* localToWorld,
                 Vector3f& start, Vector3f& end)
{
    const Vector3f p = At(particles.position, i);
    const Vector3f v = At(particles.velocity, i) + At(particles.animatedVelocity, i);
    start = p - v * deltaTime;
    end = p;
    if (localToWorld != nullptr)
    {
        start = TransformPoint(*localToWorld, start);
        end = TransformPoint(*localToWorld, end);
    }
}

void SetLane(ParticleCollisionQueryGroup& group, int lane, int32_t index, const Vector3f& start, const Vector3f& end,
             float radius)
{
    group.index[lane] = index;
    group.startX[lane] = start.x;
    group.startY[lane] = start.y;
    group.startZ[lane] = start.z;
    group.endX[lane] = end.x;
    group.endY[lane] = end.y;
    group.endZ[lane] = end.z;
    group.radius[lane] = radius;
}
// The window's particles in groups of four, each lane its step's segment (stretched to the look-ahead for
// a cached query) and radius; lanes past the window copy a real one.
void FillQueryGroups(ParticleCollisionQueryGroup* groups, size_t queriedCount, size_t windowStart,
                     const ParticleBuffer& particles, float deltaTime, const Matrix4x4f* localToWorld, bool cached,
                     float lookAhead, float radiusFactor)
{
    const size_t groupCount = (queriedCount + 3) / 4;
    for (size_t g = 0; g < groupCount; ++g)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            const size_t relative = 4 * g + size_t(lane);
            if (relative >= queriedCount)
            {
                // The query reads no lane past the window; these copy a real one all the same.
                ParticleCollisionQueryGroup& group = groups[g];
                SetLane(group, lane, int32_t(queriedCount), Vector3f(group.startX[0], group.startY[0], group.startZ[0]),
                        Vector3f(group.endX[0], group.endY[0], group.endZ[0]), group.radius[0]);
                continue;
            }
            const size_t i = windowStart + relative;
            Vector3f segmentStart, segmentEnd;
            StepSegment(particles, i, deltaTime, localToWorld, segmentStart, segmentEnd);
            const Vector3f move = segmentEnd - segmentStart;
            const float length = Magnitude(move);
            if (cached && length > 0)
                segmentEnd = segmentStart + move * (lookAhead / length);
            SetLane(groups[g], lane, int32_t(relative), segmentStart, segmentEnd,
                    ParticleCollisionRadius(particles, i, radiusFactor));
        }
    }
}

// The contacts from firstHit on, found in world space, brought into the system's space.
void HitsToLocal(dynamic_array<ParticleCollisionHit>& hits, size_t firstHit, const Matrix4x4f& localToWorld)
{
    Matrix4x4f worldToLocal;
    Matrix4x4f::InvertAffine(localToWorld, worldToLocal);
    const PureRotation rotation(worldToLocal);
    for (size_t k = firstHit; k < hits.size(); ++k)
    {
        hits[k].position = TransformPoint(worldToLocal, hits[k].position);
        hits[k].normal = rotation(hits[k].normal);
    }
}
} // namespace
} // namespace collisionworld

namespace cw = collisionworld;

void CollisionModule::Update(ParticleSystem& system, ParticleBuffer& particles, size_t first, float deltaTime)
{
    const size_t count = particles.GetParticleCount();
    if (first >= count)
        return;
    particles.SetRecordsCollisionEvents(collisionMessages);
    const ParticleSystemState& state = system.GetState();
    dynamic_array<ParticleCollisionHit> hits(kMemTempAlloc);
    hits.reserve(std::min<size_t>(count, 32));
    if (type == kParticleCollisionPlanes)
        FindPlaneContacts(state.collisionPlanes.data(), state.collisionPlanes.size(), particles, first,
                          radiusScale * 0.5f, hits);
    else
        FindWorldContacts(system, particles, first, deltaTime, hits);
    if (hits.empty())
        return;

    const bool local = system.GetSettings().moveWithTransform != kParticleSimulationWorld;
    const SubEmitterFrame& subEmitters = system.GetSubEmitterFrame();
    const bool emits = system.sub.GetEnabled() && subEmitters.collisionCount > 0;
    dynamic_array<int32_t> responded(kMemTempAlloc);
    // Cached contacts were found for other particles or other steps: each must be crossed by this one.
    const bool cached = type == kParticleCollisionWorld && quality > 0;
    RespondToCollisions(*this, particles, hits.data(), hits.size(), cached, deltaTime,
                        local ? &state.localToWorld : nullptr, emits ? &responded : nullptr);
    for (int32_t particle : responded)
        for (int32_t entry = 0; entry < subEmitters.collisionCount; ++entry)
            system.EnqueueSubEmission(kSubEmissionCollision, entry, size_t(particle), 0.0001f, 0.0001f);
}

void CollisionModule::FindWorldContacts(ParticleSystem& system, const ParticleBuffer& particles, size_t first,
                                        float deltaTime, dynamic_array<ParticleCollisionHit>& hits)
{
    IRaycast* raycast = collisionMode == kParticleCollision3D ? RaycastInterfaceInstance() : nullptr;
    IPhysics2D* physics2D = collisionMode == kParticleCollision2D ? Physics2DInterfaceInstance() : nullptr;
    if (raycast == nullptr && physics2D == nullptr)
        return;
    ParticleSystemState& state = system.GetState();
    const Matrix4x4f* localToWorld =
        system.GetSettings().moveWithTransform != kParticleSimulationWorld ? &state.localToWorld : nullptr;
    const size_t count = particles.GetParticleCount();
    const bool cached = quality > 0;
    if (cached)
    {
        const CacheSettings current{collisionMode, collidesWith.m_Bits, voxelSize,
                                    radiusScale,   maxCollisionShapes,  interiorCollisions};
        if (!(current == m_CacheSettings))
        {
            cache.Clear();
            m_CacheSettings = current;
        }
        ++m_CacheStamp;
    }

    // The window of this step's queries; later steps of the frame take what is left of the budget.
    const uint64_t budget = state.collisionParticleBudget;
    const size_t start = state.collisionStartIndex < count ? std::max(size_t(state.collisionStartIndex), first) : first;
    const size_t windowStart = cached ? start : first;
    const size_t windowEnd = cached ? size_t(std::min<uint64_t>(count, start + budget)) : count;
    const uint64_t queried = windowEnd - windowStart;
    state.collisionStartIndex = start + budget;
    state.collisionParticleBudget = queried >= budget ? 0 : (budget - queried + 3) & ~uint64_t(3);

    const size_t firstHit = hits.size();
    if (windowEnd > windowStart)
    {
        const size_t queriedCount = windowEnd - windowStart;
        const size_t groupCount = (queriedCount + 3) / 4;
        ParticleCollisionQueryGroup stackGroups[cw::kStackGroups];
        dynamic_array<ParticleCollisionQueryGroup> heapGroups(kMemTempAlloc);
        ParticleCollisionQueryGroup* groups = stackGroups;
        if (groupCount > cw::kStackGroups)
        {
            heapGroups.resize(groupCount, true);
            groups = heapGroups.data();
        }
        // A cached query looks a fixed distance ahead, so that what it finds serves the cell.
        cw::FillQueryGroups(groups, queriedCount, windowStart, particles, deltaTime, localToWorld, cached,
                            std::max(voxelSize, 4 * voxelSize), radiusScale * 0.5f);
        // Indices in the groups count from the window's start, which the queries take as 0.
        if (raycast != nullptr)
            raycast->CastParticleGroups(groups, int32_t(queriedCount), hits, int32_t(collidesWith.m_Bits),
                                        quality == 0 && collidesWithDynamic, maxCollisionShapes, 0, interiorCollisions);
        else
            physics2D->CastParticleGroups(groups, int32_t(queriedCount), hits, int32_t(collidesWith.m_Bits));
        for (size_t k = firstHit; k < hits.size(); ++k)
        {
            hits[k].particleIndex += int32_t(windowStart);
            if (cached)
                cache.Insert(ParticleCollisionCache::Key(hits[k].start, hits[k].direction, voxelSize),
                             {hits[k].normal, hits[k].position, hits[k].colliderInstanceID, hits[k].bodyInstanceID},
                             m_CacheStamp);
        }
    }

    if (cached)
    {
        const auto lookUp = [&](size_t from, size_t to)
        {
            for (size_t i = from; i < to; ++i)
            {
                Vector3f segmentStart, segmentEnd;
                cw::StepSegment(particles, i, deltaTime, localToWorld, segmentStart, segmentEnd);
                const Vector3f direction = segmentEnd - segmentStart;
                CachedParticleContact contact;
                if (cache.Lookup(ParticleCollisionCache::Key(segmentStart, direction, voxelSize), m_CacheStamp,
                                 contact))
                    hits.push_back({int32_t(i), segmentStart, direction, contact.normal, contact.point,
                                    contact.colliderInstanceID, contact.bodyInstanceID});
            }
        };
        lookUp(first, windowStart);
        lookUp(std::max(windowEnd, windowStart), count);
    }

    // The cache keeps world space, so a moving system reads its contacts where the colliders are.
    if (localToWorld != nullptr && hits.size() > firstHit)
        cw::HitsToLocal(hits, firstHit, *localToWorld);
}
