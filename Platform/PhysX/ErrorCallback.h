#pragma once
#include <cstdint>

namespace physx
{
// The kinds of report; each is one bit so that a mask selects which ones reach the callback.
enum ErrorCode : uint32_t
{
    kNoError = 0,
    kDebugInfo = 1,
    kDebugWarning = 2,
    kInvalidParameter = 4,
    kInvalidOperation = 8,
    kOutOfMemory = 16,
    kInternalError = 32,
    kAbort = 64,
    kPerfWarning = 128,
    kMaskAll = 0xFFFFFFFFu,
};

// Receives the layer's reports. May be called from worker threads during a step.
class PxErrorCallback
{
public:
    virtual ~PxErrorCallback() = default;
    virtual void ReportError(ErrorCode code, const char* message, const char* file, int line) = 0;
};
} // namespace physx
