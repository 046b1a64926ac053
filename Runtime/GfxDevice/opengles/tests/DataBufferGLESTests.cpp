#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
DataBufferPoolGLES& Pool()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return DataBufferPoolGLES::Get();
}

// Frames until every fence so far has signalled and every released buffer left the pending list.
void SettleFrames(DataBufferPoolGLES& pool)
{
    GetGLESDevice()->GL().Submit(kGLSubmitFinish);
    for (int i = 0; i < 3; ++i)
        pool.AdvanceFrame();
}

// Frames until the buffers earlier tests left have come back and aged out of the pool, which then holds
// nothing: a buffer handed out next is a new one, and no later prune changes what the pool holds.
void EmptyPool(DataBufferPoolGLES& pool)
{
    const auto holdsNothing = [&pool]
    {
        bool empty = pool.PendingCount() == 0;
        for (int32_t usage = 0; usage < kBufferUsageCount && empty; ++usage)
            empty = pool.FreeCount(static_cast<DataBufferUsageGLES>(usage)) == 0;
        return empty;
    };
    for (int frame = 0; frame < 200 && !holdsNothing(); ++frame)
    {
        GetGLESDevice()->GL().Submit(kGLSubmitFinish);
        pool.AdvanceFrame();
    }
    ASSERT_TRUE(holdsNothing());
}
} // namespace

TEST(DataBufferGLES, UploadsReadBackAndPartialUploadsKeepTheSize)
{
    DataBufferPoolGLES& pool = Pool();
    EmptyPool(pool);
    DataBufferGLES* buffer = pool.AcquireBuffer(64, kBufferVertexDynamic, false);
    EXPECT_FALSE(buffer->HasStorage());
    std::vector<uint8_t> data(64);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    buffer->Upload(16, 16, data.data());
    EXPECT_TRUE(buffer->HasStorage());
    EXPECT_EQ(buffer->Size(), 64);
    EXPECT_EQ(buffer->LastWrite(), pool.CurrentFrame());
    const auto* mapped = static_cast<const uint8_t*>(buffer->Map(16, 16, GL_MAP_READ_BIT));
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::memcmp(mapped, data.data(), 16), 0);
    buffer->Unmap();

    DataBufferGLES* copy = pool.AcquireBuffer(64, kBufferVertexDynamic, true);
    copy->CopyFrom(*buffer, 16, 0, 16);
    mapped = static_cast<const uint8_t*>(copy->Map(0, 32, GL_MAP_READ_BIT));
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(std::memcmp(mapped, data.data(), 16), 0);
    EXPECT_EQ(mapped[20], 0);
    copy->Unmap();
    EXPECT_TRUE(GetGLESDevice()->GL().CheckGLError("buffers", __FILE__, __LINE__));
    buffer->Release();
    copy->Release();
}

TEST(DataBufferGLES, ThePoolHandsOutBuffersUpToHalfAgainTheSize)
{
    DataBufferPoolGLES& pool = Pool();
    DataBufferGLES* small = pool.AcquireBuffer(90, kBufferCompute, false);
    DataBufferGLES* fits = pool.AcquireBuffer(149, kBufferCompute, false);
    small->Release();
    fits->Release();
    EXPECT_EQ(pool.AcquireBuffer(100, kBufferCompute, false), fits);
    fits->Release();

    DataBufferGLES* large = pool.AcquireBuffer(150, kBufferIndexStream, false);
    large->Release();
    DataBufferGLES* fresh = pool.AcquireBuffer(100, kBufferIndexStream, false);
    EXPECT_NE(fresh, large);
    fresh->Release();
    EXPECT_EQ(pool.AcquireBuffer(90, kBufferCompute, false), small);
    small->Release();
}

TEST(DataBufferGLES, ABufferTheGPUMayReadWaitsForItsFence)
{
    DataBufferPoolGLES& pool = Pool();
    ASSERT_TRUE(GetGraphicsCapsGLES().useFenceSync);
    SettleFrames(pool);
    // Free buffers other tests left would be pruned meanwhile: they go first.
    for (int frame = 0; frame < 100 && pool.FreeCount(kBufferConstant) != 0; ++frame)
        pool.AdvanceFrame();
    DataBufferGLES* buffer = pool.AcquireBuffer(4096, kBufferConstant, true);
    buffer->MarkUsed();
    EXPECT_TRUE(buffer->IsInUse());
    const size_t freeBefore = pool.FreeCount(kBufferConstant);
    buffer->Release();
    EXPECT_EQ(pool.FreeCount(kBufferConstant), freeBefore);
    pool.AdvanceFrame(); // fences the frame of the use
    GetGLESDevice()->GL().Submit(kGLSubmitFinish);
    pool.AdvanceFrame(); // that fence has signalled
    EXPECT_FALSE(buffer->IsInUse());
    EXPECT_EQ(pool.FreeCount(kBufferConstant), freeBefore + 1);
}

TEST(DataBufferGLES, UnusedFreeBuffersArePrunedSoonerTheLargerTheyAre)
{
    DataBufferPoolGLES& pool = Pool();
    SettleFrames(pool);
    const auto freeCount = [&pool] { return pool.FreeCount(kBufferVertexAllocatedAtOnce); };
    // Free buffers other tests left would be pruned meanwhile: they go first.
    for (int frame = 0; frame < 100 && freeCount() != 0; ++frame)
        pool.AdvanceFrame();
    ASSERT_EQ(freeCount(), 0u);
    DataBufferGLES* large = pool.AcquireBuffer(600000, kBufferVertexAllocatedAtOnce, false);
    DataBufferGLES* small = pool.AcquireBuffer(60, kBufferVertexAllocatedAtOnce, false);
    large->MarkUsed();
    small->MarkUsed();
    const int32_t used = pool.CurrentFrame();
    large->Release();
    small->Release();
    // Released while in use: free once the fence of their frame has signalled.
    pool.AdvanceFrame();
    GetGLESDevice()->GL().Submit(kGLSubmitFinish);
    pool.AdvanceFrame();
    ASSERT_EQ(freeCount(), 2u);
    while (pool.CurrentFrame() < used + 9 || pool.CurrentFrame() % 10 != 0)
    {
        EXPECT_EQ(freeCount(), 2u) << pool.CurrentFrame();
        pool.AdvanceFrame();
    }
    EXPECT_EQ(freeCount(), 1u);
    while (pool.CurrentFrame() < used + 59 || pool.CurrentFrame() % 10 != 0)
    {
        EXPECT_EQ(freeCount(), 1u) << pool.CurrentFrame();
        pool.AdvanceFrame();
    }
    EXPECT_EQ(freeCount(), 0u);
}

TEST(DataBufferGLES, DeletingABufferUnbindsItFirst)
{
    Pool();
    GLWrapperGLES& gl = GetGLESDevice()->GL();
    GLuint buffer = gl.CreateBuffer(kGLBufferCopyWrite, 256, nullptr, GL_DYNAMIC_DRAW);
    gl.BindUniformBuffer(5, buffer);
    gl.DeleteBuffer(buffer);
    EXPECT_EQ(buffer, kGLInvalidName);
    EXPECT_EQ(gl.UniformBufferBinding(5), 0u);
    GLint bound = -1;
    gl.gl.glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 5, &bound);
    EXPECT_EQ(bound, 0);
}

// Once the pool has held the buffers a frame draws from, the frames that follow allocate nothing: a
// buffer coming back is filed in the node its hand-out left.
TEST(DataBufferGLES, TakingAndReturningTheSameBuffersAllocatesNothing)
{
    DataBufferPoolGLES& pool = Pool();
    const auto frame = [&pool]
    {
        DataBufferGLES* vertices = pool.AcquireBuffer(4096, kBufferVertexDynamic, false);
        DataBufferGLES* indices = pool.AcquireBuffer(1024, kBufferIndexStream, false);
        // Drawn from, as a frame's buffers are: they wait for the frame's fence before they are free.
        vertices->MarkUsed();
        indices->MarkUsed();
        vertices->Release();
        indices->Release();
        // As a presented frame does, so that the frame's fence has signalled by the next.
        GetGLESDevice()->GL().Submit(kGLSubmitFinish);
        pool.AdvanceFrame();
    };
    // Buffers earlier tests left for the GPU come back first.
    SettleFrames(pool);
    // A frame's buffers come back a frame later, so the pool holds two frames' worth.
    for (int i = 0; i < 4; ++i)
        frame();
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
}

// A buffer of a usage the pool keeps no list for is deleted when it is free, also after waiting for the
// GPU; it lands in none of the known usages' lists.
TEST(DataBufferGLES, ABufferOfNoKnownUsageIsDeletedOnceFree)
{
    DataBufferPoolGLES& pool = Pool();
    EmptyPool(pool);
    const auto unknown = static_cast<DataBufferUsageGLES>(kBufferUsageCount);
    DataBufferGLES* idle = pool.AcquireBuffer(256, unknown, false);
    idle->Release();
    DataBufferGLES* used = pool.AcquireBuffer(256, unknown, true);
    used->MarkUsed();
    used->Release();
    EXPECT_EQ(pool.PendingCount(), 1u);
    SettleFrames(pool);
    EXPECT_EQ(pool.PendingCount(), 0u);
    for (int32_t usage = 0; usage < kBufferUsageCount; ++usage)
        EXPECT_EQ(pool.FreeCount(static_cast<DataBufferUsageGLES>(usage)), 0u) << usage;
}
