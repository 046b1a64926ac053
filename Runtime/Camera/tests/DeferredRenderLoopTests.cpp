#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/LightVolumeGeometry.h"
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
// Every face of each shape turns its edges' cross product away from a point inside, and lies no closer
// to the centre than the volume the shape stands for; each face is used once in each edge direction.
TEST(LightVolumeGeometry, ShapesEncloseTheirVolumesFacingOutwards)
{
    struct Case
    {
        LightVolumeGeometry shape;
        Vector3f inside;
        bool sphere;
    };
    const Case cases[] = {{BuildLightVolumeSphere(0), Vector3f(0, 0, 0), true},
                          {BuildLightVolumeSphere(2), Vector3f(0, 0, 0), true},
                          {BuildLightVolumePyramid(), Vector3f(0, 0, 0.5f), false}};
    for (const Case& c : cases)
    {
        const LightVolumeGeometry& g = c.shape;
        ASSERT_EQ(g.indices.size() % 3, 0u);
        std::vector<std::pair<uint16_t, uint16_t>> edges;
        for (size_t i = 0; i < g.indices.size(); i += 3)
        {
            const Vector3f& a = g.vertices[g.indices[i]];
            const Vector3f n = Normalize(Cross(g.vertices[g.indices[i + 1]] - a, g.vertices[g.indices[i + 2]] - a));
            EXPECT_GT(Dot(n, a - c.inside), 0.0f) << i;
            if (c.sphere)
            {
                EXPECT_GE(Dot(n, a), 1.0f - 1e-5f) << i;
            }
            for (int e = 0; e < 3; ++e)
                edges.emplace_back(g.indices[i + e], g.indices[i + (e + 1) % 3]);
        }
        for (const auto& edge : edges)
        {
            int forward = 0, backward = 0;
            for (const auto& other : edges)
            {
                forward += other == edge;
                backward += other.first == edge.second && other.second == edge.first;
            }
            EXPECT_EQ(forward, 1);
            EXPECT_EQ(backward, 1);
        }
    }
    // The pyramid's base reaches the cone of unit cotangent at unit range.
    const LightVolumeGeometry pyramid = BuildLightVolumePyramid();
    for (const Vector3f& v : pyramid.vertices)
        if (v.z > 0.5f)
        {
            EXPECT_FLOAT_EQ(std::fabs(v.x), 1.0f);
            EXPECT_FLOAT_EQ(std::fabs(v.y), 1.0f);
            EXPECT_FLOAT_EQ(v.z, 1.0f);
        }
}
} // namespace
