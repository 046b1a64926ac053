#pragma once
#include "Platform/PhysX/Math.h"

namespace physx
{
class RigidActor;
class Shape;

// A position in double precision: controllers move through large worlds and the library keeps their
// positions so; the engine converts each coordinate to float where it keeps one.
struct ExtendedVec3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

// A capsule that the controller library moves through the scene for the component in userData. Its
// actor carries the capsule's shape. The engine builds no controller kind, so only tests make these.
struct Controller
{
    RigidActor* actor = nullptr;
    void* userData = nullptr;
};

// What a controller's move touched: the hit's world position and normal, and the move's direction and
// length.
struct ControllerHit
{
    Controller* controller = nullptr;
    ExtendedVec3 worldPos;
    Vec3 worldNormal;
    Vec3 dir;
    float length = 0.0f;
};

struct ControllerShapeHit : ControllerHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
};

struct ControllersHit : ControllerHit
{
    Controller* other = nullptr;
};

struct ControllerObstacleHit : ControllerHit
{
    const void* userData = nullptr;
};

// Asked, during a move, whether two controllers collide.
class ControllerFilterCallback
{
public:
    virtual ~ControllerFilterCallback() = default;
    virtual bool filter(const Controller& a, const Controller& b) = 0;
};

// Told, during a move, what the moving controller touched.
class UserControllerHitReport
{
public:
    virtual void onShapeHit(const ControllerShapeHit& hit) = 0;
    virtual void onControllerHit(const ControllersHit& hit) = 0;
    virtual void onObstacleHit(const ControllerObstacleHit& hit) = 0;

protected:
    virtual ~UserControllerHitReport() = default;
};
} // namespace physx
