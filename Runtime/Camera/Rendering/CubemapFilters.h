#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/ShaderPropertySheet.h"

class GfxDevice;
class Material;
class RenderTexture;
class Texture;

// Copies, blurs and blends cube textures face by face and level by level with the hidden shaders
// "Hidden/CubeCopy", "Hidden/CubeBlur" and "Hidden/CubeBlend", whose materials are made on first use and
// kept until shutdown. Main thread only.

// What one filter run has applied: a material is applied again only when another one is asked for, the
// per-draw values go to the device with each face.
struct CubeDrawState
{
    explicit CubeDrawState(GfxDevice& device) : sheet(kMemTempAlloc), device(&device) {}

    Material* material = nullptr;
    // Vertex channels of the applied pass.
    uint32_t channels = 0;
    ShaderPropertySheet sheet;
    GfxDevice* device;
};

// One quad over a level of a face, each corner's texture coordinate the direction it looks up.
void DrawCubeFace(GfxDevice& device, CubeDrawState& state, RenderTexture* target, int32_t mipLevel, int32_t face,
                  float depth);

// Flags of CubeCopyBlur.
enum CubeCopyBlurFlags : uint32_t
{
    // The levels below the first blurred one are not copied from A to B ahead of the chain.
    kCubeCopyBlurSkipPreCopy = 1u << 0,
};

// The blur chain over A's levels (odd levels blurred into B, even ones back into A) for the masked faces,
// levels from firstBlurred to lastLevel (-1: to the last level); with finish, once the chain reached a 1x1 level, A is
// resampled from B at growing levels of detail. 1 when the chain finished with face 5, 0 when not, -1 without a texture
// or a shader.
int32_t CubeCopyBlur(RenderTexture* a, RenderTexture* b, uint32_t flags, int32_t faceMask, int32_t firstBlurred,
                     int32_t lastLevel, bool finish);

// Every face and level of destination = A mixed towards B by factor (clamped to 0..1). False only
// without the blend shader.
bool CubeBlend(Texture* a, Texture* b, RenderTexture* destination, float factor);

// Drops the materials at shutdown; the objects go with the other built-in assets.
void ClearCubemapFilterMaterials();
