#pragma once
#include "Runtime/Core/Modules/IPhysics2D.h"

// The 2D physics module as other modules reach it: the fixed step of the process's world and the
// queries over the 2D colliders. No rigid body class is registered yet, so no transform is written
// back, no body interpolates and no object is a Rigidbody2D to set. Main thread.
class Physics2DManager final : public IPhysics2D
{
public:
    // Steps the world by the time manager's fixed time step with the settings' iteration counts.
    void SimulateFixedStep() override;
    bool RaycastFirstCollider(const Ray& ray, int32_t layerMask, RaycastHit2D& hit, float maxDistance) override;
    GameObject* GetHitGameObject(const RaycastHit2D& hit) override;

    int32_t Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                    float minDepth, float maxDepth, RaycastHit2D* results, int32_t capacity) override;
    int32_t GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int32_t layerMask,
                                  dynamic_array<RaycastHit2D>& hits) override;
    Object* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth) override;
    void OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                         dynamic_array<Object*>& colliders) override;

    // No object is a Rigidbody2D until the body class is registered, so there is none to set.
    void SetBodyType(Object&, int32_t) override {}
    void SetIsTrigger(Object& collider2D, bool isTrigger) override;
    void SetOffset(Object& collider2D, const Vector2f& offset) override;
    void SetSize(Object& boxCollider2D, const Vector2f& size) override;
};
