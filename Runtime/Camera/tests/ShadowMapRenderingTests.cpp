#include <gtest/gtest.h>

#include "Runtime/Camera/Shadows/ShadowCullingData.h"
#include "Runtime/Camera/Shadows/ShadowMapRendering.h"
#include "Runtime/GfxDevice/RenderNode.h"

namespace
{
// A camera looking down +z whose shadow projection spans depths 1 to 11: clip z / w = (d − 1) / 10.
ShadowCullingData CameraOverDepths()
{
    ShadowCullingData camera;
    Matrix4x4f& m = camera.shadowWorldToClip;
    m.MakeIdentity();
    m.Get(2, 2) = 0.1f;
    m.Get(2, 3) = -0.1f;
    m.Get(3, 2) = 1.0f;
    m.Get(3, 3) = 0.0f;
    return camera;
}

RenderNode NodeAt(float depth, uint32_t castShadows = 1)
{
    RenderNode node{};
    node.worldAABB = AABB(Vector3f(0.0f, 0.0f, depth), Vector3f(0.5f, 0.5f, 0.5f));
    node.rendererFlags = castShadows << RendererData::kCastShadowsShift;
    node.meshId = 0x12345;
    return node;
}

// Depth keys run over 14 bits: a caster whose clip depth is negative (in front of the projection's near
// plane) is 0, one beyond the far plane the largest.
TEST(ShadowDrawKey, TheDepthBitsAreClampedToTheShadowProjection)
{
    const ShadowCullingData camera = CameraOverDepths();
    const ShadowDrawItem item{3, 0, nullptr, nullptr, nullptr};
    struct Case
    {
        float depth;
        uint64_t key;
    };
    // z / w at depth d: (0.1 d − 0.1) / d.
    for (const Case& c :
         {Case{0.5f, 0}, Case{1.0f, 0}, Case{2.0f, uint64_t(0.05f * 16383)}, Case{1e6f, uint64_t(0.1f * 16383)}})
        EXPECT_EQ(ShadowDrawKey(NodeAt(c.depth), item, camera) & 0xFFFF, c.key) << "depth " << c.depth;
    RenderNode far = NodeAt(5.0f);
    ShadowCullingData beyond = camera;
    beyond.shadowWorldToClip.Get(2, 3) = 10.0f;
    EXPECT_EQ(ShadowDrawKey(far, item, beyond) & 0xFFFF, 16383u);
}

// One-sided casters sort first; then the mesh and sub-mesh; a static batch orders by its first sub-mesh.
TEST(ShadowDrawKey, TwoSidedCastersSortAfterOneSidedAndStaticBatchesBySubMesh)
{
    const ShadowCullingData camera = CameraOverDepths();
    const ShadowDrawItem item{3, 0, nullptr, nullptr, nullptr};
    const uint64_t oneSided = ShadowDrawKey(NodeAt(9.0f), item, camera);
    const uint64_t twoSided = ShadowDrawKey(NodeAt(2.0f, 2), item, camera);
    EXPECT_LT(oneSided, twoSided);
    EXPECT_EQ(oneSided >> 63, 0u);
    EXPECT_EQ(twoSided >> 63, 1u);
    EXPECT_EQ((oneSided >> 24) & 0xFFFF, 0x2345u);
    EXPECT_EQ((oneSided >> 16) & 0xFF, 3u);

    RenderNode batched = NodeAt(9.0f);
    batched.staticBatchSubMeshCount = 2;
    batched.staticBatchFirstSubMesh = 40;
    const uint64_t key = ShadowDrawKey(batched, item, camera);
    EXPECT_EQ(key & 0xFFFF, 40u);
    EXPECT_EQ((key >> 16) & 0xFF, 0u);
}
} // namespace
