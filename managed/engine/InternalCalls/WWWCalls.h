#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.WWW: the object's first field holds its native download, zero once disposed.
#define TESSALY_WWW_INTERNAL_CALLS(X)                                                                                  \
    X(WWWDestroyWWW, "TessalyEngine.WWW", "DestroyWWW", "(System.Boolean)", void(pravix::Object*, bool))               \
    X(WWWGetBytes, "TessalyEngine.WWW", "get_bytes", "()", pravix::Array<uint8_t>*(pravix::Object*))                   \
    X(WWWGetError, "TessalyEngine.WWW", "get_error", "()", pravix::String*(pravix::Object*))                           \
    X(WWWGetIsDone, "TessalyEngine.WWW", "get_isDone", "()", bool(pravix::Object*))                                    \
    X(WWWGetResponseHeadersString, "TessalyEngine.WWW", "get_responseHeadersString", "()",                             \
      pravix::String*(pravix::Object*))                                                                                \
    X(WWWGetUploadProgress, "TessalyEngine.WWW", "get_uploadProgress", "()", float(pravix::Object*))                   \
    X(WWWInitWWW, "TessalyEngine.WWW", "InitWWW", "(System.String,System.Byte[],System.String[])",                     \
      void(pravix::Object*, pravix::String*, pravix::Array<uint8_t>*, pravix::Array<pravix::Ref<pravix::String>>*))

namespace TessalyEngine::InternalCalls
{
TESSALY_WWW_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
