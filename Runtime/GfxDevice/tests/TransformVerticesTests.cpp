#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/GfxDevice/BatchVertexTransform.h"

namespace
{
// Position, normal, tangent and 24 bytes more: 64 bytes a vertex.
constexpr uint32_t kStride = 64;
constexpr uint32_t kVertexCount = 7;

struct Source
{
    std::vector<float> floats = std::vector<float>(kVertexCount * kStride / 4);
    Matrix4x4f matrix;

    Source()
    {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> value(-3.0f, 3.0f);
        for (float& f : floats)
            f = value(rng);
        for (int i = 0; i < 16; ++i)
            matrix[i] = value(rng);
    }
    TransformVerticesSource With(uint32_t extraBytes, uint32_t generation) const
    {
        TransformVerticesSource s;
        s.vertices = floats.data();
        s.vertexCount = kVertexCount;
        s.stride = kStride;
        s.normalOffset = 12;
        s.tangentOffset = 24;
        s.extra = extraBytes > 0 ? &floats[10] : nullptr;
        s.extraSize = extraBytes;
        s.extraStride = kStride;
        s.generation = generation;
        return s;
    }
};

std::vector<uint8_t> Transform(size_t (*transform)(void*, const Matrix4x4f&, const TransformVerticesSource&),
                               const Source& source, const TransformVerticesSource& s)
{
    std::vector<uint8_t> out(size_t(TransformVerticesOutputStride(s)) * kVertexCount, 0xCD);
    EXPECT_EQ(transform(out.data(), source.matrix, s), out.size());
    return out;
}

TEST(TransformVerticesDispatch, VectorKernelsGiveTheScalarLayout)
{
    const Source source;
    for (uint32_t extra : {0u, 8u, 20u})
    {
        const TransformVerticesSource s = source.With(extra, 0);
        const std::vector<uint8_t> vector = Transform(&TransformVertices, source, s);
        const std::vector<uint8_t> scalar = Transform(&TransformVerticesScalar, source, s);
        for (size_t i = 0; i < vector.size(); i += 4)
        {
            float a, b;
            std::memcpy(&a, &vector[i], 4);
            std::memcpy(&b, &scalar[i], 4);
            EXPECT_NEAR(a, b, 1e-4f * (1 + std::abs(b))) << "extra " << extra << " byte " << i;
        }
    }
}

TEST(TransformVerticesDispatch, ExtraDataBeyondFiveWordsOrGenerationTakesTheScalarRoutine)
{
    const Source source;
    for (const TransformVerticesSource& s :
         {source.With(24, 0), source.With(8, kGenerateColor), source.With(0, kNormalsInverseTranspose)})
        EXPECT_EQ(Transform(&TransformVertices, source, s), Transform(&TransformVerticesScalar, source, s));

    // 24 extra bytes sit between the normal and the tangent, copied as they were.
    const std::vector<uint8_t> out = Transform(&TransformVertices, source, source.With(24, 0));
    const uint32_t outStride = 12 + 12 + 24 + 16;
    for (uint32_t v = 0; v < kVertexCount; ++v)
        EXPECT_EQ(std::memcmp(&out[v * outStride + 24], &source.floats[v * kStride / 4 + 10], 24), 0) << v;
}
} // namespace
