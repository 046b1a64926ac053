#pragma once

// What the core and other modules call of the global-illumination runtime (EnlightenRuntimeManager);
// the module adds its operations here. Reached through GlobalIlluminationInterfaceInstance().
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;
};
