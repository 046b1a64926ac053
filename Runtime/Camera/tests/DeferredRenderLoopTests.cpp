#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/GfxDevice/RenderNode.h"

namespace
{
// The four lowest excluded layers get bits 3 to 0 in that order; every further one has none but counts.
TEST(LayerStencilMap, OnlyTheFourLowestExcludedLayersGetBits)
{
    struct Case
    {
        uint32_t excluded;
        int32_t count;
        std::vector<std::pair<uint32_t, uint32_t>> layerBits;
    };
    const Case cases[] = {
        {0, 0, {{0, 0}, {31, 0}}},
        {1u << 9, 1, {{9, 8}, {8, 0}}},
        {0x3Eu, 5, {{0, 0}, {1, 8}, {2, 4}, {3, 2}, {4, 1}, {5, 0}}},
        {0x80000001u, 2, {{0, 8}, {31, 4}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.excluded);
        const LayerStencilMap map = BuildLayerStencilMap(c.excluded);
        EXPECT_EQ(map.count, c.count);
        EXPECT_EQ(map.cullingMask, c.excluded);
        for (const auto& [layer, bits] : c.layerBits)
            EXPECT_EQ(map.BitsOf(layer), bits) << "layer " << layer;
    }
}

// Bit 7 for every deferred object, bit 6 unless it is lightmapped, bit 5 beyond the shadow distance, and
// its layer's bit; never the volume mark.
TEST(GBufferStencilReference, ComesFromLightmapsShadowDistanceAndLayer)
{
    const LayerStencilMap layers = BuildLayerStencilMap(0x6u);
    struct Case
    {
        uint16_t lightmapIndex;
        uint8_t classification;
        uint32_t layer;
        uint32_t reference;
    };
    const Case cases[] = {
        {RendererData::kNoLightmap, kClassWithinShadowDistance, 0, 0xC0},
        {RendererData::kNoLightmap - 1, kClassWithinShadowDistance, 0, 0xC0},
        {3, kClassWithinShadowDistance, 0, 0x80},
        {RendererData::kNoLightmap, 0, 0, 0xE0},
        {3, 0, 2, 0xA4},
        {RendererData::kNoLightmap, kClassWithinShadowDistance, 1, 0xC8},
    };
    for (const Case& c : cases)
    {
        RenderNode node;
        node.lightmapIndex = c.lightmapIndex;
        node.layer = c.layer;
        EXPECT_EQ(GBufferStencilReference(node, c.classification, layers), c.reference)
            << c.lightmapIndex << " " << int(c.classification) << " " << c.layer;
    }
}
} // namespace
