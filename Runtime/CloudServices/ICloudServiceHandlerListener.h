#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
// What a cloud service handler tells its owner about the files in its folder.
class ICloudServiceHandlerListener
{
public:
    virtual ~ICloudServiceHandlerListener() = default;
    // Main thread, from the handler's update. changed is false only when the answer's ETag equals the
    // request's "If-None-Match".
    virtual void OnFileDownloaded(const EngineString& fileName, const EngineString& etag, bool changed,
                                  int32_t responseCode) = 0;
    // The handler's worker thread.
    virtual void OnFileRead(const EngineString& fileName, const EngineString& content, bool success) = 0;
};
} // namespace TessalyEngine::CloudWebService
