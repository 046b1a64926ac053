#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What a shader reads of a bound texture: the binding's id, dimension and VR usage, the "_TexelSize"
// vector (texel width, texel height, width, height) and the "_HDR" decode vector. Cameras and render
// loops make one for textures that are not texture objects.
struct ShaderTextureInfo
{
    TextureID textureId = 0;
    int32_t dimension = 0;
    int32_t vrUsage = 0;
    float texelSize[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float hdrDecode[4] = {1.0f, 1.0f, 0.0f, 0.0f};
};
static_assert(sizeof(ShaderTextureInfo) == 44);
