#pragma once

class Material;
class RenderTexture;
class GlobalShaderState;
struct DeferredRenderLoop;

// The reflections texture of a deferred shading camera: the camera's size, cleared to transparent black
// under the camera target's depth, with the reflection command buffers around it. Null, after an error,
// when no texture can be had.
RenderTexture* RenderDeferredReflections(DeferredRenderLoop& loop, Material& material, GlobalShaderState& global);

// Adds the reflections texture to the lighting target with the material's second pass; nothing without a
// texture or with a one-pass shader.
void ApplyDeferredReflections(DeferredRenderLoop& loop, RenderTexture* reflections, RenderTexture* lightingTarget,
                              Material& material, GlobalShaderState& global);
