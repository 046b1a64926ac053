#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Which part of the active targets a device renders into: the cube face (-1 for none), the mip level and
// the depth slice of the last set-up passed through SetRenderTargetsWithSelectors.
struct GfxRenderTargetSelectors
{
    int32_t cubeFace = -1;
    int32_t mipLevel = 0;
    int32_t depthSlice = 0;

    void Record(const RenderTargetSetup& setup)
    {
        cubeFace = setup.cubeFace;
        mipLevel = setup.mipLevel;
        depthSlice = setup.depthSlice;
    }
};
