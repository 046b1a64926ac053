#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"

// Textures and debug labels. A captured call that changes a resource marks the capture one-shot: a
// display list must not do it again.

bool GfxDeviceClient::FitsSizeWord(int64_t size, const char* call)
{
    if (size >= 0 && size <= INT32_MAX)
        return true;
    ErrorString(FormatToString("%s: the data size does not fit a device command", call).c_str());
    return false;
}

template <class Args>
void GfxDeviceClient::WriteUpload(WorkerCommand command, const Args& args, const uint8_t* data, int64_t bytes,
                                  uint32_t uploadFlags)
{
    m_CaptureOneShot |= m_Capturing;
    WriteCommand(command);
    m_Writer.Write(args);
    m_Writer.WriteBlock(data, static_cast<uint32_t>(bytes), (uploadFlags & kUploadDataByReference) != 0);
    m_Writer.Publish();
}

void GfxDeviceClient::UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload)
{
    if (!FitsSizeWord(upload.dataSize, "UploadTexture2D"))
        return;
    const int32_t size = upload.data != nullptr ? static_cast<int32_t>(upload.dataSize) : 0;
    WriteUpload(WorkerCommand::UploadTexture2D,
                UploadTexture2DArgs{static_cast<int32_t>(texture), upload.dimension, size, upload.width, upload.height,
                                    upload.format, upload.mipCount, upload.uploadFlags, upload.usageMode,
                                    upload.colorSpace},
                upload.data, size, upload.uploadFlags);
}

bool GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize,
                                        int32_t size, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                        int32_t colorSpace)
{
    if (!FitsSizeWord(dataSize, "UploadTextureCube"))
        return false;
    const int32_t bytes = data != nullptr ? static_cast<int32_t>(dataSize) : 0;
    const bool capturing = m_Capturing;
    uint8_t result = 0;
    WriteUpload(WorkerCommand::UploadTextureCube,
                UploadTextureCubeArgs{static_cast<int32_t>(texture), bytes, faceDataSize, size, format, mipCount,
                                      uploadFlags, colorSpace, capturing ? nullptr : &result},
                data, bytes, uploadFlags);
    if (capturing)
        return true;
    WaitForReply();
    return !m_Worker->HasStopped() && result != 0;
}

int64_t GfxDeviceClient::ArrayUploadBytes(const uint8_t* data, int64_t dataSize, int64_t elementSize, int64_t elements,
                                          const char* call)
{
    if (elementSize < 0 || elements < 0 || (elements > 0 && elementSize > INT32_MAX / elements))
    {
        ErrorString(FormatToString("%s: the data size does not fit a device command", call).c_str());
        return -1;
    }
    const int64_t bytes = elementSize * elements;
    if (bytes > 0 && (data == nullptr || bytes > dataSize))
    {
        ErrorString(FormatToString("%s: the data is shorter than its elements", call).c_str());
        return -1;
    }
    return bytes;
}

void GfxDeviceClient::UploadTexture2DArray(TextureID texture, const uint8_t* data, int64_t dataSize,
                                           int64_t elementSize, int32_t width, int32_t height, int32_t elementCount,
                                           int32_t format, int32_t mipCount, uint32_t uploadFlags)
{
    const int64_t bytes = ArrayUploadBytes(data, dataSize, elementSize, elementCount, "UploadTexture2DArray");
    if (bytes < 0)
        return;
    WriteUpload(WorkerCommand::UploadTexture2DArray,
                UploadTexture2DArrayArgs{static_cast<int32_t>(texture), elementSize, width, height, elementCount,
                                         format, uint64_t{uploadFlags} << 32, mipCount},
                data, bytes, uploadFlags);
}

void GfxDeviceClient::UploadTextureCubeArray(TextureID texture, const uint8_t* data, int64_t dataSize,
                                             int64_t faceDataSize, int32_t faceSize, int32_t cubeCount, int32_t format,
                                             int32_t mipCount, uint32_t uploadFlags)
{
    const int64_t faces = cubeCount > INT32_MAX / kCubeArrayFaces ? -1 : int64_t{cubeCount} * kCubeArrayFaces;
    const int64_t bytes = ArrayUploadBytes(data, dataSize, faceDataSize, faces, "UploadTextureCubeArray");
    if (bytes < 0)
        return;
    WriteUpload(WorkerCommand::UploadTextureCubeArray,
                UploadTextureCubeArrayArgs{static_cast<int32_t>(texture), faceDataSize, faceSize, cubeCount, format,
                                           mipCount, uint64_t{uploadFlags}},
                data, bytes, uploadFlags);
}

void GfxDeviceClient::CopyTextureElement(TextureID source, int32_t sourceElement, int32_t sourceMip,
                                         TextureID destination, int32_t destinationElement, int32_t destinationMip)
{
    m_CaptureOneShot |= m_Capturing;
    WriteCommand(WorkerCommand::CopyTextureElement);
    m_Writer.Write(CopyTextureElementArgs{static_cast<int32_t>(source),
                                          sourceElement,
                                          sourceMip,
                                          static_cast<int32_t>(destination),
                                          destinationElement,
                                          destinationMip,
                                          {}});
    m_Writer.Publish();
}

void GfxDeviceClient::CopyTextureRegion(TextureID source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                                        int32_t sourceY, int32_t width, int32_t height, TextureID destination,
                                        int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                                        int32_t destinationY)
{
    m_CaptureOneShot |= m_Capturing;
    WriteCommand(WorkerCommand::CopyTextureRegion);
    m_Writer.Write(CopyTextureRegionArgs{static_cast<int32_t>(source),
                                         sourceElement,
                                         sourceMip,
                                         sourceX,
                                         sourceY,
                                         width,
                                         height,
                                         static_cast<int32_t>(destination),
                                         destinationElement,
                                         destinationMip,
                                         destinationX,
                                         destinationY,
                                         {}});
    m_Writer.Publish();
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t dimension)
{
    WriteCommand(WorkerCommand::RegisterNativeTexture);
    m_Writer.Write(RegisterNativeTextureArgs{static_cast<int32_t>(texture), nativeTexture, dimension});
    m_Writer.Publish();
}

GfxDevice::TileSize GfxDeviceClient::CreateSparseTexture(TextureID texture, int32_t width, int32_t height,
                                                         int32_t format, int32_t mipCount)
{
    // A device that cannot answer gives tiles of one texel, as one without sparse textures does.
    int32_t result[2] = {1, 1};
    if (RefusedWhileCapturing("CreateSparseTexture"))
        return TileSize{result[0], result[1]};
    WriteCommand(WorkerCommand::CreateSparseTexture);
    m_Writer.Write(CreateSparseTextureArgs{static_cast<int32_t>(texture), width, height, format, mipCount, 0, result});
    m_Writer.Publish();
    WaitForReply();
    return TileSize{result[0], result[1]};
}

void GfxDeviceClient::UploadSparseTextureTile(TextureID texture, int32_t tileX, int32_t tileY, int32_t mip,
                                              const void* data, int32_t size, int32_t rowBytes)
{
    const int32_t bytes = data != nullptr ? std::max(size, 0) : 0;
    m_CaptureOneShot |= m_Capturing;
    WriteCommand(WorkerCommand::UploadSparseTextureTile);
    m_Writer.Write(UploadSparseTextureTileArgs{static_cast<int32_t>(texture), tileX, tileY, mip, bytes, rowBytes});
    if (bytes != 0)
    {
        m_Writer.WriteBlock(data, static_cast<uint32_t>(bytes));
        m_Writer.Publish();
    }
}

template <class Object> void GfxDeviceClient::WriteDebugLabel(WorkerCommand command, Object object, const char* label)
{
    m_CaptureOneShot |= m_Capturing;
    const size_t limit = m_Capturing ? SIZE_MAX : size_t(m_Ring.GetMaxChunkSize());
    const size_t length = label != nullptr ? std::min(std::strlen(label), limit - 1) : 0;
    WriteCommand(command);
    m_Writer.Write(DebugLabelArgs<Object>{object, label != nullptr ? static_cast<uint32_t>(length + 1) : 0u});
    if (label != nullptr)
        m_Writer.WriteInline(std::string(label, length).c_str(), static_cast<uint32_t>(length + 1));
}

void GfxDeviceClient::SetTextureDebugLabel(TextureID texture, const char* label)
{
    WriteDebugLabel(WorkerCommand::SetTextureDebugLabel, static_cast<int32_t>(texture), label);
}

void GfxDeviceClient::SetSurfaceDebugLabel(RenderSurfaceBase* surface, const char* label)
{
    WriteDebugLabel(WorkerCommand::SetSurfaceDebugLabel, AsClientSurface(surface), label);
}

void GfxDeviceClient::SetBufferDebugLabel(GfxBuffer* buffer, const char* label)
{
    WriteDebugLabel(WorkerCommand::SetBufferDebugLabel, static_cast<ThreadedBuffer*>(buffer), label);
}

void GfxDeviceClient::SetResourceDebugLabel(GpuProgram* program, const char* label)
{
    WriteDebugLabel(WorkerCommand::SetResourceDebugLabel, program, label);
}

void GfxDeviceClient::AsyncUploadTexture(uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                                         int32_t bufferSizeMB)
{
    WriteCommand(WorkerCommand::AsyncUploadTexture);
    m_Writer.Write(texture);
    m_Writer.Write(request);
    m_Writer.Write(uint64_t(uint32_t(counter)));
    m_Writer.Write(bufferSizeMB);
    m_Writer.Publish();
}
