#include "Runtime/GfxDevice/GfxIdCounters.h"

#include <atomic>

namespace
{
std::atomic<TextureID> s_TextureIdCounter{10};
std::atomic<uint32_t> s_UniqueIdCounter{0};
} // namespace

TextureID GfxIdCounters::NextTextureId()
{
    return s_TextureIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

uint32_t GfxIdCounters::NextUniqueId()
{
    return s_UniqueIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}
