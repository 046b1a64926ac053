#pragma once
#include <cstddef>
#include <cstdint>

// One computed output as the kit delivers it; the pixels come from the Substance system's allocator.
struct SubstanceTextureResult
{
    void* pixels = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelFormat = 0;
    // Kept, not interpreted.
    uint8_t channelOrder = 0;
    // 0 stands for the full chain for the size.
    uint8_t mipCount = 0;
    uint8_t padding = 0;
};
static_assert(sizeof(SubstanceTextureResult) == 16);
static_assert(offsetof(SubstanceTextureResult, width) == 8);
static_assert(offsetof(SubstanceTextureResult, mipCount) == 14);
