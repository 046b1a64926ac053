#pragma once

class Camera;
class Material;
class RenderTexture;
class GlobalShaderState;
struct DeferredRenderLoop;

// Whether the reflections can change the camera's picture. The pass draws neither a default reflection
// nor probes, so its texture stays clear, and a clear texture adds nothing to the lighting, unless one of
// the camera's command buffers draws into it or reads its target slot.
bool DeferredReflectionsShow(Camera& camera);

// The reflections texture of a deferred shading camera: the camera's size, cleared to transparent black
// under the camera target's depth, with the reflection command buffers around it. Null, after an error,
// when no texture can be had.
RenderTexture* RenderDeferredReflections(DeferredRenderLoop& loop, Material& material, GlobalShaderState& global);

// Adds the reflections texture to the lighting target with the material's second pass; nothing without a
// texture or with a one-pass shader.
void ApplyDeferredReflections(DeferredRenderLoop& loop, RenderTexture* reflections, RenderTexture* lightingTarget,
                              Material& material, GlobalShaderState& global);
