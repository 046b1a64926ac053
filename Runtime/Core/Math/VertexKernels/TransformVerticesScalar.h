#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

// What the transform writes besides the channels the source has.
enum TransformVertexGeneration : uint32_t
{
    kGenerateNormal = 1,
    kGenerateColor = 2,
    kGenerateTexCoord = 4,
    kGenerateTangent = 8,
    // Normals through the inverse transpose of the 3 x 3 part, for matrices that do not keep angles.
    kNormalsInverseTranspose = 0x10,
};

// One mesh's vertices for the scalar transform. Offsets are -1 for a channel the source lacks; the extra
// data (extraSize bytes per vertex, copied verbatim) advances by its own stride.
struct TransformVerticesSource
{
    const void* vertices = nullptr;
    uint32_t vertexCount = 0;
    uint32_t stride = 0;
    int32_t normalOffset = -1;
    int32_t tangentOffset = -1;
    const void* extra = nullptr;
    uint32_t extraSize = 0;
    uint32_t extraStride = 0;
    uint32_t generation = 0;
};

// Bytes per output vertex for the source's channels and generation flags.
uint32_t TransformVerticesOutputStride(const TransformVerticesSource& source);

// The general form of the batch transform, every vertex packed into the destination: position (the
// matrix applied to the point, 3 floats); normal (3 floats: the source's through the normal matrix, or,
// with kGenerateNormal and no source normal, the normal matrix's third column); colour 0xFFFFFFFF with
// kGenerateColor; texture coordinate (0, 0) with kGenerateTexCoord; the extra bytes; tangent (4 floats:
// the source's xyz through the 3 x 3 part with its w kept, or, with kGenerateTangent and no source
// tangent, the matrix's first column and 1). The same layout as the vector kernels where they apply.
// Answers the bytes written. Any thread.
size_t TransformVerticesScalar(void* destination, const Matrix4x4f& matrix, const TransformVerticesSource& source);
