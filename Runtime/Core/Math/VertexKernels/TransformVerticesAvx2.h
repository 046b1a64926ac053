#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/VertexKernels/TransformVerticesQuad.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesStrided.h"

// The strided and quad kernels' loops compiled for AVX2, behind the checks of the public tables (whole
// vertices counted; call only where skinvertices::ProcessorHasAvx2Fma). Vector components come
// straight from memory as broadcasts, which leaves the shuffle unit free; multiplies and adds stay
// separate (no FMA), so the results are those of the SSE2 loops bit for bit.
namespace transformverticesavx2
{
using StridedBody = void (*)(const uint8_t* src, size_t count, const uint8_t* extra, const float* matrix, uint8_t* dst,
                             size_t stride, const uint8_t* tangent);
using QuadBody = void (*)(const uint8_t* src, size_t count, const float* matrix, uint8_t* dst, uint32_t colour);

extern const StridedBody kStridedBodies[kTransformVerticesStridedKernelCount];
extern const QuadBody kQuadBodies[kTransformVerticesQuadKernelCount];
} // namespace transformverticesavx2
