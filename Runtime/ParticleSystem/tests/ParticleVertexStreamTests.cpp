#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"

TEST(ParticleVertexStreams, StridesAndOffsetsFollowTheLayoutOrderWithTheTangentLast)
{
    constexpr uint32_t kEveryStream = 0x3FFF;
    struct Case
    {
        uint32_t mask;
        uint32_t stride;
    };
    const Case cases[] = {
        {kDefaultParticleStreamMask, 36},
        {kEveryStream, 176},
        // The position is there even when the mask leaves it out.
        {0, 12},
        {kStreamColor, 16},
        {kStreamTangent | kStreamUV2Blend, 44},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetParticleVertexStride(c.mask), c.stride) << c.mask;
    EXPECT_EQ(GetParticleVertexStreamOffset(kEveryStream, kStreamTangent), 160u);
    EXPECT_EQ(GetParticleVertexStreamOffset(kDefaultParticleStreamMask, kStreamColor), 24u);
    EXPECT_EQ(GetParticleVertexStreamOffset(kDefaultParticleStreamMask, kStreamUV), 28u);
    EXPECT_EQ(GetParticleVertexStreamOffset(kEveryStream, kStreamCustom1), 112u);
}
