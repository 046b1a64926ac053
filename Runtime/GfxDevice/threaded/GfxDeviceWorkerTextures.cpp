#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"

// The caller waits for the device's answer, except for a captured upload, which carries null.
bool GfxDeviceWorker::DecodeUploadTextureCube(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const UploadTextureCubeArgs a = reader.Read<UploadTextureCubeArgs>();
    const bool byReference = (a.uploadFlags & kUploadDataByReference) != 0;
    const auto bytes = static_cast<uint32_t>(std::max(a.dataSize, 0));
    const void* block = reader.ReadBlock(bytes, byReference, m_TempBlock);
    const auto* data = byReference || bytes != 0 ? static_cast<const uint8_t*>(block) : nullptr;
    if (reader.Failed())
        return true;
    const bool uploaded = device.UploadTextureCube(static_cast<TextureID>(a.texture), data, a.dataSize, a.faceDataSize,
                                                   a.size, a.format, a.mipCount, a.uploadFlags, a.colorSpace);
    reader.Publish();
    reader.DropStreamedCopy();
    if (a.result != nullptr)
    {
        *a.result = uploaded ? 1 : 0;
        m_ReplySemaphore.Signal();
    }
    return true;
}
