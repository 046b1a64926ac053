#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/DynamicVBO.h"

#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"

// The first fields of every record a geometry job function receives; the device fills them before the job
// runs. A null pointer means there is nothing to write into: the job must check.
struct GeometryJobData
{
    void* vertices;
    void* indices;
    int32_t vertexBytes;
    int32_t indexBytes;
};

// A renderer's request to fill parts of its own device buffers on a worker thread.
struct GeometryJob
{
    uint32_t fence; // from AllocateGeometryJobFence
    GeometryJobData* data;
    GfxBuffer* vertexBuffer;
    int32_t vertexOffset;
    int32_t vertexBytes;
    GfxBuffer* indexBuffer;
    int32_t indexOffset;
    int32_t indexBytes;
};

// One job of a set that fills one shared dynamic chunk; the device fills the two pointers.
struct DynamicGeometryJob
{
    void* vertices;
    uint16_t* indices;
    int32_t vertexCount;
    int32_t indexCount;
    int32_t vertexStride;
    int32_t extra; // the job's own
};

// The job function runs once per job with the set as its data, the cleanup once after the last.
struct DynamicGeometryJobSet
{
    DynamicGeometryJob* jobs;
    void* sharedData;
    uint32_t fence;
};

// What the device keeps of a scheduled job until it is ended.
struct GeometryJobEntry
{
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    int32_t vertexBytes = 0;
    int32_t indexBytes = 0;
    JobGroupHandle fence;
    int32_t dynamicVertexCount = 0;
    int32_t dynamicIndexCount = 0;
};

constexpr int kMaxBatchVertexStreams = 4;

// The vertices of a mesh as the batch reads them: up to four interleaved streams and the channel table.
struct BatchVertexSource
{
    const uint8_t* streams[kMaxBatchVertexStreams];
    uint32_t strides[kMaxBatchVertexStreams];
    ChannelInfo channels[kVertexChannelCount];
};

// Copies n indices adding baseVertex - firstVertex. Joining strips (connect) repeats dst[-1] and the first
// index first, and the last index after an odd count, so the next strip keeps its winding. Returns the
// indices written.
int32_t CopyIndicesWithOffset(uint16_t* dst, const uint16_t* src, uint32_t byteOffset, int32_t n, int32_t firstVertex,
                              int32_t baseVertex, bool connectStrips);

// Whether TransformBatchVertices can read the source for the channels: positions as three floats with a
// float normal right behind them, every other channel at the position stream's stride, at most 20 bytes of
// copied channels in whole words.
bool CanTransformBatchVertices(const BatchVertexSource& source, uint32_t channelMask);

// Transforms positions (with the normal for channel bit 1 and the tangent for bit 7) and copies the channels
// of bits 2-6 that are set, packed behind them. Returns the vertices written, 0 when the source cannot be
// read that way.
int32_t TransformBatchVertices(void* destination, const Matrix4x4f& matrix, const BatchVertexSource& source,
                               int32_t firstVertex, int32_t vertexCount, uint32_t channelMask);
