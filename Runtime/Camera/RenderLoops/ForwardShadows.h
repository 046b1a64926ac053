#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"

class ForwardShaderRenderLoop;
class GlobalShaderState;
class ShadowMapJobHeader;
struct BuiltinShaderParamValues;
struct CachedShadowMap;
struct CameraCullingOutput;
struct ShadowCullingData;
struct VisibleLight;

// A light whose shadows some object of a forward run receives: the receivers' bounds while the run is
// prepared, then the map the objects sample.
struct ForwardShadowLight
{
    const VisibleLight* light = nullptr;
    // Texture id 0 until a map is rendered or found in the camera's cache.
    ShaderTextureInfo shadowMap;
    Matrix4x4f worldToShadow = Matrix4x4f::identity;
    // Starts empty; the shadow job reads it until its setup is done.
    MinMaxAABB receiverBounds = EmptyReceiverBounds();
    const CachedShadowMap* cachedMap = nullptr;
    ShadowMapJobHeader* shadowJob = nullptr;

    static MinMaxAABB EmptyReceiverBounds();
    void GrowReceiverBounds(const AABB& box);
};

// Grows the bounds of the light's entry among the other shadow lights by the receiver's box, or appends
// an entry; a local light whose volume starts beyond the shadow distance in front of the camera adds
// none.
void ExpandShadowReceiverBounds(const AABB& box, const VisibleLight& light, const Matrix4x4f& worldToCamera,
                                dynamic_array<ForwardShadowLight>& others, float shadowDistance);

// Finds each shadow light's map in the camera's cache, or prepares the job that renders it. Returns the
// main shadow light, or null when it gets no map. Main thread.
const VisibleLight* PrepareForwardShadows(ForwardShaderRenderLoop& loop, CameraCullingOutput& output);

// Renders the maps the run's shadow lights need, before any object is drawn, and sets up the fade
// values the objects' shadow constants read. Main thread.
void RenderForwardShadows(ForwardShaderRenderLoop& loop, const ShadowCullingData& cullData, uint32_t extraCameraFlags,
                          GlobalShaderState& passState);

// The values a receiver samples the light's map with; nothing without a map.
void SetForwardShadowConstants(const ForwardShaderRenderLoop& loop, const VisibleLight& light,
                               const ShaderTextureInfo& binding, const Matrix4x4f& worldToShadow,
                               BuiltinShaderParamValues& builtins, GlobalShaderState& passState);
// The constants and keywords of one shadow light for the draws that follow. A directional light samples
// its collected screen texture where the tier collects one, else its map like any other light.
void ApplyForwardShadowLight(const ForwardShaderRenderLoop& loop, const ForwardShadowLight& shadowLight,
                             bool directional, BuiltinShaderParamValues& builtins, GlobalShaderState& passState);
// The shadow light of a visible light, the main one first; null when the light has none.
const ForwardShadowLight* FindForwardShadowLight(const ForwardShaderRenderLoop& loop, const VisibleLight* light);

// Drops the run's references on its shadow jobs.
void ReleaseForwardShadowJobs(ForwardShaderRenderLoop& loop);
