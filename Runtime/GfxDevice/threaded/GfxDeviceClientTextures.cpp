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
    m_CaptureOneShot |= m_Capturing;
    EncodeUploadTexture2D(texture, upload);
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

// A refused upload is done with the bytes: their release runs here.
bool GfxDeviceClient::ArrayElementsFit(const GfxBulkData& data, int64_t elementSize, int64_t elements, const char* call)
{
    if (elementSize < 0 || elements < 0 || (elements > 0 && elementSize > INT32_MAX / elements))
        ErrorString(FormatToString("%s: the data size does not fit a device command", call).c_str());
    else if (uint64_t(elementSize * elements) > data.ByteCount())
        ErrorString(FormatToString("%s: the data is shorter than its elements", call).c_str());
    else
        return true;
    data.Release();
    return false;
}

void GfxDeviceClient::UploadTexture2DArray(TextureID texture, const GfxBulkData& data, int64_t elementSize,
                                           int32_t width, int32_t height, int32_t elementCount, int32_t format,
                                           int32_t mipCount, uint32_t uploadFlags)
{
    if (!ArrayElementsFit(data, elementSize, elementCount, "UploadTexture2DArray"))
        return;
    m_CaptureOneShot |= m_Capturing;
    EncodeUploadTexture2DArray(texture, data, elementSize, width, height, elementCount, format, mipCount, uploadFlags);
}

void GfxDeviceClient::UploadTextureCubeArray(TextureID texture, const GfxBulkData& data, int64_t faceDataSize,
                                             int32_t faceSize, int32_t cubeCount, int32_t format, int32_t mipCount,
                                             uint32_t uploadFlags)
{
    if (!ArrayElementsFit(data, faceDataSize, int64_t{cubeCount} * kCubeArrayFaces, "UploadTextureCubeArray"))
        return;
    m_CaptureOneShot |= m_Capturing;
    EncodeUploadTextureCubeArray(texture, data, faceDataSize, faceSize, cubeCount, format, mipCount, uploadFlags);
}
