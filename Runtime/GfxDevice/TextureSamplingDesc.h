#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// How a texture is filtered; the codes are the ones the command stream and the shader data carry.
enum class TextureFilterMode : int32_t
{
    kPoint = 0,
    kBilinear = 1,
    kTrilinear = 2,
};

// The sampling of one texture as the texture layer sets it. Wrap 0 repeats and 1 clamps; compare mode 0
// turns depth comparison on, 1 turns it off, any other value leaves it as it is.
struct TextureSamplingDesc
{
    TextureDimension dimension = kTexDim2D;
    TextureFilterMode filter = TextureFilterMode::kPoint;
    int32_t wrap = 0;
    int32_t anisotropy = 0;
    float mipBias = 0.0f;
    bool hasMipMaps = false;
    int32_t compareMode = 0;
};
