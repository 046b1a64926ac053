#pragma once
#include <cstdint>

#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"

class Camera;
class CommandBufferEventLists;
class GlobalShaderState;
class Light;
class RenderTexture;
class Shader;

// A directional light's cascaded shadow collected once per camera into a screen-sized texture,
// "Screenspace ShadowMap", that lit passes sample with SHADOWS_SCREEN. Main thread.

// The collection shader's pass for the filter: soft shadows take "PCF_5x5", or its inverse-projection
// form when the camera's projection needs it and the shader has one; hard shadows take pass 0 unless
// the inverse projection is needed and a pass is tagged for it.
int32_t ScreenSpaceShadowPass(const Shader& shader, bool soft, bool forceInverseProjection);
// Whether the collection must rebuild positions through the inverse projection: a custom projection
// that is not affine.
bool ScreenSpaceShadowsForceInverseProjection(const Camera& camera);

// The cascades' values for the lit and collection passes; matrix 0 is the caller's.
void SetCascadedShadowShaderParams(const Matrix4x4f (&worldToShadow)[4], int32_t cascadeCount,
                                   const float (&splitDistances)[5], const Vector4f (&splitSpheres)[4],
                                   GlobalShaderState& passState);

// Collects the light's shadow from its shadow map, which goes back to the temporary pool, running the
// light's command buffers of the events before and after the mask; null, with a warning, when the
// graphics settings have no collection shader. The caller releases the texture.
RenderTexture* RenderScreenSpaceShadows(Camera& camera, RenderTexture* shadowMap, int32_t shadowType,
                                        ShadowProjection projection, CommandBufferEventLists& lightCommandBuffers,
                                        GlobalShaderState& passState);

// Forgets the shadow collection material found on first use; module clean-up.
void ClearScreenSpaceShadowMaterial();
