#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The current quality level's pace of streamed uploads: milliseconds per frame ("asyncUploadTimeSlice")
// and megabytes of the read buffer ("asyncUploadBufferSize"). The quality settings live in a module
// textures do not link; the player fills this slot, and without it a new level's defaults hold.
struct AsyncUploadQualityLevel
{
    int32_t timeSliceMs = 2;
    int32_t bufferSizeMB = 4;
};

using AsyncUploadQualityReader = AsyncUploadQualityLevel (*)();

inline void SetAsyncUploadQualityReader(AsyncUploadQualityReader reader)
{
    ModuleServiceSlot<AsyncUploadQualityLevel, AsyncUploadQualityReader>::Set(reader);
}
inline AsyncUploadQualityLevel CurrentAsyncUploadQualityLevel()
{
    const AsyncUploadQualityReader reader = ModuleServiceSlot<AsyncUploadQualityLevel, AsyncUploadQualityReader>::Get();
    return reader != nullptr ? reader() : AsyncUploadQualityLevel();
}
