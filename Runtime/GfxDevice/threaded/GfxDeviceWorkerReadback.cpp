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

bool GfxDeviceWorker::DecodeReadbackPixels(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const ReadbackPixelsArgs args = reader.Read<ReadbackPixelsArgs>();
    if (reader.Failed())
        return true;
    *args.result = device.ReadbackPixels(args.x, args.y, args.width, args.height, args.destination) ? 1 : 0;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeReadbackImage(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const ReadbackImageArgs args = reader.Read<ReadbackImageArgs>();
    if (reader.Failed())
        return true;
    *args.result =
        device.ReadbackImage(*args.image, args.x, args.y, args.width, args.height, args.destinationX, args.destinationY)
            ? 1
            : 0;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeGrabIntoRenderTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const GrabIntoRenderTextureArgs args = reader.Read<GrabIntoRenderTextureArgs>();
    if (reader.Failed())
        return true;
    *args.result = device.GrabIntoRenderTexture(RealSurface(args.color), RealSurface(args.depth), args.x, args.y,
                                                args.width, args.height)
                       ? 1
                       : 0;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}
