#pragma once

// What the core and other modules call of the 2D physics module (Physics2DManager); the module adds
// its operations here. Reached through Physics2DInterfaceInstance(), null when the module is absent.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
};
