#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/Ray.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Collider2D;
class GameObject;

// One hit of a 2D query, in the layout the managed RaycastHit2D shares; the collider is the native one.
struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Collider2D* collider;
};

// The 2D physics module's queries, for code below it. Main thread.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    // The 3D ray against the 2D colliders: true when exactly one hit was reported, which is then written.
    virtual bool Raycast(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance) = 0;
    // The game object of the hit collider's attached body, else of the collider; null without a collider.
    virtual GameObject* HitToGameObject(const RaycastHit2D& hit) = 0;
};

// Filled by the 2D physics module's registration unit, which is not built yet; until then there is no
// 2D physics to ask.
inline void SetPhysics2DInterface(IPhysics2D* physics)
{
    ModuleServiceSlot<IPhysics2D>::Set(physics);
}
inline IPhysics2D* Physics2DInterfaceInstance()
{
    return ModuleServiceSlot<IPhysics2D>::Get();
}
