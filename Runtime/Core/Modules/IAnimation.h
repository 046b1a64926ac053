#pragma once

// What the core and other modules call of the animation module (KinetraAnimation); the module adds
// its operations here. Reached through AnimationInterfaceInstance(), null when the module is absent.
class IAnimation
{
public:
    virtual ~IAnimation() = default;
};
