#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxStreamCodec.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

// The usual draw's own command.
bool GfxDeviceWorker::DecodeDrawBuffersSingle(GfxCommandReader& reader)
{
    DecodeGfxCompact<&GfxDevice::DrawBuffers>(reader, *m_RealDevice, kWorkerPublishes_Publish);
    return true;
}

void GfxDeviceWorker::ExecuteWriteBuffer(GfxCommandReader& reader)
{
    const WriteBufferArgs args = reader.Read<WriteBufferArgs>();
    const void* data = reader.ReadBlock(static_cast<uint32_t>(args.size), false, m_TempBlock);
    if (reader.Failed())
        return;
    GfxBuffer* buffer = RealBuffer(args.buffer);
    // The block is consumed before the check so that the stream stays in step.
    const uint64_t bufferSize = buffer != nullptr ? static_cast<uint64_t>(buffer->size) : 0;
    if (buffer == nullptr || args.offset > bufferSize || args.size > bufferSize || args.offset + args.size > bufferSize)
    {
        ReportMessage("Illegal offset/size in BeginBufferWrite()", 0, "", 1608, kLogError, 0);
        return;
    }
    void* target =
        m_RealDevice->BeginBufferWrite(buffer, static_cast<int64_t>(args.offset), static_cast<int64_t>(args.size));
    if (target != nullptr && args.size != 0)
        std::memcpy(target, data, args.size);
    m_RealDevice->EndBufferWrite(buffer, static_cast<int64_t>(args.size));
}

bool GfxDeviceWorker::DecodeWriteBuffer(GfxCommandReader& reader)
{
    ExecuteWriteBuffer(reader);
    return true;
}

bool GfxDeviceWorker::DecodeUpdateBufferData(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const UpdateBufferDataArgs args = reader.Read<UpdateBufferDataArgs>();
    const void* data = args.hasData != 0
                           ? reader.ReadBlock(static_cast<uint32_t>(args.size), (args.flags & 1u) != 0, m_TempBlock)
                           : nullptr;
    if (reader.Failed())
        return true;
    if (GfxBuffer* buffer = RealBuffer(args.buffer))
        device.UpdateBufferData(buffer, args.usage, args.mode, static_cast<int64_t>(args.size), data, args.flags);
    return true;
}
