#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"

class GameObject;

// Stand-ins for the physics modules: spheres and, for 2D, circles in the xy plane, each on one layer and
// owned by a game object, cast by brute force. They count their queries and keep the last mask.
class FakeRaycast : public IRaycast
{
public:
    struct Sphere
    {
        Vector3f center;
        float radius;
        int32_t layer;
        GameObject* owner;
    };

    bool Raycast(const Ray& ray, int32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                 float maxDistance) override
    {
        ++queries;
        lastMask = layerMask;
        lastTriggerInteraction = queryTriggerInteraction;
        lastRay = ray;
        const Sphere* nearest = nullptr;
        float nearestDistance = maxDistance;
        for (const Sphere& sphere : spheres)
        {
            if ((layerMask & (1 << sphere.layer)) == 0)
                continue;
            const Vector3f toCenter = sphere.center - ray.origin;
            const float along = Dot(toCenter, ray.direction);
            const float squaredMiss = SqrMagnitude(toCenter) - along * along;
            const float squaredRadius = sphere.radius * sphere.radius;
            if (squaredMiss > squaredRadius)
                continue;
            const float distance = along - std::sqrt(squaredRadius - squaredMiss);
            if (distance >= 0.0f && distance <= nearestDistance)
            {
                nearest = &sphere;
                nearestDistance = distance;
            }
        }
        if (nearest == nullptr)
            return false;
        hit.distance = nearestDistance;
        hit.point = ray.origin + ray.direction * nearestDistance;
        hit.collider = reinterpret_cast<Collider*>(const_cast<Sphere*>(nearest));
        return true;
    }

    GameObject* HitToGameObject(const RaycastHit& hit) override
    {
        return hit.collider != nullptr ? reinterpret_cast<const Sphere*>(hit.collider)->owner : nullptr;
    }

    std::vector<Sphere> spheres;
    int queries = 0;
    int32_t lastMask = 0;
    int32_t lastTriggerInteraction = -1;
    Ray lastRay{};
};

class FakePhysics2D : public IPhysics2D
{
public:
    struct Circle
    {
        Vector2f center;
        float radius;
        int32_t layer;
        GameObject* owner;
    };

    // A ray looking along z picks the first circle under its origin.
    bool Raycast(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float) override
    {
        ++queries;
        lastMask = layerMask;
        for (const Circle& circle : circles)
        {
            const float dx = ray.origin.x - circle.center.x, dy = ray.origin.y - circle.center.y;
            if ((layerMask & (1 << circle.layer)) != 0 && dx * dx + dy * dy <= circle.radius * circle.radius)
            {
                hit.point = Vector2f(ray.origin.x, ray.origin.y);
                hit.collider = reinterpret_cast<Collider2D*>(const_cast<Circle*>(&circle));
                return true;
            }
        }
        return false;
    }

    GameObject* HitToGameObject(const RaycastHit2D& hit) override
    {
        return hit.collider != nullptr ? reinterpret_cast<const Circle*>(hit.collider)->owner : nullptr;
    }

    std::vector<Circle> circles;
    int queries = 0;
    int32_t lastMask = 0;
};
