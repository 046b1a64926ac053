#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobGroupHandle.h"

class Camera;
class DeferredRenderLoop;
class GlobalShaderState;
class RenderTexture;
struct RenderSurfaceBase;
enum GfxDeviceRenderer : int32_t;

constexpr int kGBufferTargetCount = 4;
// Reflections and lights accumulate here.
constexpr int kGBufferLightingTarget = 3;

struct GBufferTargets
{
    RenderTexture* textures[kGBufferTargetCount] = {};
};

// The depth surface the camera's loops draw with: its current target's, else its own target's, else the
// back buffer's.
RenderSurfaceBase* CameraTargetDepthSurface(const Camera& camera);
// Binds the camera's current target, or its target surfaces.
void ActivateCameraTarget(const Camera& camera);

// A temporary target without depth (-1 sizes: the camera's), named for the shaders, filtered by point
// and created; null, with nothing held, when the pool has none or it cannot be created.
RenderTexture* AcquireDeferredTarget(int32_t width, int32_t height, int32_t format, int32_t readWriteMode,
                                     int32_t samples, const char* name);
// A camera-sized depth texture for sampling, likewise named, filtered by point and created.
RenderTexture* AcquireDeferredDepthTarget(int32_t depthFormat, uint32_t flags, const char* name);

// The renderers whose depth the deferred loops copy into a texture of its own to sample it.
bool ResolvesDeferredDepth(GfxDeviceRenderer renderer);
// Copies the active depth into the "Deferred Depth" texture in the camera's target slot; null, with
// nothing copied, when that texture cannot be made.
RenderTexture* ResolveDeferredDepth(Camera& camera);

// Acquires the G-buffer targets into the camera's target slots, clears them and draws the deferred
// objects into them once the classification fence is done; false, drawing nothing, when a target cannot
// be made.
bool RenderGBuffer(DeferredRenderLoop& loop, GBufferTargets& targets, JobGroupHandle& classifyFence,
                   GlobalShaderState& global);
