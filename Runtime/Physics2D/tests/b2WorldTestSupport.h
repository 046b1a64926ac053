#pragma once
#include <memory>

#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

namespace physics2dtests
{
inline std::unique_ptr<b2PhysicsWorld> MakeWorld(b2Vector2 gravity = {0.0f, -10.0f})
{
    return std::make_unique<b2PhysicsWorld>(gravity);
}

inline b2RigidBody* MakeBody(b2PhysicsWorld& world, b2BodyKind kind, b2Vector2 position, float angle = 0.0f)
{
    b2RigidBodyDef def;
    def.kind = kind;
    def.position = position;
    def.angle = angle;
    return world.CreateBody(def);
}

inline b2ShapeInstance* Attach(b2RigidBody* body, const b2Shape& shape, float density = 1.0f, bool sensor = false)
{
    b2ShapeInstanceDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = 0.6f;
    def.sensor = sensor;
    return body->AttachShapeInstance(def, true);
}

// A body with one shape.
inline b2RigidBody* MakeBodyWith(b2PhysicsWorld& world, b2BodyKind kind, b2Vector2 position, const b2Shape& shape,
                                 float density = 1.0f)
{
    b2RigidBody* body = MakeBody(world, kind, position);
    Attach(body, shape, density);
    return body;
}

// Mass settings as a rigid-body component keeps them.
class FakeMassOwner : public b2BodyMassOwner
{
public:
    bool UsesAutoMass() const override { return useAutoMass; }
    float GetMass() const override { return mass; }
    void StoreAutoMass(float value) override { mass = value; }
    bool GetExplicitInertia(float* inertia) const override
    {
        *inertia = explicitInertia;
        return hasExplicitInertia;
    }
    bool GetExplicitCentreOfMass(b2Vector2* centre) const override
    {
        if (hasExplicitCentre)
            *centre = explicitCentre;
        return hasExplicitCentre;
    }
    void RebuildPositionConstraints() override { rebuilds++; }

    bool useAutoMass = false;
    float mass = 1.0f;
    bool hasExplicitInertia = false;
    float explicitInertia = 0.0f;
    bool hasExplicitCentre = false;
    b2Vector2 explicitCentre;
    int rebuilds = 0;
};
} // namespace physics2dtests
