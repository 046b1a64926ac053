#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class GlobalShaderState;
class RenderTexture;
class Shader;
class SharedMaterialData;
class Texture;

enum GraphicsBlitFlags : uint32_t
{
    kBlitSetTarget = 1u << 0,
    // The source is bound as "_MainTex".
    kBlitBindSource = 1u << 1,
};

// The camera's blits: a texture drawn into a render target with the built-in copy material, or through a
// material's passes. The camera module's unit fills the slot.
class GraphicsBlitService
{
public:
    virtual ~GraphicsBlitService() = default;

    // A null destination is the back buffer.
    virtual void Blit(GlobalShaderState& context, Texture* source, RenderTexture* destination) = 0;
    // Pass -1 draws every pass; flags are GraphicsBlitFlags.
    virtual void BlitMaterial(GlobalShaderState& context, Texture* source, RenderTexture* destination,
                              SharedMaterialData& material, const char* materialName, Shader* shader, int32_t pass,
                              uint32_t flags) = 0;
};

inline void SetGraphicsBlitService(GraphicsBlitService* service)
{
    ModuleServiceSlot<GraphicsBlitService>::Set(service);
}
inline GraphicsBlitService* GetGraphicsBlitService()
{
    return ModuleServiceSlot<GraphicsBlitService>::Get();
}
