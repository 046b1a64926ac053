#pragma once

// What the core and other modules call of the audio module (AudioModule); the module adds its
// operations here. Reached through AudioInterfaceInstance(), null when the module is absent.
class IAudio
{
public:
    virtual ~IAudio() = default;
};
