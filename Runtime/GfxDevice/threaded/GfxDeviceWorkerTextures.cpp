#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

void GfxDeviceWorker::ExecuteTextureUpload(GfxCommandReader& reader, WorkerCommand command)
{
    GfxDevice& device = *m_RealDevice;
    // Set when a caller waits for the device's answer.
    bool answered = false;
    const auto block = [&](int32_t size, uint32_t uploadFlags) -> const uint8_t*
    {
        const bool byReference = (uploadFlags & kUploadDataByReference) != 0;
        const auto bytes = static_cast<uint32_t>(std::max(size, 0));
        const void* data = reader.ReadBlock(bytes, byReference, m_TempBlock);
        return byReference || bytes != 0 ? static_cast<const uint8_t*>(data) : nullptr;
    };
    switch (command)
    {
    case WorkerCommand::UploadTexture2D:
    {
        const UploadTexture2DArgs a = reader.Read<UploadTexture2DArgs>();
        const uint8_t* data = block(a.dataSize, a.uploadFlags);
        if (reader.Failed())
            break;
        device.UploadTexture2D(static_cast<TextureID>(a.texture),
                               TextureUpload2DDesc{TextureDimension(a.dimension), data, a.dataSize, a.width, a.height,
                                                   a.format, a.mipCount, a.uploadFlags, a.usageMode, a.colorSpace});
        break;
    }
    default:
    {
        const UploadTextureCubeArgs a = reader.Read<UploadTextureCubeArgs>();
        const uint8_t* data = block(a.dataSize, a.uploadFlags);
        if (reader.Failed())
            break;
        const bool uploaded =
            device.UploadTextureCube(static_cast<TextureID>(a.texture), data, a.dataSize, a.faceDataSize, a.size,
                                     a.format, a.mipCount, a.uploadFlags, a.colorSpace);
        if (a.result != nullptr)
        {
            *a.result = uploaded ? 1 : 0;
            answered = true;
        }
        break;
    }
    }
    reader.Publish();
    reader.DropStreamedCopy();
    if (answered)
        m_ReplySemaphore.Signal();
}

bool GfxDeviceWorker::DecodeUploadTexture2D(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTexture2D);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTextureCube(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTextureCube);
    return true;
}
