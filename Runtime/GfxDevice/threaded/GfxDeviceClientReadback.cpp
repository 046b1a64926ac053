#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

// Pixels moved between surfaces or out to the CPU. The worker swaps the client records for their
// concrete ones; null stays null.

void GfxDeviceClient::DiscardSurfaceContents(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    ClearSurfaceUsageMark(surface);
    EncodeDiscardSurfaceContents(surface);
}

bool GfxDeviceClient::ReadbackImage(const ImageView& image, int x, int y, int width, int height, int destinationX,
                                    int destinationY)
{
    if (RefusedWhileCapturing("ReadbackImage"))
        return false;
    uint8_t result = 0;
    WriteCommand(WorkerCommand::ReadbackImage);
    m_Writer.Write(ReadbackImageArgs{&image, x, y, width, height, destinationX, destinationY, &result});
    m_Writer.Publish();
    WaitForReply();
    return !m_Worker->HasStopped() && result != 0;
}

bool GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                                            int height)
{
    if (RefusedWhileCapturing("GrabIntoRenderTexture"))
        return false;
    uint8_t result = 0;
    WriteCommand(WorkerCommand::GrabIntoRenderTexture);
    m_Writer.Write(
        GrabIntoRenderTextureArgs{AsClientSurface(color), AsClientSurface(depth), x, y, width, height, &result});
    m_Writer.Publish();
    WaitForReply();
    return !m_Worker->HasStopped() && result != 0;
}
