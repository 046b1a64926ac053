#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

// The client hands out the job fences, so the ends name the table's slots rather than fences of this device.

bool GfxDeviceWorker::DecodeEndGeometryJob(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    device.EndGeometryJobSlot(reader.Read<uint32_t>());
    return true;
}
