#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

void GfxDeviceWorker::ExecuteSurfaceStorage(GfxCommandReader& reader, bool color)
{
    ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
    const RenderSurfaceBase desc = reader.Read<RenderSurfaceBase>();
    const int32_t format = reader.Read<int32_t>();
    if (reader.Failed())
        return;
    RenderSurfaceBase* real = proxy->real;
    std::memcpy(static_cast<void*>(real), &desc, sizeof(RenderSurfaceBase));
    const bool created = color ? m_RealDevice->CreateColorSurfaceStorage(real, format)
                               : m_RealDevice->CreateDepthSurfaceStorage(real, format);
    if (!created)
    {
        real->flags |= kSurfaceCreateNoStorage;
        proxy->desc.flags |= kSurfaceCreateNoStorage;
    }
    reader.Publish();
}

bool GfxDeviceWorker::DecodeCreateColorSurfaceStorage(GfxCommandReader& reader)
{
    ExecuteSurfaceStorage(reader, true);
    return true;
}

bool GfxDeviceWorker::DecodeCreateDepthSurfaceStorage(GfxCommandReader& reader)
{
    ExecuteSurfaceStorage(reader, false);
    return true;
}

void GfxDeviceWorker::ExecuteSetRenderTargets(GfxCommandReader& reader)
{
    RenderTargetSetup setup = reader.Read<RenderTargetSetup>();
    if (reader.Failed())
        return;
    const int32_t count = std::clamp(setup.colorCount, 0, static_cast<int32_t>(kMaxColorRenderTargets));
    for (int32_t i = 0; i < count; ++i)
    {
        ClientRenderSurface* proxy = AsClientSurface(setup.color[i]);
        setup.color[i] =
            proxy != nullptr && proxy->real != nullptr ? proxy->real : m_RealDevice->GetBackBufferColorSurface();
    }
    ClientRenderSurface* depth = AsClientSurface(setup.depth);
    setup.depth = depth != nullptr && depth->real != nullptr ? depth->real : m_RealDevice->GetBackBufferDepthSurface();
    m_RealDevice->SetRenderTargetsWithSelectors(setup);
    reader.Publish();
}

bool GfxDeviceWorker::DecodeSetRenderTargets(GfxCommandReader& reader)
{
    ExecuteSetRenderTargets(reader);
    return true;
}

bool GfxDeviceWorker::DecodeAliasSurfaceTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
    const auto source = static_cast<TextureID>(reader.Read<int32_t>());
    if (reader.Failed())
        return true;
    if (RenderSurfaceBase* real = proxy->real)
    {
        std::memcpy(static_cast<void*>(real), &proxy->desc, sizeof(RenderSurfaceBase));
        device.AliasSurfaceTexture(real, source);
    }
    reader.Publish();
    return true;
}
