#pragma once

// Scene raycasts of the physics module (PhysXRaycast), set by the PhysicsManager class initialiser;
// the module adds its operations here. Reached through RaycastInterfaceInstance(), null when absent.
class IRaycast
{
public:
    virtual ~IRaycast() = default;
};
