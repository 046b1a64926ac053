#pragma once
#include <cstdint>

#include "Runtime/Camera/GraphicsBlitService.h"
#include "Runtime/Core/Math/Vector2.h"

class GfxDevice;
class Material;
struct GraphicsCaps;
struct RenderSurfaceBase;

// A texture drawn into a render target as a full-screen quad under a unit orthographic projection,
// through the built-in copy material or a material's passes. Main thread only.

// Makes the copy and depth-copy materials from their shaders where still missing.
void LoadBlitMaterials();
// The copy material, loaded on demand; null while its shader is missing.
Material* GetBlitCopyMaterial();
// Drops both materials at shutdown; the objects themselves go with the other built-in assets.
void ClearBlitMaterials();

// A null destination is the back buffer.
void BlitCopy(GlobalShaderState& state, Texture* source, RenderTexture* destination);
// Binds the source as "_MainTex" whenever the material has that property.
void BlitMaterial(GlobalShaderState& state, Texture* source, RenderTexture* destination, Material& material,
                  int32_t pass, uint32_t flags, int32_t slice = -1, const Vector2f& scale = Vector2f(1.0f, 1.0f),
                  const Vector2f& offset = Vector2f(0.0f, 0.0f));
// Pass -1 draws every pass of the shader's first sub-shader.
void BlitWithMaterial(GlobalShaderState& state, Texture* source, RenderTexture* destination,
                      const SharedMaterialData& material, const char* materialName, Shader* shader, int32_t pass,
                      uint32_t flags, int32_t slice = -1, const Vector2f& scale = Vector2f(1.0f, 1.0f),
                      const Vector2f& offset = Vector2f(0.0f, 0.0f));

// The surfaces a blit into the destination draws into: its own (created when needed; false when that
// fails), except that while a filter draws into the chain's final target of the chain source's size the
// depth is the source's, so the filter tests against the scene; the back buffer's without a destination.
bool GetBlitTargetSurfaces(GfxDevice& device, RenderTexture* destination, RenderSurfaceBase*& color,
                           RenderSurfaceBase*& depth);
// Whether the device resolves multisampled targets as their surfaces' flags say.
bool ResolvesThroughSurfaceFlags(const GraphicsCaps& caps);
// A multisampled colour surface (and the depth surface, when there is one) is resolved where it is
// drawn; nothing for a single-sampled one.
void MarkSurfacesForResolve(GfxDevice& device, RenderSurfaceBase* color, RenderSurfaceBase* depth);

// What command buffers blit through.
class GraphicsBlit : public GraphicsBlitService
{
public:
    void Blit(GlobalShaderState& context, Texture* source, RenderTexture* destination) override;
    void BlitMaterial(GlobalShaderState& context, Texture* source, RenderTexture* destination,
                      SharedMaterialData& material, const char* materialName, Shader* shader, int32_t pass,
                      uint32_t flags) override;
};
