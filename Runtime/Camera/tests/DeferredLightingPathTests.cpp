// Which depth the deferred lighting path's lights sample, by the device's renderer: the OpenGL ES 2.0
// renderer draws a depth pass of its own, the others copy the depth the normals pass left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/RenderLoops/DeferredLightingPath.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
// Counts the depth copies asked of it.
class DepthCopyCountingDevice : public TestGfxDevice
{
public:
    explicit DepthCopyCountingDevice(GfxDeviceRenderer renderer) : TestGfxDevice(renderer) {}
    void CopySurfaceToTexture(RenderSurfaceBase*, RenderSurfaceBase*) override { ++copies; }
    static inline int copies = 0;
};

bool PoolGotBack(const char* name)
{
    for (auto& entry : TemporaryRenderTexturePoolInstance()->GetReleased())
        if (RenderTexture* texture = entry.texture.Dereference())
            if (std::strcmp(texture->GetName(), name) == 0)
                return true;
    return false;
}

TEST(DeferredLightingPath, OnlyTheOpenGLES2RendererDrawsItsOwnDepthInsteadOfCopyingIt)
{
    struct Case
    {
        TessalyRenderingAPI api;
        GfxDeviceRenderer renderer;
        int copies;
        const char* depthTexture;
        const char* notMade;
    };
    const Case cases[] = {
        {kRenderingAPIOpenGLES2, kGfxRendererOpenGLES20, 0, "Deferred BasePassDepth", "Deferred Depth"},
        {kRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x, 1, "Deferred Depth", "Deferred BasePassDepth"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.depthTexture);
        InitScreenManager(new FixedSizeScreen(64, 32));
        CreateBuiltinParamNames();
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        auto* device = InstallTestDevice<DepthCopyCountingDevice>(c.api, c.renderer);
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->GetRenderer(), c.renderer);
        device->AllocateBackBufferRecords();
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.hasDeferredLighting = true;
        caps.hasDepthRenderTexture = true;
        caps.npotRenderTextureLevel = 2;
        caps.supportsRenderTextureFormat[0] = true;
        caps.supportsRenderTextureFormat[1] = true;
        GlobalShaderState::Create();
        CreateRendererScene();
        CreateTemporaryRenderTexturePool();
        DepthCopyCountingDevice::copies = 0;

        Camera* camera = NewCameraObject();
        GameObject* gameObject = camera->GetGameObjectPtr();
        gameObject->Activate();
        camera->ResetAspect();
        camera->m_RenderingPath = kRenderPathDeferredLighting;
        ASSERT_EQ(camera->GetRenderingPath(), kRenderPathDeferredLighting);
        {
            CameraCullingOutput output;
            camera->Cull(output, 0);
            camera->Render(output, GlobalShaderStateInstance()->properties, nullptr, kRenderSetsTargetAndViewport);
        }
        EXPECT_EQ(DepthCopyCountingDevice::copies, c.copies);
        EXPECT_TRUE(PoolGotBack("Deferred NormalsSpec"));
        EXPECT_TRUE(PoolGotBack(c.depthTexture));
        EXPECT_FALSE(PoolGotBack(c.notMade));

        DestroyGameObjectHierarchy(*gameObject);
        TemporaryRenderTexturePoolInstance()->Clear();
        DestroyTemporaryRenderTexturePool();
        DestroyRendererScene();
        GlobalShaderState::Destroy();
        device->FreeBackBufferRecords();
        RemoveTestDevice(c.renderer);
        *GraphicsCapsInstance() = GraphicsCaps();
        ReleaseScreenManager();
    }
}
// Past the deferred order, equal sort distances put the canvas batch of the larger order, read unsigned,
// first; equal in that too, neither goes first.
TEST(DeferredLightingPath, EqualDistancesPutTheLargerCanvasOrderFirst)
{
    struct Case
    {
        int16_t canvasA, canvasB;
        float distanceA, distanceB;
        bool aFirst, bFirst;
    };
    const Case cases[] = {
        {3, 1, -4.0f, -4.0f, true, false},  {1, 3, -4.0f, -4.0f, false, true}, {2, 2, -4.0f, -4.0f, false, false},
        {-1, 5, -4.0f, -4.0f, true, false}, {1, 3, -1.0f, -4.0f, true, false},
    };
    for (const Case& c : cases)
    {
        RenderNodeQueue queue{kMemTempAlloc};
        queue.nodes.push_back(RenderNode());
        queue.nodes.push_back(RenderNode());
        queue.nodes[0].canvasOrder = c.canvasA;
        queue.nodes[1].canvasOrder = c.canvasB;
        const RenderObjectRecord records[2] = {{nullptr, 7, 0, 2000, 0, -1, 0, c.distanceA, 4.0f, 0x10000},
                                               {nullptr, 7, 1, 2000, 0, -1, 0, c.distanceB, 4.0f, 0x10000}};
        const DeferredSortInputs inputs{records, &queue, false};
        EXPECT_EQ(LegacyDeferredNodeLess(inputs, 0, 1), c.aFirst) << c.canvasA << " " << c.canvasB;
        EXPECT_EQ(LegacyDeferredNodeLess(inputs, 1, 0), c.bFirst) << c.canvasA << " " << c.canvasB;
    }
}
} // namespace
