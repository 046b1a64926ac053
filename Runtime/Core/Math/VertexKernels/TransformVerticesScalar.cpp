#include "Runtime/Core/Math/VertexKernels/TransformVerticesScalar.h"

#include <cstring>

#include "Runtime/Core/Math/Matrix3x3.h"

namespace transformverticesscalar
{
uint8_t* WriteFloats(uint8_t* out, const float* values, size_t count)
{
    std::memcpy(out, values, count * sizeof(float));
    return out + count * sizeof(float);
}

void Rotate(const Matrix3x3f& m, const float in[3], float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m.Get(r, 0) * in[0] + m.Get(r, 1) * in[1] + m.Get(r, 2) * in[2];
}

bool HasNormal(const TransformVerticesSource& s)
{
    return s.normalOffset >= 0 || (s.generation & kGenerateNormal) != 0;
}

bool HasTangent(const TransformVerticesSource& s)
{
    return s.tangentOffset >= 0 || (s.generation & kGenerateTangent) != 0;
}
} // namespace transformverticesscalar

uint32_t TransformVerticesOutputStride(const TransformVerticesSource& source)
{
    using namespace transformverticesscalar;
    return 12 + (HasNormal(source) ? 12 : 0) + ((source.generation & kGenerateColor) != 0 ? 4 : 0) +
           ((source.generation & kGenerateTexCoord) != 0 ? 8 : 0) + (source.extra != nullptr ? source.extraSize : 0) +
           (HasTangent(source) ? 16 : 0);
}

size_t TransformVerticesScalar(void* destination, const Matrix4x4f& matrix, const TransformVerticesSource& source)
{
    using namespace transformverticesscalar;
    const Matrix3x3f linear(matrix);
    Matrix3x3f normalMatrix = linear;
    if ((source.generation & kNormalsInverseTranspose) != 0)
        normalMatrix.InvertTranspose();
    const float generatedNormal[3] = {normalMatrix.Get(0, 2), normalMatrix.Get(1, 2), normalMatrix.Get(2, 2)};
    const float generatedTangent[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), 1.0f};
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    constexpr float kZeroTexCoord[2] = {0.0f, 0.0f};

    const uint8_t* in = static_cast<const uint8_t*>(source.vertices);
    const uint8_t* extra = static_cast<const uint8_t*>(source.extra);
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (uint32_t v = 0; v < source.vertexCount; ++v)
    {
        const uint8_t* vertex = in + size_t(v) * source.stride;
        float p[3];
        std::memcpy(p, vertex, sizeof(p));
        float position[3];
        for (int r = 0; r < 3; ++r)
            position[r] =
                matrix.Get(r, 0) * p[0] + matrix.Get(r, 1) * p[1] + matrix.Get(r, 2) * p[2] + matrix.Get(r, 3);
        out = WriteFloats(out, position, 3);
        if (source.normalOffset >= 0)
        {
            float n[3];
            float transformed[3];
            std::memcpy(n, vertex + source.normalOffset, sizeof(n));
            Rotate(normalMatrix, n, transformed);
            out = WriteFloats(out, transformed, 3);
        }
        else if ((source.generation & kGenerateNormal) != 0)
            out = WriteFloats(out, generatedNormal, 3);
        if ((source.generation & kGenerateColor) != 0)
        {
            std::memcpy(out, &kWhite, 4);
            out += 4;
        }
        if ((source.generation & kGenerateTexCoord) != 0)
            out = WriteFloats(out, kZeroTexCoord, 2);
        if (extra != nullptr && source.extraSize > 0)
        {
            std::memcpy(out, extra + size_t(v) * source.extraStride, source.extraSize);
            out += source.extraSize;
        }
        if (source.tangentOffset >= 0)
        {
            float t[4];
            std::memcpy(t, vertex + source.tangentOffset, sizeof(t));
            float transformed[4];
            Rotate(linear, t, transformed);
            transformed[3] = t[3];
            out = WriteFloats(out, transformed, 4);
        }
        else if ((source.generation & kGenerateTangent) != 0)
            out = WriteFloats(out, generatedTangent, 4);
    }
    return size_t(out - static_cast<uint8_t*>(destination));
}
