#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/VertexKernels/TransformVerticesScalar.h"

namespace
{
// Position, normal, tangent, 8 bytes of something else: 48 bytes.
constexpr uint32_t kStride = 48;

Matrix4x4f ScaleAndMove()
{
    Matrix4x4f m;
    m.MakeIdentity();
    m.Get(0, 0) = 2.0f;
    m.Get(1, 1) = 4.0f;
    m.Get(2, 2) = 0.5f;
    m.Get(0, 3) = 1.0f;
    m.Get(1, 3) = 2.0f;
    m.Get(2, 3) = 3.0f;
    return m;
}

std::vector<float> Floats(const std::vector<uint8_t>& bytes)
{
    std::vector<float> f(bytes.size() / 4);
    std::memcpy(f.data(), bytes.data(), f.size() * 4);
    return f;
}

TEST(ScalarVertexTransform, WritesEveryChannelInItsPlace)
{
    const float vertex[12] = {1, 1, 1, 0, 1, 1, 1, 0, 0, -1, 7, 8};
    TransformVerticesSource source;
    source.vertices = vertex;
    source.vertexCount = 1;
    source.stride = kStride;
    source.normalOffset = 12;
    source.tangentOffset = 24;
    source.extra = &vertex[10];
    source.extraSize = 8;
    source.extraStride = kStride;
    source.generation = kGenerateColor | kGenerateTexCoord;
    ASSERT_EQ(TransformVerticesOutputStride(source), 12u + 12 + 4 + 8 + 8 + 16);
    std::vector<uint8_t> out(TransformVerticesOutputStride(source), 0xCD);
    ASSERT_EQ(TransformVerticesScalar(out.data(), ScaleAndMove(), source), out.size());
    const std::vector<float> f = Floats(out);
    EXPECT_EQ((std::vector<float>(f.begin(), f.begin() + 6)), (std::vector<float>{3, 6, 3.5f, 0, 4, 0.5f}));
    uint32_t colour;
    std::memcpy(&colour, &out[24], 4);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ((std::vector<float>(f.begin() + 7, f.end())), (std::vector<float>{0, 0, 7, 8, 2, 0, 0, -1}));
}

TEST(ScalarVertexTransform, GeneratedNormalsAndTangentsFollowTheMatrix)
{
    const float vertex[3] = {0, 0, 0};
    TransformVerticesSource source;
    source.vertices = vertex;
    source.vertexCount = 1;
    source.stride = 12;
    source.generation = kGenerateNormal | kGenerateTangent;
    std::vector<uint8_t> out(TransformVerticesOutputStride(source));
    ASSERT_EQ(out.size(), 40u);
    TransformVerticesScalar(out.data(), ScaleAndMove(), source);
    EXPECT_EQ(Floats(out), (std::vector<float>{1, 2, 3, 0, 0, 0.5f, 2, 0, 0, 1}));

    // Through the inverse transpose the +z normal of a squashed axis grows instead.
    source.generation |= kNormalsInverseTranspose;
    TransformVerticesScalar(out.data(), ScaleAndMove(), source);
    EXPECT_EQ(Floats(out), (std::vector<float>{1, 2, 3, 0, 0, 2, 2, 0, 0, 1}));
}
} // namespace
