#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxDevice;
class GfxDeviceStats;
struct BatchVertexSource;
class VertexDeclaration;

// The dynamic-batch part of a device: meshes transformed on the CPU into one chunk of the device's dynamic
// buffer and drawn as one. Quads are written as triangle lists. A batch whose chunk could not be had
// stays closed, and adding to it or ending it does nothing.
class GfxDynamicBatch
{
public:
    bool IsOpen() const { return m_Batch.open; }

    void Begin(GfxDevice& device, const uint32_t* drawRecord, uint32_t channelMask, int32_t stride,
               VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices, GfxPrimitiveType topology);
    void Add(const Matrix4x4f& matrix, const BatchVertexSource& source, int32_t firstVertex, int32_t vertexCount,
             const uint16_t* indices, int32_t indexCount);
    // Draws the chunk with an identity world matrix and counts the batch into the stats.
    void End(GfxDevice& device, GfxDeviceStats& stats, uint32_t cullFlipValue);

private:
    struct OpenBatch
    {
        bool open = false;
        uint64_t startTicks = 0;
        uint32_t drawRecord = 0;
        uint32_t channelMask = 0;
        int32_t maxVertices = 0;
        int32_t maxIndices = 0;
        int32_t vertexCount = 0;
        int32_t indexCount = 0;
        int32_t pieces = 0;
        GfxPrimitiveType topology = kPrimitiveTriangles;
        int32_t stride = 0;
        DynamicVBOChunkHandle chunk;
        uint8_t* vertexWrite = nullptr;
        uint16_t* indexWrite = nullptr;
        VertexDeclaration* declaration = nullptr;
    };

    OpenBatch m_Batch;
    // Quads rewritten as triangles; kept between batches so that adding geometry allocates nothing.
    dynamic_array<uint16_t> m_QuadIndexScratch{kMemGfxDevice};
};
