#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The client's render-surface record: the common description, then the concrete record the worker
// fills in. The worker copies the description into the concrete record before it creates storage.
class ClientRenderSurface
{
public:
    RenderSurfaceBase desc{};
    RenderSurfaceBase* real = nullptr;
};
static_assert(sizeof(RenderSurfaceBase) == 32);

// Client records are handed out as their description, which is their first member.
inline ClientRenderSurface* AsClientSurface(RenderSurfaceBase* surface)
{
    return reinterpret_cast<ClientRenderSurface*>(surface);
}
