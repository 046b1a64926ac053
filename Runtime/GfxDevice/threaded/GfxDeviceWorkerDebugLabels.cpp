#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"

namespace
{
// Null for a command without a label; the client always ends a label with its zero.
const char* ReadLabel(GfxCommandReader& reader, uint32_t length)
{
    return length != 0 ? static_cast<const char*>(reader.ReadInline(length)) : nullptr;
}
} // namespace

bool GfxDeviceWorker::DecodeSetResourceDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<GpuProgram*>>();
    device.SetResourceDebugLabel(args.object, ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeSetTextureDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<int32_t>>();
    device.SetTextureDebugLabel(static_cast<TextureID>(args.object), ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeSetSurfaceDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<ClientRenderSurface*>>();
    device.SetSurfaceDebugLabel(args.object ? args.object->real : nullptr, ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeSetBufferDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<ThreadedBuffer*>>();
    device.SetBufferDebugLabel(RealBuffer(args.object), ReadLabel(reader, args.length));
    return true;
}
