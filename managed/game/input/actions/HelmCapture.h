#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/game/input/actions/HelmBinding.h"

namespace Game
{
enum class HelmCaptureRejection : int32_t
{
    AlreadyBoundHere = 1,
    BoundElsewhereInSet = 2,
};

// What a capture accepts and how the capturing action applies a found binding.
class HelmCaptureOptions : public pravix::Object
{
    PRAVIX_OBJECT(HelmCaptureOptions, pravix::Object)
public:
    using Filter = pravix::Delegate<bool(HelmAction*, HelmBinding*)>;
    using Added = pravix::Delegate<void(HelmAction*, HelmBinding*)>;
    using Rejected = pravix::Delegate<void(HelmAction*, HelmBinding*, HelmCaptureRejection)>;

    HelmCaptureOptions() = default;

    bool KnownDevices = true;
    bool UnmappedDevices = false;
    bool ExtendedControls = true;
    bool MouseControls = false;
    bool Keyboard = true;
    bool ModifierChords = false;
    // 0: no limit; the per-kind limit takes precedence.
    int32_t BindingLimit = 0;
    int32_t BindingLimitPerKind = 0;
    bool SharedBindings = false;
    bool TakeOverBindings = false;
    pravix::Ref<Filter> FoundFilter;
    pravix::Ref<Added> AddedHandler;
    pravix::Ref<Rejected> RejectedHandler;
};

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
