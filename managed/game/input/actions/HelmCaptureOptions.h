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
} // namespace Game
