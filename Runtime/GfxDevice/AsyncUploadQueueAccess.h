#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class GfxDevice;
struct AsyncUploadRequest;

// The asynchronous texture-upload queue lives above this module; its module registers the bodies the
// device's upload slots run. Without one they do nothing.
struct AsyncUploadQueueAccess
{
    void (*processUploads)(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture);
    // Uploads until the request, as submitted with the counter, is done.
    void (*uploadUntilDone)(GfxDevice& device, uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                            int32_t bufferSizeMB);
};
inline void RegisterAsyncUploadQueueAccess(const AsyncUploadQueueAccess* access)
{
    ModuleServiceSlot<const AsyncUploadQueueAccess>::Set(access);
}
// Null while nobody has registered one.
inline const AsyncUploadQueueAccess* RegisteredAsyncUploadQueueAccess()
{
    return ModuleServiceSlot<const AsyncUploadQueueAccess>::Get();
}
