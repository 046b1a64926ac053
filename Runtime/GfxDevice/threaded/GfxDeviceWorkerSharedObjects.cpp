#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

bool GfxDeviceWorker::DecodeReleaseThreadShared(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
        device.ReleaseThreadShared(object);
    return true;
}

bool GfxDeviceWorker::DecodeReleaseSharedTextureData(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
        device.ReleaseSharedTextureData(object);
    return true;
}

bool GfxDeviceWorker::DecodeReleaseAsyncCommandArg(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
        device.ReleaseAsyncCommandArg(object);
    return true;
}
