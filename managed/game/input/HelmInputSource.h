#pragma once

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
class HelmDevice;

// One raw input a profile mapping reads: a key, a key set, a mouse axis or button. Holds only the settings
// its constructor gives it, so profiles share source objects. Main thread.
class HelmInputSource : public pravix::Object
{
    PRAVIX_OBJECT(HelmInputSource, pravix::Object)
public:
    HelmInputSource() = default;

    // The device being updated; only joystick sources need it.
    virtual float GetValue(HelmDevice* device) = 0;
    virtual bool GetState(HelmDevice* device) = 0;

    // The library's not-zero test: exactly ±1e-7 counts as zero.
    static bool IsNotZero(float value) { return value > 1e-7f || value < -1e-7f; }
};
} // namespace Game
