#pragma once
#include <cstdint>

// What a device adds to the state objects it is handed: the two depth-bias offsets, added to every raster
// state's constant and slope-scaled bias, and the stencil bits render loops OR into every reference.
struct GfxRasterOffsets
{
    float depthBiasUnits = 0.0f;
    float depthBiasFactor = 0.0f;
    int32_t stencilReferenceBits = 0;
};
