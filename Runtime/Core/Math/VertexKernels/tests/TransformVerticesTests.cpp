#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesQuad.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesStrided.h"

namespace transformverticestests
{
constexpr uint8_t kCanary = 0xCD;
constexpr size_t kCanaryBytes = 32;

Matrix4x4f RandomMatrix(std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist(-4.0f, 4.0f);
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i)
        m[i] = dist(rng);
    return m;
}

std::vector<uint8_t> RandomFloats(std::mt19937& rng, size_t bytes)
{
    std::uniform_real_distribution<float> dist(-10.0f, 10.0f);
    std::vector<uint8_t> data(bytes);
    for (size_t i = 0; i + 4 <= bytes; i += 4)
    {
        const float f = dist(rng);
        std::memcpy(&data[i], &f, 4);
    }
    return data;
}

void ReferencePoint(const Matrix4x4f& m, const float* v, float* out, bool translate)
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + (translate ? m[12 + r] : 0.0f);
}

void ExpectFloatsNear(const uint8_t* actual, const float* expected, int count, const char* what, size_t vertex)
{
    for (int k = 0; k < count; ++k)
    {
        float a;
        std::memcpy(&a, actual + 4 * k, 4);
        EXPECT_NEAR(a, expected[k], 1e-3f) << what << " component " << k << " of vertex " << vertex;
    }
}

void ExpectCanary(const std::vector<uint8_t>& buffer, size_t from)
{
    for (size_t i = from; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], kCanary) << "byte " << i - from << " past the last vertex was written";
}

float ReadFloat(const uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
} // namespace transformverticestests

TEST(TransformVerticesStrided, EveryEntryMatchesScalarReferenceAndStopsAtLastVertex)
{
    using namespace transformverticestests;
    std::mt19937 rng(1451);
    // A roomy stride, and the tightest one each group's source fields allow (the tangent and the extra
    // data come through their own pointers): the kernels read differently when the stride leaves no
    // word after the position or the normal.
    constexpr size_t kTightStrides[3] = {12, 24, 24};
    for (const auto& kernels : {TransformVerticesStrided, TransformVerticesStridedSse2})
        for (size_t count : {size_t(1), size_t(7)})
        {
            for (int entry = 0; entry < 2 * kTransformVerticesStridedKernelCount; ++entry)
            {
                const int group = entry % kTransformVerticesStridedKernelCount / kTransformVerticesStridedGroupSize;
                const size_t stride = entry < kTransformVerticesStridedKernelCount ? 64 : kTightStrides[group];
                const int kernel = entry % kTransformVerticesStridedKernelCount;
                SCOPED_TRACE(testing::Message()
                             << "entry " << kernel << ", stride " << stride << ", " << count << " vertices"
                             << (kernels == TransformVerticesStrided ? "" : ", SSE2"));
                const size_t extraBytes = 4 * static_cast<size_t>(kernel % kTransformVerticesStridedGroupSize);
                const size_t outStride = 12 + (group >= 1 ? 12 : 0) + extraBytes + (group == 2 ? 16 : 0);
                const Matrix4x4f m = RandomMatrix(rng);
                const std::vector<uint8_t> source = RandomFloats(rng, count * stride);
                // Extra data read through its own pointer may run past the last stride at a tight one.
                const std::vector<uint8_t> extra = RandomFloats(rng, count * stride + extraBytes);
                const std::vector<uint8_t> tangents = RandomFloats(rng, count * stride);
                std::vector<uint8_t> out(count * outStride + kCanaryBytes, kCanary);

                kernels[kernel](source.data(), source.data() + count * stride, extraBytes ? extra.data() : nullptr, m,
                                out.data(), stride, tangents.data());

                for (size_t i = 0; i < count; ++i)
                {
                    const float* v = reinterpret_cast<const float*>(&source[i * stride]);
                    const uint8_t* o = &out[i * outStride];
                    float expected[3];
                    ReferencePoint(m, v, expected, true);
                    ExpectFloatsNear(o, expected, 3, "position", i);
                    o += 12;
                    if (group >= 1)
                    {
                        ReferencePoint(m, v + 3, expected, false);
                        ExpectFloatsNear(o, expected, 3, "normal", i);
                        o += 12;
                    }
                    EXPECT_EQ(std::memcmp(o, &extra[i * stride], extraBytes), 0) << "extra data of vertex " << i;
                    o += extraBytes;
                    if (group == 2)
                    {
                        const float* t = reinterpret_cast<const float*>(&tangents[i * stride]);
                        ReferencePoint(m, t, expected, false);
                        ExpectFloatsNear(o, expected, 3, "tangent", i);
                        EXPECT_EQ(std::memcmp(o + 12, t + 3, 4), 0) << "tangent w of vertex " << i;
                    }
                }
                ExpectCanary(out, count * outStride);
            }
        }
}

TEST(TransformVerticesStrided, TangentsWithEightExtraBytesWritePositionNormalExtraTangent)
{
    using namespace transformverticestests;
    const float vertex[10] = {1, 2, 3, 0, 0, 1, 1, 0, 0, -1};
    const uint32_t extra[2] = {0xAABBCCDD, 0x11223344};
    Matrix4x4f m;
    m.MakeScale(Vector3f(2, 3, 4));
    std::vector<uint8_t> out(48 + kCanaryBytes, kCanary);

    TransformVerticesStrided[kTransformVerticesStridedTangentsGroup + 2](vertex, vertex + 10, extra, m, out.data(),
                                                                         sizeof(vertex), vertex + 6);

    const float expected[10] = {2, 6, 12, 0, 0, 4, 2, 0, 0, -1};
    ExpectFloatsNear(out.data(), expected, 6, "position and normal", 0);
    EXPECT_EQ(std::memcmp(&out[24], extra, 8), 0);
    ExpectFloatsNear(&out[32], expected + 6, 4, "tangent", 0);
    EXPECT_EQ(ReadFloat(&out[44]), -1.0f);
    ExpectCanary(out, 48);
}

TEST(TransformVerticesStrided, TranslationMovesPositionsOnly)
{
    using namespace transformverticestests;
    const float vertex[10] = {1, 2, 3, 0.6f, 0.8f, 0, 0, 1, 0, 1};
    Matrix4x4f m;
    m.MakeTranslation(Vector3f(10, 20, 30));
    float out[10];

    TransformVerticesStrided[kTransformVerticesStridedTangentsGroup](vertex, vertex + 10, nullptr, m, out,
                                                                     sizeof(vertex), vertex + 6);

    const float expected[10] = {11, 22, 33, 0.6f, 0.8f, 0, 0, 1, 0, 1};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(out[k], expected[k]) << k;
}

TEST(TransformVerticesStrided, RangeWithoutWholeVertexWritesNothing)
{
    using namespace transformverticestests;
    const float vertex[6] = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> out(kCanaryBytes, kCanary);
    for (const size_t bytes : {size_t(0), size_t(20)})
    {
        for (int entry = 0; entry < kTransformVerticesStridedKernelCount; ++entry)
            TransformVerticesStrided[entry](vertex, reinterpret_cast<const uint8_t*>(vertex) + bytes, vertex,
                                            Matrix4x4f::identity, out.data(), 24, vertex);
    }
    TransformVerticesStrided[0](vertex, vertex, nullptr, Matrix4x4f::identity, out.data(), 0, nullptr);
    ExpectCanary(out, 0);
}

TEST(TransformVerticesQuad, KernelsMatchReferenceWithFlatNormalAndTangent)
{
    using namespace transformverticestests;
    std::mt19937 rng(20);
    constexpr size_t kCount = 5;
    constexpr uint32_t kColour = 0x80FF4020;
    const size_t outStrides[kTransformVerticesQuadKernelCount] = {24, 36, 52};
    for (const auto& kernels : {TransformVerticesNeon, TransformVerticesQuadSse2})
        for (int kernel = 0; kernel < kTransformVerticesQuadKernelCount; ++kernel)
        {
            SCOPED_TRACE(testing::Message()
                         << "kernel " << kernel << (kernels == TransformVerticesNeon ? "" : ", SSE2"));
            const Matrix4x4f m = RandomMatrix(rng);
            const std::vector<uint8_t> source = RandomFloats(rng, kCount * kTransformVerticesQuadSourceStride);
            const size_t outStride = outStrides[kernel];
            std::vector<uint8_t> out(kCount * outStride + kCanaryBytes, kCanary);

            kernels[kernel](source.data(), source.data() + source.size(), m, out.data(), kColour);

            const float normal[3] = {-m[8], -m[9], -m[10]};
            const float tangent[4] = {m[0], m[1], m[2], -1.0f};
            for (size_t i = 0; i < kCount; ++i)
            {
                const uint8_t* s = &source[i * kTransformVerticesQuadSourceStride];
                const uint8_t* o = &out[i * outStride];
                float expected[3];
                ReferencePoint(m, reinterpret_cast<const float*>(s), expected, true);
                ExpectFloatsNear(o, expected, 3, "position", i);
                o += 12;
                if (kernel != kTransformVerticesQuadPositions)
                {
                    EXPECT_EQ(std::memcmp(o, normal, 12), 0) << "normal of vertex " << i;
                    o += 12;
                }
                EXPECT_EQ(std::memcmp(o, &kColour, 4), 0) << "colour of vertex " << i;
                EXPECT_EQ(std::memcmp(o + 4, s + 12, 8), 0) << "uv of vertex " << i;
                o += 12;
                if (kernel == kTransformVerticesQuadTangents)
                {
                    EXPECT_EQ(std::memcmp(o, tangent, 16), 0) << "tangent of vertex " << i;
                }
            }
            ExpectCanary(out, kCount * outStride);
        }
}
