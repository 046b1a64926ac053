#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// One streamed texture upload: where its pixels are stored and what the device must make of them.
// The texture fills it on the main thread; the manager reads the file and hands the request to the device.
struct AsyncUploadRequest
{
    // Bumped by the device thread when the upload completes (or fails), so the handle stops matching;
    // read with LoadGeneration from any thread.
    int32_t generation = 0;

    int32_t LoadGeneration() const
    {
        return std::atomic_ref<int32_t>(const_cast<int32_t&>(generation)).load(std::memory_order_acquire);
    }

    EngineString streamPath; // absolute
    EngineString objectName;
    uint32_t streamOffset = 0;
    uint32_t streamSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipCount = 1;
    int32_t usageMode = 0;
    int32_t colorSpace = 0;
    int32_t dimension = kTexDim2D;
    bool hasMipMaps = false;
    int32_t format = 0;
    int32_t wrapMode = 0;
    int32_t filterMode = 0;
    int32_t anisotropy = 1;
    float mipBias = 0.0f;
    TextureID textureId = 0;
    int32_t imageSize = 0;
    int32_t imageCount = 0;

    // The device cannot take the stored size: the pixels are rescaled (or padded) first.
    bool needsConversion = false;
    int32_t convertedFormat = 0;
    int32_t rescaledWidth = 0;
    int32_t rescaledHeight = 0;
    int64_t rescaledSize = 0;
    int32_t paddedWidth = 0;
    int32_t paddedHeight = 0;
    int64_t paddedSize = 0;
    int32_t uploadMipCount = 1;
    // Non-zero when the pixels also go up at their own size under this id.
    TextureID secondTextureId = 0;
};

// What a texture keeps of a queued request: pending while the record still carries its generation.
struct AsyncUploadHandle
{
    AsyncUploadRequest* request = nullptr;
    int32_t generation = 0;

    bool IsPending() const { return request != nullptr && request->LoadGeneration() == generation; }
};

// The asynchronous upload manager: lends out request records and queues the filled ones. Main thread.
class AsyncUploadManager
{
public:
    virtual ~AsyncUploadManager() = default;

    // A free record, reset to its defaults; the caller fills it and queues it.
    virtual AsyncUploadRequest* AcquireRequest() = 0;
    virtual AsyncUploadHandle QueueRequest(AsyncUploadRequest* request) = 0;
    // The current quality level's "asyncUploadBufferSize", which a texture passes on to the device.
    virtual int32_t GetUploadBufferSizeMB() const = 0;
    // Hands the current quality level's time slice and buffer size to the device, which uploads in
    // that slice; once a frame, and at each update of the preload manager.
    virtual void ApplyQualitySettings() = 0;
};

// Filled by the module that streams texture data; until it is built no texture streams, and a
// streamed texture reports that it has no data at its awake step.
inline void SetAsyncUploadManager(AsyncUploadManager* manager)
{
    ModuleServiceSlot<AsyncUploadManager>::Set(manager);
}
inline AsyncUploadManager* AsyncUploadManagerInstance()
{
    return ModuleServiceSlot<AsyncUploadManager>::Get();
}
