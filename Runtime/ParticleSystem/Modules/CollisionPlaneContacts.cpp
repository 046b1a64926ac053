#include "Runtime/ParticleSystem/Modules/CollisionPlaneContacts.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace collisionplanes
{
namespace
{
constexpr float kKilledAge = 100.00001f;
constexpr float kParallelStep = 1.1920929e-7f;

Vector3f At(const ParticleVectorStreams& streams, size_t i)
{
    return Vector3f(streams.x[i], streams.y[i], streams.z[i]);
}

void Store(ParticleVectorStreams& streams, size_t i, const Vector3f& v)
{
    streams.x[i] = v.x;
    streams.y[i] = v.y;
    streams.z[i] = v.z;
}

Vector3f Rotate(const Matrix4x4f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}
constexpr float kPlaneEpsilon = 0.00001f;

// Near-zero components count as zero; the distance is scaled with the normal, and a vanished normal
// becomes the ground plane through the origin.
void NormalizePlane(CollisionPlane& plane)
{
    Vector3f n = plane.normal;
    for (int a = 0; a < 3; ++a)
        if (std::fabs(n[a]) <= kPlaneEpsilon)
            n[a] = 0;
    const float length = Magnitude(n);
    if (length == 0)
    {
        plane.normal = Vector3f(0, 1, 0);
        plane.distance = 0;
        return;
    }
    plane.normal = n / length;
    plane.distance /= length;
}
} // namespace
} // namespace collisionplanes

using namespace collisionplanes;

void BuildCollisionPlanes(const CollisionModule& module, dynamic_array<CollisionPlane>& planes)
{
    planes.clear();
    if (module.type != kParticleCollisionPlanes)
        return;
    for (const PPtr<Transform>& reference : module.planes)
    {
        const Transform* transform = reference;
        if (transform == nullptr)
            continue;
        CollisionPlane plane;
        plane.normal = transform->TransformDirection(Vector3f(0, 1, 0));
        plane.distance = -Dot(plane.normal, transform->GetPosition());
        plane.transformInstanceID = transform->GetInstanceID();
        NormalizePlane(plane);
        planes.push_back(plane);
    }
}

void TransformCollisionPlanes(dynamic_array<CollisionPlane>& planes, const Matrix4x4f& worldToLocal)
{
    for (CollisionPlane& plane : planes)
    {
        Vector3f normal = Rotate(worldToLocal, plane.normal);
        const Vector3f point = Rotate(worldToLocal, plane.normal * -plane.distance) + worldToLocal.GetPosition();
        const float length = Magnitude(normal);
        normal = length > kPlaneEpsilon ? normal / length : Vector3f(0, 0, 1);
        plane.normal = normal;
        plane.distance = -Dot(point, normal);
        NormalizePlane(plane);
    }
}

float ParticleCollisionRadius(const ParticleBuffer& b, size_t i, float radiusFactor)
{
    return (b.has3DSize ? std::max({b.size.x[i], b.size.y[i], b.size.z[i]}) : b.size.x[i]) * radiusFactor;
}

void FindPlaneContacts(const CollisionPlane* planes, size_t planeCount, const ParticleBuffer& particles, size_t first,
                       float radiusFactor, dynamic_array<ParticleCollisionHit>& hits)
{
    const size_t count = particles.GetParticleCount();
    for (size_t i = first; i < count; ++i)
    {
        const float radius = ParticleCollisionRadius(particles, i, radiusFactor);
        const Vector3f p = At(particles.position, i);
        const Vector3f v = At(particles.velocity, i) + At(particles.animatedVelocity, i);
        for (size_t k = 0; k < planeCount; ++k)
        {
            const CollisionPlane& plane = planes[k];
            const float dist = Dot(plane.normal, p) + plane.distance;
            if (dist > radius)
                continue;
            const float vn = Dot(plane.normal, v);
            if (vn == 0)
                continue;
            const float t = -(dist - radius) / vn;
            hits.push_back(
                {int32_t(i), p, v, plane.normal, p + v * t, plane.transformInstanceID, plane.transformInstanceID});
            break;
        }
    }
}

void RespondToCollisions(CollisionModule& module, ParticleBuffer& particles, const ParticleCollisionHit* hits,
                         size_t hitCount, bool reintersect, float deltaTime, const Matrix4x4f* localToWorld,
                         dynamic_array<int32_t>* responded)
{
    // Per hit: the share of the normal speed lost, the lifetime lost and the share of speed kept, drawn in
    // groups of four from the module's frame generator.
    dynamic_array<float> factors(kMemTempAlloc);
    const size_t rounded = (hitCount + 3) & ~size_t(3);
    factors.resize(3 * rounded);
    float* lostBounce = factors.data();
    float* lifetimeLoss = lostBounce + rounded;
    float* kept = lifetimeLoss + rounded;
    const MinMaxCurve* curves[3] = {&module.m_Bounce, &module.m_EnergyLossOnCollision, &module.m_Dampen};
    // A bound write stores values unchecked, and curve keys are never checked: each value is held to the
    // range its scalar loads with, so a dampen past 1 cannot turn a bounce around.
    const float highest[3] = {2, 1, 1};
    float* outputs[3] = {lostBounce, lifetimeLoss, kept};
    for (size_t group = 0; group < rounded; group += 4)
    {
        for (int c = 0; c < 3; ++c)
        {
            uint32_t random[4];
            module.random.Get(random);
            for (int lane = 0; lane < 4; ++lane)
            {
                const float drawn = curves[c]->Evaluate(0, ParticleRandomToFloat(random[lane]));
                const float value = drawn > 0 ? std::min(drawn, highest[c]) : 0;
                outputs[c][group + lane] = c == 1 ? value : 1 - value;
            }
        }
    }
    const float minKill = module.minKillSpeed * module.minKillSpeed;
    const float maxKill = module.maxKillSpeed * module.maxKillSpeed;
    for (size_t k = hitCount; k-- > 0;)
    {
        const ParticleCollisionHit& hit = hits[k];
        const size_t i = size_t(hit.particleIndex);
        const Vector3f p = At(particles.position, i);
        const Vector3f a = At(particles.animatedVelocity, i);
        const Vector3f v = At(particles.velocity, i) + a;
        const Vector3f n = hit.normal;
        Vector3f h = hit.position;
        if (reintersect)
        {
            const Vector3f step = v * deltaTime;
            const float s = Dot(n, step);
            if (s >= 0 || std::fabs(s) < kParallelStep)
                continue;
            const Vector3f start = p - step;
            const float t = -(Dot(n, start) - Dot(n, h)) / s;
            if (!(t >= 0 && t <= 1))
                continue;
            h = start + step * t;
        }
        float& age = particles.agePercent[i];
        age += lifetimeLoss[k] * 100;
        const float speed = Dot(v, v);
        if (age > 100 || !(speed >= minKill) || !(speed <= maxKill))
            age = kKilledAge;

        const float b = lostBounce[k], g = kept[k];
        Vector3f m = (p - h) - n * (2 * Dot(p - h, n));
        m = m * g;
        Store(particles.position, i, h + m - n * (b * Dot(n, m)));
        Vector3f w = v - n * (2 * Dot(v, n));
        w = w * g;
        Store(particles.velocity, i, w - n * (b * Dot(n, w)) - a);
        if (responded != nullptr)
            responded->push_back(hit.particleIndex);

        if (particles.recordsCollisionEvents && hit.colliderInstanceID != 0)
        {
            if (localToWorld != nullptr)
                particles.collisionEvents.push_back(ParticleCollisionEvent(
                    Rotate(*localToWorld, h) + localToWorld->GetPosition(), Rotate(*localToWorld, n),
                    Rotate(*localToWorld, v), hit.colliderInstanceID, hit.bodyInstanceID));
            else
                particles.collisionEvents.push_back(
                    ParticleCollisionEvent(h, n, v, hit.colliderInstanceID, hit.bodyInstanceID));
        }
    }
}
