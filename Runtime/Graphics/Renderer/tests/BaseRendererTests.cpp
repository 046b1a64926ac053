#include <gtest/gtest.h>

#include "Runtime/Graphics/Renderer/BaseRenderer.h"

namespace
{
class CountingRenderer : public BaseRenderer
{
public:
    explicit CountingRenderer(uint32_t type) : BaseRenderer(type) {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialID(int) const override { return 0; }
    void UpdateTransformInfo() override
    {
        m_Updates++;
        m_RendererData.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    }
    int m_Updates = 0;
};

TEST(BaseRendererTest, ConstructionSetsTheDefaultsOfItsType)
{
    const CountingRenderer renderer(5);
    const RendererData& data = renderer.m_RendererData;
    EXPECT_EQ(renderer.GetRendererType(), 5u);
    // Cast shadows 1, receive shadows, motion vectors 1.
    EXPECT_EQ(data.rendererFlags, 5 | 0x40 | 0x100 | 0x400);
    EXPECT_EQ(data.sortingKey, 0x80008000u);
    EXPECT_EQ(data.lightmapIndex, 0xFFFF);
    EXPECT_EQ(data.dynamicLightmapIndex, 0xFFFF);
    EXPECT_EQ(data.probeCacheIndex, -1);
    EXPECT_FLOAT_EQ(data.lightmapST.x, 1.0f);
    EXPECT_FLOAT_EQ(data.lightmapST.z, 0.0f);
    EXPECT_TRUE(renderer.transformDirty && renderer.boundsDirty);
    EXPECT_TRUE(renderer.m_ProbeAnchor.IsNull());
}

TEST(BaseRendererTest, BoundsRefreshOnlyWhileDirty)
{
    CountingRenderer renderer(1);
    EXPECT_FLOAT_EQ(renderer.GetLocalAABB().m_Extent.y, 2.0f);
    renderer.GetWorldAABB();
    EXPECT_EQ(renderer.m_Updates, 1);
    renderer.boundsDirty = true;
    renderer.GetWorldAABB();
    EXPECT_EQ(renderer.m_Updates, 2);
    EXPECT_FALSE(renderer.transformDirty || renderer.boundsDirty);
}

TEST(BaseRendererTest, VisibilityIsFlagTwelveAndOnlyComponentTypesAreComponents)
{
    CountingRenderer renderer(9);
    renderer.BecameVisible();
    EXPECT_EQ(renderer.m_RendererData.rendererFlags & 0x1000, 0x1000);
    renderer.BecameInvisible();
    EXPECT_EQ(renderer.m_RendererData.rendererFlags & 0x1000, 0);
    EXPECT_EQ(renderer.GetComponent(), nullptr);
    EXPECT_EQ(renderer.GetSubsetIndex(4), 4);
    EXPECT_EQ(renderer.GetStaticBatchMeshID(), 0);
}
} // namespace
