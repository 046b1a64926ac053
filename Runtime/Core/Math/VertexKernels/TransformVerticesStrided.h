#pragma once
#include <cstddef>

#include "Runtime/Core/Math/Matrix4x4.h"

// Strided transform kernels used by mesh batching to write meshes into a shared vertex buffer.
// Each source vertex has its position at byte 0 and, where read, its normal at byte 12; the tangent
// (four floats) and the extra data are read through their own pointers, which advance by the same
// stride as the source. Positions are transformed as points, normals and tangent xyz as directions
// (no inverse-transpose, no renormalisation); a tangent's w and the extra bytes pass through.
//
// Output vertices are packed:
//   entries  0-5   position, extra                    12 + E bytes
//   entries  6-11  position, normal, extra            24 + E bytes
//   entries 12-17  position, normal, extra, tangent   40 + E bytes
// where an entry's place in its group is E / 4 (E = 0, 4, ..., 20 bytes of extra data).
//
// The kernels transform every whole stride between source and sourceEnd; a range that holds none
// writes nothing. extra may be null only when E is 0, tangent only outside entries 12-17. Nothing is
// written past the last output vertex. Any thread; the kernels keep no state.
using TransformVerticesStridedKernel = void (*)(const void* source, const void* sourceEnd, const void* extra,
                                                const Matrix4x4f& matrix, void* destination, size_t stride,
                                                const void* tangent);

constexpr int kTransformVerticesStridedGroupSize = 6;
constexpr int kTransformVerticesStridedKernelCount = 3 * kTransformVerticesStridedGroupSize;
constexpr int kTransformVerticesStridedNormalsGroup = kTransformVerticesStridedGroupSize;
constexpr int kTransformVerticesStridedTangentsGroup = 2 * kTransformVerticesStridedGroupSize;

// The AVX2 loops where the processor has them, else the SSE2 ones; the same results either way.
extern const TransformVerticesStridedKernel TransformVerticesStrided[kTransformVerticesStridedKernelCount];
// The SSE2 loops, on every x86-64 processor.
extern const TransformVerticesStridedKernel TransformVerticesStridedSse2[kTransformVerticesStridedKernelCount];
