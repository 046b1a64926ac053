#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DQueries.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2Shape.h"

namespace physics2dparticlesdetail
{
// A particle moving less than this squared is cast without a direction.
constexpr float kLeastSquaredMove = 0.00001f;
// How far off the surface a resolved particle is put, so the next step starts outside it.
constexpr float kResolveOffset = 0.000001f;

int32_t BodyInstanceID(Collider2D& collider)
{
    const Rigidbody2D* rigidbody = collider.GetAttachedRigidbody(false);
    return rigidbody != nullptr ? rigidbody->GetInstanceID() : collider.GetInstanceID();
}

bool ColliderHoldsOrCrosses(const Collider2D& collider, b2Vector2 from, b2Vector2 to)
{
    for (const b2ShapeInstance* instance : collider.GetShapeInstances())
    {
        const b2Transform2& transform = instance->body->transform;
        if (instance->shape->ContainsPoint(transform, from))
            return true;
        b2RayQuery ray;
        ray.start = from;
        ray.end = to;
        b2RayHit hit;
        if (instance->shape->CastRay(&hit, ray, transform, 0))
            return true;
    }
    return false;
}
} // namespace physics2dparticlesdetail

namespace p2p = physics2dparticlesdetail;

void Physics2DManager::CastParticleGroups(const ParticleCollisionQueryGroup* groups, int32_t particleCount,
                                          dynamic_array<ParticleCollisionHit>& hits, int32_t layerMask)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const int32_t groupCount = (particleCount + 3) / 4;
    for (int32_t g = 0; g < groupCount; g++)
    {
        const ParticleCollisionQueryGroup& group = groups[g];
        for (int lane = 0; lane < 4; lane++)
        {
            if (group.index[lane] >= particleCount)
                continue;
            const Vector2f previous(group.startX[lane], group.startY[lane]);
            const Vector2f move(group.endX[lane] - previous.x, group.endY[lane] - previous.y);
            const float squared = SqrMagnitude(move);
            const float length = squared > 0.0f ? std::sqrt(squared) : 0.0f;
            const Vector2f direction = squared > p2p::kLeastSquaredMove ? move / length : Vector2f(0.0f, 0.0f);
            RaycastHit2D hit;
            if (CircleCast2D(previous, direction, layerMask, nullptr, 0, &hit, 1, group.radius[lane], length, -infinity,
                             infinity) == 0)
                continue;
            auto& collider = *static_cast<Collider2D*>(hit.collider);
            const Vector2f resolved = hit.centroid + hit.normal * p2p::kResolveOffset;
            ParticleCollisionHit record;
            record.particleIndex = group.index[lane];
            record.start = Vector3f(previous.x, previous.y, group.startZ[lane]);
            record.direction = Vector3f(direction.x, direction.y, 0.0f);
            record.normal = Vector3f(hit.normal.x, hit.normal.y, 0.0f);
            record.position = Vector3f(resolved.x, resolved.y, group.startZ[lane]);
            record.colliderInstanceID = collider.GetInstanceID();
            record.bodyInstanceID = p2p::BodyInstanceID(collider);
            hits.push_back(record);
        }
    }
}

int32_t Physics2DManager::ResolveColliderIds(const int32_t* instanceIDs, Object** colliders, int32_t count)
{
    int32_t written = 0;
    for (int32_t i = 0; i < count; i++)
    {
        // Only what is loaded: a trigger list never loads objects.
        Object* object = FindLiveObject(instanceIDs[i]);
        if (object == nullptr || !object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
            continue;
        GameObject* gameObject = static_cast<Tessaly::Component*>(object)->GetGameObjectPtr();
        Tessaly::Component* collider =
            gameObject != nullptr ? gameObject->GetComponentOfType(*Collider2D::GetStaticTypeRecord()) : nullptr;
        if (collider != nullptr)
            colliders[written++] = collider;
    }
    return written;
}

void Physics2DManager::TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t groupCount,
                                                     Object* const* colliders, int32_t colliderCount)
{
    for (int32_t g = 0; g < groupCount; g++)
    {
        ParticleTriggerQueryGroup& group = groups[g];
        for (int lane = 0; lane < 4; lane++)
        {
            const b2Vector2 from(group.previousX[lane], group.previousY[lane]);
            const b2Vector2 to(group.currentX[lane], group.currentY[lane]);
            for (int32_t c = 0; c < colliderCount; c++)
            {
                if (p2p::ColliderHoldsOrCrosses(*static_cast<const Collider2D*>(colliders[c]), from, to))
                    group.result[lane] = 1;
            }
        }
    }
}
