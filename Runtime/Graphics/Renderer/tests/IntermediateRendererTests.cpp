#include <gtest/gtest.h>

#include "Runtime/Core/Allocator/PageAllocator.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/IntermediateRendererList.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
int s_Destroyed = 0;

class CountedRenderer : public IntermediateRenderer
{
public:
    CountedRenderer() : IntermediateRenderer(kCanvasBatchRendererType) {}
    ~CountedRenderer() override { ++s_Destroyed; }
};

Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.MakeTranslation(Vector3f(x, 0.0f, 0.0f));
    return matrix;
}

TEST(IntermediateRendererTest, InitializeFixesLayerShadowsScaleAndBounds)
{
    CountedRenderer renderer;
    renderer.m_RendererData.rendererFlags |= RendererData::kHasLastFramePositions;
    renderer.Initialize(Translation(4.0f), AABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 3.0f)), 77, 40, 2,
                        false);
    EXPECT_EQ(renderer.GetLayer(), 0) << "a layer above 31";
    EXPECT_EQ(renderer.GetLayerMask(), 1u);
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterialID(0), 77);
    EXPECT_EQ(renderer.m_RendererData.rendererFlags, IntermediateRenderer::kCanvasBatchRendererType |
                                                         (2 << RendererData::kCastShadowsShift) |
                                                         RendererData::kVisible);
    EXPECT_FALSE(renderer.transformDirty || renderer.boundsDirty);
    const AABB world = renderer.GetWorldAABB();
    EXPECT_FLOAT_EQ(world.m_Center.x, 5.0f);
    EXPECT_FLOAT_EQ(world.m_Extent.z, 3.0f);

    renderer.Initialize(Translation(0.0f), AABB(), 1, 31, 0, true);
    EXPECT_EQ(renderer.GetLayerMask(), 1u << 31);
    s_Destroyed = 0;
}

TEST(IntermediateRendererTest, ScaleClassOfTheMatrix)
{
    struct Case
    {
        Vector3f scale;
        uint32_t expected;
    };
    const Case cases[] = {
        {Vector3f(1.0f, 1.0f, 1.0f), 0}, {Vector3f(1.000001f, 1.0f, 1.0f), 0}, {Vector3f(2.0f, 2.0f, 2.0f), 1},
        {Vector3f(2.0f, 1.0f, 2.0f), 2}, {Vector3f(0.0f, 0.0f, 0.0f), 2},
    };
    for (const Case& c : cases)
    {
        Matrix4x4f matrix = Matrix4x4f::identity;
        matrix.Get(0, 0) = c.scale.x;
        matrix.Get(1, 1) = c.scale.y;
        matrix.Get(2, 2) = c.scale.z;
        EXPECT_EQ(IntermediateRenderer::ComputeScaleClass(matrix), c.expected) << c.scale.x << " " << c.scale.y;
    }
}

TEST(IntermediateRendererTest, TruncateDestroysTheRenderersPastTheCount)
{
    s_Destroyed = 0;
    IntermediateRendererList list;
    for (int i = 0; i < 5; ++i)
    {
        auto* renderer = new CountedRenderer();
        renderer->Initialize(Translation(float(i)), AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)), 0,
                             i + 3, 1, true);
        list.Add(renderer);
    }
    list.Truncate(2);
    EXPECT_EQ(s_Destroyed, 3);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetItems()[1].layer, 4u);
    EXPECT_EQ(list.GetItems()[1].occlusionPosition, -1);
    EXPECT_FLOAT_EQ(list.GetBounds()[1].m_Center.x, 1.0f);
    list.Truncate(0);
    EXPECT_EQ(s_Destroyed, 5);
}

TEST(IntermediateRendererTest, TryFillNodeMaterialsNeverLoadsAndLeavesNoReferenceWhenItFails)
{
    if (ScriptMapper::GetDefaultMaterial() == nullptr)
        EngineCallbacks::Get().initializedEngineGraphics.Invoke();
    Material* fallback = ScriptMapper::GetDefaultMaterial();
    ASSERT_NE(fallback, nullptr);
    Material* ready = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    ready->SetCustomRenderQueue(3000);
    SharedMaterialData* readyData = ready->RetainSharedData();
    SharedMaterialData* fallbackData = fallback->RetainSharedData();
    const int readyCount = readyData->GetRefCount();
    // Built for a shader: the test has none, so the records are marked ready by hand.
    readyData->flags = SharedMaterialData::kBuilt;
    fallbackData->flags = SharedMaterialData::kBuilt;

    PageAllocator pages("RenderNodeQueue", kMemTempJobAlloc);
    PageBumpAllocator allocator(pages);
    RenderNode node;
    struct Slots : CountedRenderer
    {
        int32_t ids[2] = {};
        int GetMaterialCount() const override { return 2; }
        int32_t GetMaterialID(int index) const override { return ids[index]; }
    } renderer;

    renderer.ids[0] = ready->GetInstanceID();
    renderer.ids[1] = 0;
    ASSERT_TRUE(renderer.TryFillNodeMaterials(allocator, node));
    ASSERT_EQ(node.materialCount, 2);
    EXPECT_EQ(node.materials[0].sharedData, readyData);
    EXPECT_EQ(node.materials[0].customRenderQueue, 3000);
    EXPECT_EQ(node.materials[1].sharedData, fallbackData);
    EXPECT_EQ(node.materials[1].customRenderQueue, -1);
    for (int i = 0; i < 2; ++i)
        node.materials[i].sharedData->DropReference(kMemMaterial);

    // Referenced but not loaded; then loaded but its record not ready.
    renderer.ids[1] = 0x7FFF0003;
    EXPECT_FALSE(renderer.TryFillNodeMaterials(allocator, node));
    EXPECT_EQ(node.materials, nullptr);
    EXPECT_EQ(readyData->GetRefCount(), readyCount);
    renderer.ids[1] = 0;
    fallbackData->flags = SharedMaterialData::kBuilt | SharedMaterialData::kDirty;
    EXPECT_FALSE(renderer.TryFillNodeMaterials(allocator, node));
    EXPECT_EQ(readyData->GetRefCount(), readyCount);

    readyData->DropReference(kMemMaterial);
    fallbackData->DropReference(kMemMaterial);
    Object::DestroyAndFree(ready);
    Object::DestroyAndFree(fallback);
    ScriptMapper::CleanupBuiltinMaterials();
    ScriptMapper::InitializeBuiltinMaterials();
    s_Destroyed = 0;
}
} // namespace
