#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What one draw of a mesh binds: filled per draw, never kept.
struct MeshBuffers
{
    static constexpr int kMaxStreams = 8;

    GfxBuffer* indexBuffer = nullptr;
    int32_t streamCount = 0;
    VertexStreamSource streams[kMaxStreams] = {};
    VertexDeclaration* declaration = nullptr;
};
