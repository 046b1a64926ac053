#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The process-wide counters behind every device's AllocateTextureId and NextUniqueId, so that ids stay
// unique across devices. Callable from any thread.
class GfxIdCounters
{
public:
    static TextureID NextTextureId();
    static uint32_t NextUniqueId();
};
