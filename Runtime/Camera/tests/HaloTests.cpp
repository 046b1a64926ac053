#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Camera/Halos/HaloGeometryJob.h"
#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Camera/Halos/HaloPass.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"

namespace
{
std::vector<int32_t> Ids(const HaloList& list)
{
    std::vector<int32_t> ids;
    for (size_t i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetHalos()[i].id);
    return ids;
}

TEST(HaloListTest, IdsFollowTheLastRecordSoRemovingTheLastOneLetsItsIdBeReused)
{
    HaloList list;
    EXPECT_EQ(list.AddHalo(), 1);
    EXPECT_EQ(list.AddHalo(), 2);
    EXPECT_EQ(list.AddHalo(), 3);
    list.RemoveHalo(3);
    EXPECT_EQ(list.AddHalo(), 3);
    list.RemoveHalo(2);
    EXPECT_EQ(list.AddHalo(), 4);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 3, 4}));
    list.RemoveHalo(7);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 3, 4}));

    const HaloRecord& added = *list.FindHalo(4);
    EXPECT_EQ(added.color, ColorRGBA32(0, 0, 0, 255));
    EXPECT_EQ(added.size, 1.0f);
    EXPECT_EQ(added.layerMask, 1u);
}

HaloRecord Halo(const Vector3f& view, float size, ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255))
{
    HaloRecord halo{};
    halo.viewPosition = view;
    halo.worldPosition = view;
    halo.size = size;
    halo.color = color;
    halo.layerMask = 1;
    return halo;
}

// Closer than two sizes each channel is scaled by (floor(z × −255 / s − 254.5) + 1) / 256: by 1/256 where
// the camera enters the glow.
TEST(HaloGeometryJobTest, TheGlowFadesOutAsTheCameraComesWithinTwoSizes)
{
    const struct
    {
        float z;
        uint8_t channel;
    } cases[] = {{-2.0f, 255}, {-3.0f, 255}, {-1.5f, 128}, {-1.0f, 0}};
    for (const auto& c : cases)
    {
        const ColorRGBA32 faded = HaloFadedColor(Halo(Vector3f(0, 0, c.z * 4.0f), 4.0f), false);
        EXPECT_EQ(faded, ColorRGBA32(c.channel, c.channel, c.channel, c.channel)) << c.z;
    }
}

TEST(HaloGeometryJobTest, ALinearColourSpaceConvertsTheColourButNotTheAlpha)
{
    const ColorRGBA32 color = HaloFadedColor(Halo(Vector3f(0, 0, -10.0f), 1.0f, ColorRGBA32(128, 255, 0, 128)), true);
    // ((128 / 255 + 0.055) / 1.055)^2.4 = 0.2158 → 55.
    EXPECT_EQ(color, ColorRGBA32(55, 255, 0, 128));
}

TEST(HaloGeometryJobTest, EachHaloIsAFanOfTwentyOneStripVerticesJoinedByDegenerateEnds)
{
    HaloJobChunk chunk{};
    chunk.halos[0] = Halo(Vector3f(1.0f, 2.0f, -30.0f), 3.0f, ColorRGBA32(10, 20, 30, 40));
    chunk.halos[1] = Halo(Vector3f(-5.0f, 0.0f, -40.0f), 2.0f);
    chunk.count = 2;
    std::vector<HaloVertex> vertices(2 * kHaloVertexCount);
    WriteHaloVertices(chunk, false, vertices.data());

    // C, C, R0, C, R1, …, C, R7, C, R0, C, C with the ring points about the centre at the halo's depth.
    const float ring[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    const float uvs[8][2] = {{0, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}};
    std::vector<int> order = {-1, -1};
    for (int point = 0; point < 8; ++point)
        order.insert(order.end(), {point, -1});
    order.insert(order.end(), {0, -1, -1});
    ASSERT_EQ(order.size(), size_t(kHaloVertexCount));
    for (int i = 0; i < kHaloVertexCount; ++i)
    {
        const HaloVertex& v = vertices[i];
        const int point = order[i];
        if (point < 0)
        {
            EXPECT_NEAR(v.position.x, 1.0f, 1e-6f);
            EXPECT_NEAR(v.position.y, 2.0f, 1e-6f);
            EXPECT_NEAR(v.position.z, -30.0f + 0.333f * 3.0f, 1e-5f);
            EXPECT_EQ(v.uv.x, 0.5f);
            EXPECT_EQ(v.uv.y, 0.5f);
        }
        else
        {
            EXPECT_NEAR(v.position.x, 1.0f + 3.0f * ring[point][0], 1e-6f) << i;
            EXPECT_NEAR(v.position.y, 2.0f + 3.0f * ring[point][1], 1e-6f) << i;
            EXPECT_EQ(v.position.z, -30.0f);
            EXPECT_EQ(v.uv.x, uvs[point][0]) << i;
            EXPECT_EQ(v.uv.y, uvs[point][1]) << i;
        }
        EXPECT_EQ(v.color, ColorRGBA32(10, 20, 30, 40));
    }
    // The triangles between the two halos repeat a vertex, so they have no area.
    for (int i = kHaloVertexCount - 2; i < kHaloVertexCount + 1; ++i)
    {
        const Vector3f& a = vertices[i].position;
        const Vector3f& b = vertices[i + 1].position;
        const Vector3f& c = vertices[i + 2].position;
        EXPECT_EQ(Magnitude(Cross(b - a, c - a)), 0.0f) << i;
    }
    EXPECT_EQ(vertices[kHaloVertexCount].position.x, -5.0f);
}

// The device's fence ids, counted.
class FenceCountingDevice : public NullGfxDevice
{
public:
    using NullGfxDevice::NullGfxDevice;
    uint32_t AllocateGeometryJobFence() override
    {
        ++allocated;
        return NullGfxDevice::AllocateGeometryJobFence();
    }
    void EndGeometryJob(uint32_t fence) override
    {
        ++ended;
        NullGfxDevice::EndGeometryJob(fence);
    }
    int allocated = 0;
    int ended = 0;
};

class HaloPackingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = InstallTestDevice<FenceCountingDevice>(kRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x);
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override { RemoveTestDevice(kGfxRendererOpenGLES3x); }

    // A halo in front of a camera at the origin looking down −z with the identity view.
    HaloRecord& Add(const Vector3f& position, float size = 1.0f, int layer = 0)
    {
        HaloRecord& halo = *list.FindHalo(list.AddHalo());
        halo.worldPosition = position;
        halo.size = size;
        halo.layerMask = 1u << layer;
        return halo;
    }
    HaloJobBlock* Pack(uint32_t cullingMask = 0xFFFFFFFFu)
    {
        return PackHaloJobs(*device, list, Matrix4x4f::identity, cullingMask, Vector3f(7.0f, 8.0f, 9.0f));
    }

    FenceCountingDevice* device = nullptr;
    HaloList list;
};

TEST_F(HaloPackingTest, SixtyFiveHalosMakeChunksOfSixtyFourAndOne)
{
    for (int i = 0; i < 65; ++i)
        Add(Vector3f(float(i), 0.0f, -10.0f));
    HaloJobBlock* block = Pack();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->chunkCount, 2);
    EXPECT_EQ(block->vertexCount, 1365);
    EXPECT_EQ(block->set.jobs[0].vertexCount, 64 * 21);
    EXPECT_EQ(block->set.jobs[1].vertexCount, 21);
    EXPECT_EQ(block->set.jobs[1].vertexStride, 24);
    const auto* chunks = static_cast<const HaloJobChunk*>(block->set.sharedData);
    EXPECT_EQ(chunks[0].count, 64);
    EXPECT_EQ(chunks[1].count, 1);
    EXPECT_EQ(chunks[1].halos[0].worldPosition.x, 64.0f);
    EXPECT_EQ(chunks[1].cameraPosition.z, 9.0f);
    EXPECT_EQ(device->allocated, 1);
    device->EndGeometryJob(block->set.fence);
    FreeHaloJobBlock(&block->set);
}

TEST_F(HaloPackingTest, TheCameraKeepsHalosOnItsLayersThatItIsNotInside)
{
    Add(Vector3f(0.0f, 0.0f, -10.0f), 1.0f, 5);
    // Within the glow: between 0 and −size.
    Add(Vector3f(1.0f, 0.0f, -0.5f), 1.0f);
    Add(Vector3f(2.0f, 0.0f, 3.0f), 1.0f);
    HaloRecord& edge = Add(Vector3f(3.0f, 0.0f, -2.0f), 2.0f);
    edge.color = ColorRGBA32(1, 2, 3, 4);
    HaloJobBlock* block = Pack(~(1u << 5));
    ASSERT_NE(block, nullptr);
    const auto& chunk = *static_cast<const HaloJobChunk*>(block->set.sharedData);
    ASSERT_EQ(chunk.count, 1);
    EXPECT_EQ(chunk.halos[0].viewPosition.z, -2.0f);
    EXPECT_EQ(chunk.halos[0].color, ColorRGBA32(1, 2, 3, 4));
    device->EndGeometryJob(block->set.fence);
    FreeHaloJobBlock(&block->set);

    // The layer-5 halo stays when the mask lets its layer through.
    block = Pack(1u << 5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->vertexCount, 21);
    device->EndGeometryJob(block->set.fence);
    FreeHaloJobBlock(&block->set);
}

TEST_F(HaloPackingTest, APassThatKeepsNoHaloHoldsNoFence)
{
    Add(Vector3f(0.0f, 0.0f, 5.0f));
    Add(Vector3f(0.0f, 0.0f, -10.0f), 1.0f, 3);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(Pack(1u), nullptr);
    EXPECT_EQ(device->allocated, 0);
}
} // namespace
