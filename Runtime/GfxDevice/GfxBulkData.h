#pragma once
#include <cstdint>

// Bytes a device operation takes whole: where they are and how many. They stay the caller's, valid for
// the call only, and the caller releases them once it returns; a device that needs them later copies
// them, as the threaded client's stream does.
struct GfxBulkData
{
    const void* bytes = nullptr;
    uint64_t size = 0;
};
