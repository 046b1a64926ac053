#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// Caches above this module keep vertex declarations that a device made, and a device frees its own when
// it goes away: its destruction makes those caches forget theirs, so that no look-up through the next
// device meets a freed one. The meshes module registers its layouts' release.
using ReleaseDeviceDeclarationsFunction = void (*)();
struct DeviceDeclarationsReleaseSlot;
inline void RegisterDeviceDeclarationsRelease(ReleaseDeviceDeclarationsFunction release)
{
    ModuleServiceSlot<DeviceDeclarationsReleaseSlot, ReleaseDeviceDeclarationsFunction>::Set(release);
}
inline ReleaseDeviceDeclarationsFunction GetDeviceDeclarationsRelease()
{
    return ModuleServiceSlot<DeviceDeclarationsReleaseSlot, ReleaseDeviceDeclarationsFunction>::Get();
}
