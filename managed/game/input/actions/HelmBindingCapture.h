#pragma once
#include <cstdint>

#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/actions/HelmBinding.h"
#include "managed/game/input/actions/HelmCaptureOptions.h"

namespace Game
{
// Turns the next input pressed and released into a binding: what is held when capturing starts is ignored
// until everything it scans is released (phase 0 to 1), the first input pressed then is remembered (phase 2)
// and becomes the binding at the first poll where it is no longer held.
class HelmBindingCapture
{
public:
    virtual ~HelmBindingCapture() = default;
    virtual void Reset();
    // A new unbound binding, or null.
    HelmBinding* Poll(HelmCaptureOptions* options, HelmDevice* device);

    // The four shared captures in their polling order: device controls, unmapped inputs, keys, the mouse.
    static HelmBindingCapture* const* All();
    static constexpr int32_t kCount = 4;

protected:
    // The option is on and the device is of the capture's sort.
    virtual bool Applies(HelmCaptureOptions* options, HelmDevice* device) = 0;
    virtual bool HasFound() const = 0;
    virtual bool FoundIsHeld(HelmDevice* device) = 0;
    // Remembers what is held now and answers whether anything was.
    virtual bool ScanHeld(HelmCaptureOptions* options, HelmDevice* device, bool remember) = 0;
    virtual HelmBinding* TakeFound() = 0;

    int32_t m_Phase = 0;
};
} // namespace Game
