#include "Runtime/Bindings/tests/support/FakePhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"

namespace fakephysicsdetail
{
bool OnLayers(Object* collider, int32_t layerMask)
{
    const GameObject* owner = static_cast<Tessaly::Component*>(collider)->GetGameObjectPtr();
    return owner != nullptr && (static_cast<uint32_t>(layerMask) & (1u << owner->GetLayer())) != 0;
}

GameObject* OwnerOf(Object* collider)
{
    return collider != nullptr ? static_cast<Tessaly::Component*>(collider)->GetGameObjectPtr() : nullptr;
}

template <class... Values> std::string Note(const char* call, Object& object, const Values&... values)
{
    std::ostringstream text;
    text << call << " " << object.GetName();
    ((text << " " << values), ...);
    return text.str();
}

// The ray's distance to the sphere's surface, or a negative number for a miss.
float SphereDistance(const Ray& ray, const FakeRaycast::Sphere& sphere)
{
    const Vector3f toCenter = sphere.center - ray.origin;
    const float along = Dot(toCenter, ray.direction);
    const float squaredMiss = SqrMagnitude(toCenter) - along * along;
    const float squaredRadius = sphere.radius * sphere.radius;
    if (squaredMiss > squaredRadius)
        return -1.0f;
    return along - std::sqrt(squaredRadius - squaredMiss);
}

// Slabs: the entry distance into the box, or a negative number for a miss.
float BoxDistance(const Ray& ray, const FakeRaycast::Box& box, Vector3f& normal)
{
    float entry = 0.0f;
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; axis++)
    {
        const float origin = ray.origin[axis], direction = ray.direction[axis];
        const float low = box.center[axis] - box.halfSize[axis], high = box.center[axis] + box.halfSize[axis];
        if (direction == 0.0f)
        {
            if (origin < low || origin > high)
                return -1.0f;
            continue;
        }
        float near = (low - origin) / direction, far = (high - origin) / direction;
        const float side = near > far ? 1.0f : -1.0f;
        if (near > far)
            std::swap(near, far);
        if (near > entry)
        {
            entry = near;
            normal = Vector3f(0.0f, 0.0f, 0.0f);
            normal[axis] = side;
        }
        exit = std::min(exit, far);
        if (entry > exit)
            return -1.0f;
    }
    return entry;
}

RaycastHit Hit(const Ray& ray, float distance, const Vector3f& normal, Object* collider)
{
    RaycastHit hit{};
    hit.point = ray.origin + ray.direction * distance;
    hit.normal = normal;
    hit.faceIndex = -1;
    hit.distance = distance;
    hit.collider = collider;
    return hit;
}

bool InDepth(float depth, float minDepth, float maxDepth)
{
    if (minDepth > maxDepth)
        std::swap(minDepth, maxDepth);
    return depth >= minDepth && depth <= maxDepth;
}
} // namespace fakephysicsdetail

using namespace fakephysicsdetail;

void FakeRaycast::Query(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction,
                        dynamic_array<RaycastHit>& hits)
{
    ++queries;
    lastMask = layerMask;
    lastTriggerInteraction = queryTriggerInteraction;
    lastMaxDistance = maxDistance;
    lastRay = ray;
    for (const Sphere& sphere : spheres)
    {
        const float distance = SphereDistance(ray, sphere);
        if (OnLayers(sphere.collider, layerMask) && distance >= 0.0f && distance <= maxDistance)
        {
            const Vector3f point = ray.origin + ray.direction * distance;
            hits.push_back(Hit(ray, distance, (point - sphere.center) / sphere.radius, sphere.collider));
        }
    }
    for (const Box& box : boxes)
    {
        Vector3f normal(0.0f, 0.0f, 0.0f);
        const float distance = BoxDistance(ray, box, normal);
        if (OnLayers(box.collider, layerMask) && distance >= 0.0f && distance <= maxDistance)
            hits.push_back(Hit(ray, distance, normal, box.collider));
    }
}

bool FakeRaycast::Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                          float maxDistance)
{
    dynamic_array<RaycastHit> hits(kMemTempAlloc);
    Query(ray, maxDistance, layerMask, queryTriggerInteraction, hits);
    if (hits.empty())
        return false;
    hit = *std::min_element(hits.begin(), hits.end(),
                            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return true;
}

GameObject* FakeRaycast::GetHitGameObject(const RaycastHit& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    Object* body = static_cast<StandInCollider*>(hit.collider)->attachedRigidbody;
    return OwnerOf(body != nullptr ? body : hit.collider);
}

void FakeRaycast::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction,
                             dynamic_array<RaycastHit>& hits)
{
    Query(ray, maxDistance, layerMask, queryTriggerInteraction, hits);
}

bool FakeRaycast::RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction)
{
    dynamic_array<RaycastHit> hits(kMemTempAlloc);
    Query(ray, maxDistance, layerMask, queryTriggerInteraction, hits);
    return !hits.empty();
}

void FakeRaycast::SetUseGravity(Object& rigidbody, bool useGravity)
{
    calls.push_back(Note("SetUseGravity", rigidbody, useGravity));
}

void FakeRaycast::SetIsKinematic(Object& rigidbody, bool isKinematic)
{
    calls.push_back(Note("SetIsKinematic", rigidbody, isKinematic));
}

void FakeRaycast::SetPosition(Object& rigidbody, const Vector3f& position)
{
    calls.push_back(Note("SetPosition", rigidbody, position.x, position.y, position.z));
}

void FakeRaycast::MovePosition(Object& rigidbody, const Vector3f& position)
{
    calls.push_back(Note("MovePosition", rigidbody, position.x, position.y, position.z));
}

void FakeRaycast::MoveRotation(Object& rigidbody, const Quaternionf& rotation)
{
    calls.push_back(Note("MoveRotation", rigidbody, rotation.x, rotation.y, rotation.z, rotation.w));
}

bool FakeRaycast::GetEnabled(Object& collider)
{
    return static_cast<StandInCollider&>(collider).enabled;
}

void FakeRaycast::SetEnabled(Object& collider, bool enabled)
{
    static_cast<StandInCollider&>(collider).enabled = enabled;
}

Object* FakeRaycast::GetRigidbody(Object& collider)
{
    return static_cast<StandInCollider&>(collider).attachedRigidbody;
}

void FakeRaycast::SetIsTrigger(Object& collider, bool isTrigger)
{
    calls.push_back(Note("SetIsTrigger", collider, isTrigger));
}

Vector3f FakeRaycast::GetCenter(Object& boxCollider)
{
    return static_cast<StandInBoxCollider&>(boxCollider).center;
}

void FakeRaycast::SetCenter(Object& boxCollider, const Vector3f& center)
{
    static_cast<StandInBoxCollider&>(boxCollider).center = center;
}

void FakeRaycast::SetSize(Object& boxCollider, const Vector3f& size)
{
    calls.push_back(Note("SetSize", boxCollider, size.x, size.y, size.z));
}

bool FakePhysics2D::RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float)
{
    ++queries;
    lastMask = layerMask;
    for (const Circle& circle : circles)
    {
        const float dx = ray.origin.x - circle.center.x, dy = ray.origin.y - circle.center.y;
        if (OnLayers(circle.collider, layerMask) && dx * dx + dy * dy <= circle.radius * circle.radius)
        {
            hit.point = Vector2f(ray.origin.x, ray.origin.y);
            hit.collider = circle.collider;
            return true;
        }
    }
    return false;
}

GameObject* FakePhysics2D::GetHitGameObject(const RaycastHit2D& hit)
{
    return OwnerOf(hit.collider);
}

int32_t FakePhysics2D::Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                               float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity)
{
    ++queries;
    lastMask = layerMask;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const Vector2f unit = length > 0.0f ? Vector2f(direction.x / length, direction.y / length) : direction;
    const float cast = std::isinf(distance) ? 100000.0f : distance;
    std::vector<RaycastHit2D> hits;
    for (const Circle& circle : circles)
    {
        if (!OnLayers(circle.collider, layerMask) || !InDepth(circle.depth, minDepth, maxDepth))
            continue;
        const float cx = circle.center.x - origin.x, cy = circle.center.y - origin.y;
        const float along = cx * unit.x + cy * unit.y;
        const float squaredMiss = cx * cx + cy * cy - along * along;
        if (squaredMiss > circle.radius * circle.radius)
            continue;
        const float at = std::max(0.0f, along - std::sqrt(circle.radius * circle.radius - squaredMiss));
        if (at > cast)
            continue;
        RaycastHit2D hit{};
        hit.point = hit.centroid = Vector2f(origin.x + unit.x * at, origin.y + unit.y * at);
        hit.normal = Vector2f(-unit.x, -unit.y);
        hit.distance = at;
        hit.fraction = at / cast;
        hit.collider = circle.collider;
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    const int32_t count = std::min(capacity, static_cast<int32_t>(hits.size()));
    std::copy_n(hits.begin(), count, results);
    return count;
}

int32_t FakePhysics2D::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance,
                                             int32_t layerMask, dynamic_array<RaycastHit2D>& hits)
{
    ++queries;
    lastMask = layerMask;
    int32_t count = 0;
    for (const Circle& circle : circles)
    {
        if (!OnLayers(circle.collider, layerMask) || direction.z == 0.0f)
            continue;
        const float at = (circle.depth - origin.z) / direction.z;
        const Vector3f point = origin + direction * at;
        const float dx = point.x - circle.center.x, dy = point.y - circle.center.y;
        if (at < 0.0f || at > distance || dx * dx + dy * dy > circle.radius * circle.radius)
            continue;
        RaycastHit2D hit{};
        hit.point = hit.centroid = Vector2f(point.x, point.y);
        hit.distance = at;
        hit.collider = circle.collider;
        hits.push_back(hit);
        ++count;
    }
    return count;
}

Object* FakePhysics2D::OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    dynamic_array<Object*> colliders(kMemTempAlloc);
    OverlapPointAll(point, layerMask, minDepth, maxDepth, colliders);
    return colliders.empty() ? nullptr : colliders[0];
}

void FakePhysics2D::OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                                    dynamic_array<Object*>& colliders)
{
    ++queries;
    lastMask = layerMask;
    for (const Circle& circle : circles)
    {
        const float dx = point.x - circle.center.x, dy = point.y - circle.center.y;
        if (OnLayers(circle.collider, layerMask) && InDepth(circle.depth, minDepth, maxDepth) &&
            dx * dx + dy * dy <= circle.radius * circle.radius)
            colliders.push_back(circle.collider);
    }
}

void FakePhysics2D::SetBodyType(Object& rigidbody2D, int32_t bodyType)
{
    calls.push_back(Note("SetBodyType", rigidbody2D, bodyType));
}

void FakePhysics2D::SetIsTrigger(Object& collider2D, bool isTrigger)
{
    calls.push_back(Note("SetIsTrigger", collider2D, isTrigger));
}

void FakePhysics2D::SetOffset(Object& collider2D, const Vector2f& offset)
{
    calls.push_back(Note("SetOffset", collider2D, offset.x, offset.y));
}

void FakePhysics2D::SetSize(Object& boxCollider2D, const Vector2f& size)
{
    calls.push_back(Note("SetSize", boxCollider2D, size.x, size.y));
}
