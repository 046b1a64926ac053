// Shadows on Mesa: the screen-space collection of a directional light's shadow map.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace cameraglestest
{
namespace
{
constexpr int32_t kShadowMapFormat = 3;

class CameraShadowsGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        probe = Load("DepthProbe.shader");
        collection = Load("Internal-ScreenSpaceShadows.shader");
        m_Graphics.m_ScreenSpaceShadows.m_Shader.instanceID = collection->GetInstanceID();
        SetGameManagerByIndex(kGraphicsSettingsManager, &m_Graphics);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
        CameraGLESTest::TearDown();
    }

    static void SetBuiltinMatrix(const char* name, const Matrix4x4f& value)
    {
        FastPropertyName property;
        property.AssignFromName(name);
        static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues().matrices[property.BuiltinIndex()] =
            value;
    }
    static void SetBuiltinVector(const char* name, const Vector4f& value)
    {
        FastPropertyName property;
        property.AssignFromName(name);
        static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues().vectors[property.BuiltinIndex()] =
            value;
    }

    Shader* probe = nullptr;
    Shader* collection = nullptr;
    GraphicsSettings m_Graphics{kMemBaseObject, kCreateObjectDefault};
};

// A shadow map cleared to depth 0.5 over a plane 10 in front of the camera, with a world-to-shadow matrix
// whose depth grows with x: the plane's left half lies in front of the stored depth and reads lit (1),
// its right half behind it and reads the shadow strength's remainder (1 − 0.75).
TEST_F(CameraShadowsGLESTest, TheCollectionComparesEachPixelsPositionWithTheShadowMap)
{
    Camera* camera = NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth);
    AddWorldQuad(*NewMaterial(*probe, kRed), -40.0f, -60.0f, 40.0f, 60.0f, 10.0f, 0, false);
    Frame();
    CameraListInstance()->SetCurrentCamera(camera);

    for (const bool afterMask : {false, true})
    {
        SCOPED_TRACE(afterMask ? "after the mask" : "before the mask");
        RenderTexture* shadowMap =
            TemporaryRenderTexturePoolInstance()->Acquire(64, 64, 1, kShadowMapFormat, 0, 1, 0, 1);
        ASSERT_NE(shadowMap, nullptr);
        RenderTexture::SetActiveTarget(shadowMap);
        GlobalShaderState& global = *GlobalShaderStateInstance();
        ClearActiveTarget(kClearColor | kClearDepth, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 0, global, 0.5f);

        // u and v over the plane's visible part, depth 0.5 + x / 40.
        Matrix4x4f worldToShadow;
        worldToShadow.MakeIdentity();
        worldToShadow.Get(0, 0) = 1.0f / 20.0f;
        worldToShadow.Get(0, 3) = 0.5f;
        worldToShadow.Get(1, 1) = 1.0f / 20.0f;
        worldToShadow.Get(1, 3) = 0.5f;
        worldToShadow.Get(2, 0) = 1.0f / 40.0f;
        worldToShadow.Get(2, 2) = 0.0f;
        worldToShadow.Get(2, 3) = 0.5f;
        Matrix4x4f matrices[4] = {worldToShadow, worldToShadow, worldToShadow, worldToShadow};
        const float splits[5] = {0.3f, 50.0f, 50.0f, 50.0f, 50.0f};
        const Vector4f spheres[4] = {};
        SetBuiltinMatrix("tessaly_WorldToShadow0", worldToShadow);
        SetCascadedShadowShaderParams(matrices, 1, splits, spheres, global);
        SetBuiltinVector("_LightShadowData", Vector4f(0.25f, 0.0f, 0.0f, 0.0f));

        // The light's command buffers run before the mask is drawn and after it: a clear to green from
        // the first is drawn over, from the second it is what the mask holds.
        CommandBufferEventLists lightBuffers(kLightEventCount);
        RenderingCommandBuffer* green = RenderingCommandBuffer::Create("Green");
        CommandStreamWriter clear;
        clear.Clear({0.0f, 1.0f, 0.0f, 1.0f});
        clear.WriteInto(*green);
        lightBuffers.AddCommandBuffer(afterMask ? kLightEventAfterScreenspaceMask : kLightEventBeforeScreenspaceMask,
                                      *green);
        green->Release();
        RenderTexture* screen =
            RenderScreenSpaceShadows(*camera, shadowMap, 1, kShadowProjectionCloseFit, lightBuffers, global);
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(screen->GetName(), "Screenspace ShadowMap");
        std::vector<Rgba> pixels(size_t(kWidth) * kHeight);
        ASSERT_TRUE(
            GfxDeviceInstance()->ReadbackPixels(0, 0, kWidth, kHeight, reinterpret_cast<uint8_t*>(pixels.data())));
        // Column c sees the plane at x = (c + 0.5 − 40) / 40 · 10 · tan 30° · 80 / 120: column 10 at −2.84 (depth
        // 0.43), column 70 at +2.84 (depth 0.57).
        for (int y = 10; y < kHeight; y += 25)
        {
            if (afterMask)
            {
                EXPECT_EQ(At(pixels, 10, y), (Rgba{0, 255, 0, 255})) << "row " << y;
                continue;
            }
            EXPECT_EQ(At(pixels, 10, y).r, 255) << "left, row " << y;
            EXPECT_NEAR(At(pixels, kWidth - 10, y).r, 64, 1) << "right, row " << y;
        }
        const int32_t screenKeyword = ShaderKeywordRegistry::GetOrRegister("SHADOWS_SCREEN");
        EXPECT_TRUE(global.keywords.Test(screenKeyword));
        TemporaryRenderTexturePoolInstance()->Release(screen);
        RenderTexture::SetActiveTarget(nullptr);
        lightBuffers.ReleaseFrameResources();
    }
}

TEST_F(CameraShadowsGLESTest, WithoutACollectionShaderNoTextureIsMade)
{
    m_Graphics.m_ScreenSpaceShadows.m_Shader.instanceID = 0;
    Camera* camera = NewCamera(0.0f, 2, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    CameraListInstance()->SetCurrentCamera(camera);
    RenderTexture* shadowMap = TemporaryRenderTexturePoolInstance()->Acquire(64, 64, 1, kShadowMapFormat, 0, 1, 0, 1);
    CommandBufferEventLists lightBuffers(kLightEventCount);
    EXPECT_EQ(RenderScreenSpaceShadows(*camera, shadowMap, 1, kShadowProjectionCloseFit, lightBuffers,
                                       *GlobalShaderStateInstance()),
              nullptr);
    // The shadow map went back to the pool.
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}
} // namespace
} // namespace cameraglestest
