#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"

// What each surface record held during the measured frame, kept from the calls alone.

void GfxDeviceClient::MarkActiveSurfaces(int32_t mark, bool color, bool depth)
{
    for (int32_t i = 0; color && i < m_ActiveColorCount; ++i)
        if (m_ActiveColor[i] != nullptr)
            AsClientSurface(m_ActiveColor[i])->usageMark = mark;
    if (depth && m_ActiveDepth != nullptr)
        AsClientSurface(m_ActiveDepth)->usageMark = mark;
}

void GfxDeviceClient::MarkSwitchedAwaySurfaces(RenderSurfaceBase* const* colors, int32_t count,
                                               const RenderSurfaceBase* depth)
{
    for (int32_t i = 0; i < m_ActiveColorCount; ++i)
    {
        RenderSurfaceBase* previous = m_ActiveColor[i];
        if (previous == nullptr || (i < count && colors[i] == previous))
            continue;
        ClientRenderSurface* record = AsClientSurface(previous);
        if (record->usageMark != ClientRenderSurface::kUnused)
            record->usageMark = ClientRenderSurface::kLeftHoldingContents;
    }
    if (m_ActiveDepth != nullptr && m_ActiveDepth != depth &&
        AsClientSurface(m_ActiveDepth)->usageMark != ClientRenderSurface::kUnused)
        AsClientSurface(m_ActiveDepth)->usageMark = ClientRenderSurface::kLeftHoldingContents;
}

void GfxDeviceClient::ClearBackBufferUsageMarks()
{
    AsClientSurface(m_Surfaces.backBufferColor)->usageMark = ClientRenderSurface::kUnused;
    AsClientSurface(m_Surfaces.backBufferDepth)->usageMark = ClientRenderSurface::kUnused;
}

void GfxDeviceClient::BeforeDrawCall()
{
    if (m_FrameStats.current.active)
        MarkActiveSurfaces(ClientRenderSurface::kDrawnInto, true, true);
}

void GfxDeviceClient::ClearActiveSurfaceUsageMarks()
{
    MarkActiveSurfaces(ClientRenderSurface::kUnused, true, true);
}

void GfxDeviceClient::ClearSurfaceUsageMark(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        AsClientSurface(surface)->usageMark = ClientRenderSurface::kUnused;
}

namespace
{
// One dimension of a client record, or of its concrete record when the client's has none (0).
int32_t RecordDimension(const RenderSurfaceBase* surface, int32_t RenderSurfaceBase::*dimension)
{
    if (surface == nullptr)
        return 0;
    if (surface->*dimension != 0)
        return surface->*dimension;
    // The worker fills the concrete record in: read it only when the client's record has nothing.
    const RenderSurfaceBase* real = AsClientSurface(surface)->real;
    return real != nullptr ? real->*dimension : 0;
}
} // namespace

int32_t GfxDeviceClient::GetActiveTargetWidth() const
{
    return RecordDimension(GetActiveColorSurface(0), &RenderSurfaceBase::width);
}

int32_t GfxDeviceClient::GetActiveTargetHeight() const
{
    return RecordDimension(GetActiveColorSurface(0), &RenderSurfaceBase::height);
}
