#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Graphics/CurrentCameraService.h"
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

namespace
{
// The current camera as the camera module would answer: an opaque camera and its view.
class FakeCurrentCamera : public CurrentCameraService
{
public:
    bool HasCurrentCamera() override { return camera != nullptr; }
    void GetCurrentCameraPixelSize(int32_t&, int32_t&) override {}
    bool CurrentCameraUsesPixelRectViewport() override { return false; }
    RectInt ComputeCurrentCameraPixelRect() override { return {}; }
    Camera* GetCurrentCameraView(Matrix4x4f& worldToCamera) override
    {
        worldToCamera = view;
        return camera;
    }
    void ForgetRenderTexture(RenderTexture&) override {}
    void ForgetRenderSurface(RenderSurfaceBase*, RenderTexture&) override {}

    Camera* camera = nullptr;
    Matrix4x4f view = Matrix4x4f::identity;
};

struct VisibleCall
{
    const char* entry;
    BaseRenderer* renderer;
    size_t count;
    Camera* camera;
    float viewX;
};
std::vector<VisibleCall> s_VisibleCalls;

void RecordPlain(BaseRenderer* const* renderers, size_t count, Camera* camera, const Matrix4x4f& view)
{
    s_VisibleCalls.push_back({"plain", renderers[0], count, camera, view.m_Data[12]});
}

void RecordWithUserData(void* userData, BaseRenderer* const* renderers, size_t count, Camera* camera,
                        const Matrix4x4f& view)
{
    s_VisibleCalls.push_back({static_cast<const char*>(userData), renderers[0], count, camera, view.m_Data[12]});
}
} // namespace

// A renderer's own visible callbacks run its type's list in registration order, with the current camera's
// view, or no camera and the identity without one; types without a list call nothing.
TEST(BaseRendererTest, VisibleCallbacksRunTheListOfTheRenderersType)
{
    static char userData[] = "user data";
    s_VisibleCalls.clear();
    VisibleRenderersCallbackList& list = EngineCallbacks::Get().visibleRenderersOfType[5];
    list.Register(&RecordPlain);
    list.Register(nullptr, &RecordWithUserData, userData);
    CountingRenderer renderer(5);
    CountingRenderer otherType(6);
    CountingRenderer intermediate(12);

    renderer.InvokeVisibleCallbacks();
    FakeCurrentCamera cameras;
    alignas(16) static unsigned char cameraStandIn[16];
    cameras.camera = reinterpret_cast<Camera*>(cameraStandIn);
    cameras.view.m_Data[12] = 7.0f;
    SetCurrentCameraService(&cameras);
    renderer.InvokeVisibleCallbacks();
    otherType.InvokeVisibleCallbacks();
    intermediate.InvokeVisibleCallbacks();
    SetCurrentCameraService(nullptr);
    list.Unregister(&RecordPlain);
    list.Unregister(&RecordWithUserData, userData);

    ASSERT_EQ(s_VisibleCalls.size(), 4u);
    const char* expectedEntries[] = {"plain", userData, "plain", userData};
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_STREQ(s_VisibleCalls[i].entry, expectedEntries[i]);
        EXPECT_EQ(s_VisibleCalls[i].renderer, &renderer);
        EXPECT_EQ(s_VisibleCalls[i].count, 1u);
        EXPECT_EQ(s_VisibleCalls[i].camera, i < 2 ? nullptr : cameras.camera);
        EXPECT_EQ(s_VisibleCalls[i].viewX, i < 2 ? 0.0f : 7.0f);
    }
}
