#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

// Quad transform kernels used by sprite batching. A source vertex is 20 bytes: position (3 floats)
// and texture coordinate (2 floats). The one colour value is written into every output vertex.
// Output vertices, packed:
//   kernel 0  position, colour, uv                     24 bytes
//   kernel 1  position, normal, colour, uv             36 bytes
//   kernel 2  position, normal, colour, uv, tangent    52 bytes
// Sprites are flat, so the normal is the same for every vertex: the negated third matrix column;
// the tangent is the first column with w = -1. The kernels transform every whole 20-byte vertex
// between source and sourceEnd (none: nothing is written) and write nothing past the last output
// vertex. Any thread; the kernels keep no state.
using TransformVerticesQuadKernel = void (*)(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                             void* destination, uint32_t colour);

constexpr int kTransformVerticesQuadPositions = 0;
constexpr int kTransformVerticesQuadNormals = 1;
constexpr int kTransformVerticesQuadTangents = 2;
constexpr int kTransformVerticesQuadKernelCount = 3;
constexpr uint32_t kTransformVerticesQuadSourceStride = 20;

// The AVX2 loops where the processor has them, else the SSE2 ones; the same results either way.
extern const TransformVerticesQuadKernel TransformVerticesNeon[kTransformVerticesQuadKernelCount];
// The SSE2 loops, on every x86-64 processor.
extern const TransformVerticesQuadKernel TransformVerticesQuadSse2[kTransformVerticesQuadKernelCount];
