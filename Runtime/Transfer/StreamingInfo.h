#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

// Where an object's bulk data lives outside the object: a byte range of another file.
struct StreamingInfo
{
    uint32_t offset = 0;
    uint32_t size = 0;
    EngineString path;
};
