#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesScalar.h"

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

// One mesh's vertices into world space for dynamic batching, packed as TransformVerticesScalar lays
// them out. The vector kernels run when nothing is generated, the extra data is whole words (at most
// five) read at the vertex stride, the normal (if any) sits right behind the position and a tangent
// comes only with a normal; every other source takes the scalar routine. Answers the bytes written.
size_t TransformVertices(void* destination, const Matrix4x4f& matrix, const TransformVerticesSource& source);
