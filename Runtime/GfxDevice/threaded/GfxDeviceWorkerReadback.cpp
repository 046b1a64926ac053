#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

namespace
{
RenderSurfaceBase* RealSurface(ClientRenderSurface* proxy)
{
    return proxy != nullptr ? proxy->real : nullptr;
}
} // namespace

void GfxDeviceWorker::ExecuteSurfaceTransfer(WorkerCommand command, GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    switch (command)
    {
    case WorkerCommand::ResolveColorSurface:
    {
        ClientRenderSurface* source = reader.Read<ClientRenderSurface*>();
        ClientRenderSurface* destination = reader.Read<ClientRenderSurface*>();
        device.ResolveColorSurface(RealSurface(source), RealSurface(destination));
        reader.Publish();
        break;
    }
    case WorkerCommand::DiscardSurfaceContents:
        device.DiscardSurfaceContents(RealSurface(reader.Read<ClientRenderSurface*>()));
        reader.Publish();
        break;
    case WorkerCommand::ReadbackImage:
    {
        const ReadbackImageArgs args = reader.Read<ReadbackImageArgs>();
        if (reader.Failed())
            break;
        *args.result = device.ReadbackImage(*args.image, args.x, args.y, args.width, args.height, args.destinationX,
                                            args.destinationY)
                           ? 1
                           : 0;
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    }
    default:
    {
        const GrabIntoRenderTextureArgs args = reader.Read<GrabIntoRenderTextureArgs>();
        if (reader.Failed())
            break;
        *args.result = device.GrabIntoRenderTexture(RealSurface(args.color), RealSurface(args.depth), args.x, args.y,
                                                    args.width, args.height)
                           ? 1
                           : 0;
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    }
    }
}
