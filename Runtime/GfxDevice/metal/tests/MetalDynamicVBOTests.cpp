#include <gtest/gtest.h>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

namespace
{
using MetalDynamicVBOTest = metaltest::MetalDeviceTest;
} // namespace

TEST_F(MetalDynamicVBOTest, ChunksArePackedIntoBuffersOfTheMetalChunkSizes)
{
    DynamicVBO* dynamic = AcquireDynamicVertexBuffer(*device);
    ASSERT_NE(dynamic, nullptr);
    DynamicVBOChunkHandle first;
    ASSERT_TRUE(dynamic->GetChunk(16, 3, 3, kPrimitiveTriangles, first));
    dynamic->ReleaseChunk(first, 3, 3);
    DynamicVBOChunkHandle second;
    ASSERT_TRUE(dynamic->GetChunk(16, 2, 3, kPrimitiveTriangles, second));
    dynamic->ReleaseChunk(second, 2, 3);
    EXPECT_EQ(static_cast<uint8_t*>(second.vertices), static_cast<uint8_t*>(first.vertices) + 48)
        << "the second chunk follows the first in the same buffer";

    const std::vector<GfxBuffer*> vertexBuffers = device->LinkedBuffers(kGfxBufferTargetVertex);
    const std::vector<GfxBuffer*> indexBuffers = device->LinkedBuffers(kGfxBufferTargetIndex);
    ASSERT_EQ(vertexBuffers.size(), 1u);
    ASSERT_EQ(indexBuffers.size(), 1u);
    EXPECT_EQ(vertexBuffers[0]->size, 0x400000);
    EXPECT_EQ(indexBuffers[0]->size, 0x10000);
    EXPECT_EQ(vertexBuffers[0]->usage, 2);
}
