#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

bool GfxDeviceWorker::DecodePresentFrame(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const PresentFrameArgs args = reader.Read<PresentFrameArgs>();
    if (args.onWorker != 0)
    {
        int32_t value = reader.Read<int32_t>();
        device.PresentFrameOnWorker(&value);
    }
    else
        device.PresentFrame();
    reader.Publish();
    if (args.signal != 0)
        m_PresentSemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeInsertCPUFence(GfxCommandReader& reader)
{
    reader.Publish();
    m_FenceCounter.store(NextCPUFence(m_FenceCounter.load(std::memory_order_relaxed)), std::memory_order_release);
    m_FenceSemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeSetActiveContext(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const SetActiveContextArgs args = reader.Read<SetActiveContextArgs>();
    if (reader.Failed())
        return true;
    device.SetActiveContext(args.nativeContext);
    args.backBufferColor->real = device.GetBackBufferColorSurface();
    args.backBufferDepth->real = device.GetBackBufferDepthSurface();
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeBeginFrameStats(GfxCommandReader& /*reader*/)
{
    GfxDevice& device = *m_RealDevice;
    device.BeginFrameStats();
    m_MainStream.ResetReaderWaitSeconds();
    return true;
}

bool GfxDeviceWorker::DecodeEndFrameStats(GfxCommandReader& /*reader*/)
{
    GfxDevice& device = *m_RealDevice;
    // The render time counts the device's work, not the render thread's waits for commands.
    device.EndFrameStats();
    device.GetFrameStats().renderTime -= static_cast<float>(m_MainStream.GetReaderWaitSeconds());
    return true;
}

bool GfxDeviceWorker::DecodeSynchronizeFrameStats(GfxCommandReader& /*reader*/)
{
    GfxDevice& device = *m_RealDevice;
    ScopedMutexLock lock(m_StatsLock);
    device.GetFrameStats().PrepareForCopy();
    m_StatsCopy = device.GetFrameStats();
    return true;
}

void GfxDeviceWorker::CopyStatistics(GfxDeviceStats& out)
{
    ScopedMutexLock lock(m_StatsLock);
    out = m_StatsCopy;
}
