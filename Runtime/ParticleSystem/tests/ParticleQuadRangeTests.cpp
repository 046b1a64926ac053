#include <gtest/gtest.h>

#include <vector>

#include "Runtime/ParticleSystem/Renderer/ParticleQuadRanges.h"

TEST(ParticleQuadRanges, FortyThousandBillboardsDrawInThreePiecesOfSixteenBitReach)
{
    dynamic_array<ChunkDrawRange> ranges;
    AppendParticleQuadRanges(40000, 36, 720, ranges);
    ASSERT_EQ(ranges.size(), 3u);
    const uint32_t pieces[] = {16384, 16384, 7232};
    uint32_t vertexByte = 720;
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ranges[i].stride, 36u);
        EXPECT_EQ(ranges[i].vertexByteOffset, vertexByte) << i;
        EXPECT_EQ(ranges[i].vertexCount, 4 * pieces[i]) << i;
        EXPECT_EQ(ranges[i].indexByteOffset, 0u);
        EXPECT_EQ(ranges[i].indexCount, 6 * pieces[i]) << i;
        vertexByte += 4 * pieces[i] * 36;
    }

    ranges.clear();
    AppendParticleQuadRanges(0, 36, 0, ranges);
    EXPECT_TRUE(ranges.empty());
    AppendParticleQuadRanges(16384, 36, 0, ranges);
    EXPECT_EQ(ranges.size(), 1u);
}

TEST(ParticleQuadRanges, TheSharedIndexListDrawsEachQuadAsTwoTrianglesAndIgnoresAPartialQuad)
{
    std::vector<uint16_t> indices(14, 0xAAAA);
    WriteSharedQuadIndices(indices.data(), 14);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0xAAAA, 0xAAAA}));
    std::vector<uint16_t> few(5, 0xAAAA);
    WriteSharedQuadIndices(few.data(), 5);
    EXPECT_EQ(few, std::vector<uint16_t>(5, 0xAAAA));
}
