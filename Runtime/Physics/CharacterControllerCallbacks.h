#pragma once
#include "Platform/PhysX/Controller.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

namespace Tessaly
{
class Component;
}

// What one move of a controller touched: the collider hit, or the other controller's component.
struct ControllerHitRecord
{
    void* other = nullptr;
    Vector3f point;
    Vector3f normal;
    Vector3f direction;
    float length = 0.0f;
};

// Whether two controllers collide: the layer table first, then the ignore pairs of their shapes. Both
// controllers' userData are their components.
class ControllerFilterCallback : public physx::ControllerFilterCallback
{
public:
    bool filter(const physx::Controller& a, const physx::Controller& b) override;
};

// Collects the hits of a move for the component that moved, when its game object handles
// "OnControllerColliderHit"; that component empties the records after it has sent them.
class ControllerHitReport : public physx::UserControllerHitReport
{
public:
    void onShapeHit(const physx::ControllerShapeHit& hit) override;
    void onControllerHit(const physx::ControllersHit& hit) override;
    void onObstacleHit(const physx::ControllerObstacleHit& hit) override;
    ~ControllerHitReport() override = default;

    dynamic_array<ControllerHitRecord>& GetRecords() { return m_Records; }

private:
    void Record(const physx::ControllerHit& hit, void* other);

    dynamic_array<ControllerHitRecord> m_Records{kMemPhysics};
};

// The process's two callback objects, handed to every controller move; main thread only.
ControllerFilterCallback& GetControllerFilterCallback();
ControllerHitReport& GetControllerHitReport();
