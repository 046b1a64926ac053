#pragma once

// What the core and other modules call of the physics module (PhysicsModule); the module adds its
// operations here. Reached through PhysicsInterfaceInstance(), null when the module is absent.
class IPhysics
{
public:
    virtual ~IPhysics() = default;
};
