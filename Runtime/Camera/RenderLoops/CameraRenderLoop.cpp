#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"

#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GrabPass.h"

// Between renders the slots are empty; only a context a render left behind is still held.
CameraRenderLoop::~CameraRenderLoop()
{
    if (m_Context != nullptr)
        m_Context->DropReference(kMemTempJobAlloc);
}

void CameraRenderLoop::SetTarget(RenderLoopTargetSlot slot, RenderTexture* texture)
{
    if (slot >= 0 && slot < kTargetSlotCount)
        m_TargetSlots[slot] = texture;
}

RenderTexture* CameraRenderLoop::GetTarget(RenderLoopTargetSlot slot) const
{
    if (slot == kTargetSlotActive)
        return RenderTexture::GetActiveTarget();
    return slot >= 0 && slot < kTargetSlotCount ? m_TargetSlots[slot] : nullptr;
}

void CameraRenderLoop::AdoptContext(RenderLoopContext* context)
{
    if (m_Context != nullptr)
        m_Context->DropReference(kMemTempJobAlloc);
    m_Context = context;
}

void CameraRenderLoop::EndCameraRender()
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    for (RenderTexture*& texture : m_TargetSlots)
    {
        if (texture != nullptr && pool != nullptr)
            pool->Release(texture);
        texture = nullptr;
    }
    // A render whose final chain did not run, a disabled camera's, still holds its temporaries.
    for (RenderTexture** temporary : {&m_ImageFilters.temporaryA, &m_ImageFilters.temporaryB})
    {
        if (*temporary != nullptr && pool != nullptr)
            pool->Release(*temporary);
        *temporary = nullptr;
    }
    m_ImageFilters.lastTarget = nullptr;
    GrabPass::ReleaseFrameTextures();
    if (m_Context != nullptr)
        m_Context->DropReference(kMemTempJobAlloc);
    m_Context = nullptr;
}
