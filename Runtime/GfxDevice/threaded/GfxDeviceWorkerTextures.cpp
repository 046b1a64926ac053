#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

bool GfxDeviceWorker::DecodeSetTextures(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t stage = reader.Read<int32_t>();
    const int32_t count = reader.Read<int32_t>();
    const auto* bindings =
        static_cast<const TextureBinding*>(reader.ReadInline(static_cast<uint32_t>(count) * sizeof(TextureBinding)));
    if (reader.Failed())
        return true;
    device.SetTextures(stage, count, bindings);
    return true;
}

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
    case WorkerCommand::UploadTextureCube:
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
    case WorkerCommand::UploadTexture2DArray:
    {
        const UploadTexture2DArrayArgs a = reader.Read<UploadTexture2DArrayArgs>();
        const auto flags = static_cast<uint32_t>(a.flags >> 32);
        const int64_t bytes = a.elementSize * a.elementCount;
        const uint8_t* data = block(static_cast<int32_t>(bytes), flags);
        if (reader.Failed())
            break;
        device.UploadTexture2DArray(static_cast<TextureID>(a.texture), data, bytes, a.elementSize, a.width, a.height,
                                    a.elementCount, a.format, a.mipCount, flags);
        break;
    }
    default:
    {
        const UploadTextureCubeArrayArgs a = reader.Read<UploadTextureCubeArrayArgs>();
        const auto flags = static_cast<uint32_t>(a.flags);
        const int64_t bytes = a.faceDataSize * a.cubeCount * kCubeArrayFaces;
        const uint8_t* data = block(static_cast<int32_t>(bytes), flags);
        if (reader.Failed())
            break;
        device.UploadTextureCubeArray(static_cast<TextureID>(a.texture), data, bytes, a.faceDataSize, a.faceSize,
                                      a.cubeCount, a.format, a.mipCount, flags);
        break;
    }
    }
    reader.Publish();
    // Uploads are rare and large: their streamed copy is not kept for the next command.
    std::vector<uint8_t>().swap(m_TempBlock);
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

bool GfxDeviceWorker::DecodeUploadTexture2DArray(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTexture2DArray);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTextureCubeArray(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTextureCubeArray);
    return true;
}

bool GfxDeviceWorker::DecodeCopyTextureElement(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const CopyTextureElementArgs& a = reader.Read<CopyTextureElementArgs>();
    device.CopyTextureElement(static_cast<TextureID>(a.source), a.sourceElement, a.sourceMip,
                              static_cast<TextureID>(a.destination), a.destinationElement, a.destinationMip);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeCopyTextureRegion(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const CopyTextureRegionArgs& a = reader.Read<CopyTextureRegionArgs>();
    device.CopyTextureRegion(static_cast<TextureID>(a.source), a.sourceElement, a.sourceMip, a.sourceX, a.sourceY,
                             a.width, a.height, static_cast<TextureID>(a.destination), a.destinationElement,
                             a.destinationMip, a.destinationX, a.destinationY);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeAsyncUploadTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto texture = reader.Read<uint32_t>();
    auto* request = reader.Read<AsyncUploadRequest*>();
    const auto counter = static_cast<int32_t>(reader.Read<uint64_t>());
    const int32_t bufferSizeMB = reader.Read<int32_t>();
    if (reader.Failed())
        return true;
    device.AsyncUploadTexture(texture, request, counter, bufferSizeMB);
    return true;
}

bool GfxDeviceWorker::DecodeRegisterNativeTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const RegisterNativeTextureArgs& args = reader.Read<RegisterNativeTextureArgs>();
    device.RegisterNativeTexture(static_cast<TextureID>(args.texture), args.nativeTexture, args.dimension);
    return true;
}

bool GfxDeviceWorker::DecodeCreateSparseTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const CreateSparseTextureArgs args = reader.Read<CreateSparseTextureArgs>();
    if (reader.Failed())
        return true;
    const GfxDevice::TileSize tile = device.CreateSparseTexture(static_cast<TextureID>(args.texture), args.width,
                                                                args.height, args.format, args.mipCount);
    args.result[0] = tile.width;
    args.result[1] = tile.height;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeUploadSparseTextureTile(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const UploadSparseTextureTileArgs args = reader.Read<UploadSparseTextureTileArgs>();
    const void* data = args.size > 0 ? reader.ReadBlock(static_cast<uint32_t>(args.size), false, m_TempBlock) : nullptr;
    if (reader.Failed())
        return true;
    device.UploadSparseTextureTile(static_cast<TextureID>(args.texture), args.tileX, args.tileY, args.mip, data,
                                   args.size, args.rowBytes);
    reader.Publish();
    std::vector<uint8_t>().swap(m_TempBlock);
    return true;
}
