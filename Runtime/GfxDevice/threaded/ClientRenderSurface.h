#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The client's render-surface record: the common description, then the concrete record the worker
// fills in. The worker copies the description the storage command carries into the concrete record
// before it creates storage.
class ClientRenderSurface
{
public:
    RenderSurfaceBase desc{};
    RenderSurfaceBase* real = nullptr;
    // What the surface holds this frame, kept on the main thread while frame statistics are measured.
    int32_t usageMark = kUnused;

    static constexpr int32_t kUnused = 0;
    static constexpr int32_t kCleared = 1;
    static constexpr int32_t kDrawnInto = 2;
    // The targets changed away from it while it held contents.
    static constexpr int32_t kLeftHoldingContents = 3;
};
static_assert(sizeof(RenderSurfaceBase) == 32);

// Client records are handed out as their description, which is their first member.
inline ClientRenderSurface* AsClientSurface(RenderSurfaceBase* surface)
{
    return reinterpret_cast<ClientRenderSurface*>(surface);
}
inline const ClientRenderSurface* AsClientSurface(const RenderSurfaceBase* surface)
{
    return reinterpret_cast<const ClientRenderSurface*>(surface);
}
