// Command buffers attached to a camera's events, run by the camera list's frame at their points of the
// render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Rendering/CameraClear.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Material.h"

namespace
{
using namespace cameraglestest;

std::vector<int32_t> s_RanEvents;

void RecordEvent(int32_t eventId)
{
    s_RanEvents.push_back(eventId);
}

// Cameras drawing into the main target, which also stands for the back buffer.
class CameraCommandBuffersGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        UseMainTargetAsBackBuffer();
        InstallBuiltinShaders();
        s_RanEvents.clear();
    }
    void TearDown() override
    {
        for (RenderingCommandBuffer* buffer : m_Buffers)
            buffer->Release();
        RemoveBuiltinShaders();
        CameraGLESTest::TearDown();
    }

    RenderingCommandBuffer& Attach(Camera& camera, CameraEvent event, const CommandStreamWriter& commands)
    {
        RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Test");
        commands.WriteInto(*buffer);
        camera.GetCommandBuffers().AddCommandBuffer(event, *buffer);
        m_Buffers.push_back(buffer);
        return *buffer;
    }

    std::vector<RenderingCommandBuffer*> m_Buffers;
};

bool Near(const Rgba& a, const Rgba& b)
{
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && a.a == b.a;
}

// After the opaque red quad a buffer clears a temporary to white and copies it over the camera's image:
// the red is gone, and the transparent green (alpha 0.5) drawn after the buffer blends over the white,
// alpha too. The
// temporary goes back to the pool with the frame.
TEST_F(CameraCommandBuffersGLES, ABufferAfterTheOpaqueObjectsRunsBeforeTheTransparentOnes)
{
    Camera* camera = NewCamera(0.0f, 2, kBlue);
    AddQuad(*NewMaterial(*unlit, kRed), 0, 0, kWidth, kHeight, 50.0f);
    AddQuad(*NewMaterial(*blended, ColorRGBAf(0.0f, 1.0f, 0.0f, 0.5f), 3000), 0, kHeight / 2, kWidth, kHeight, 5.0f);
    const int32_t flash = FastPropertyName::IdFromName("_Flash");
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CommandStreamWriter commands;
    commands.GetTemporary(flash, 16, 16);
    commands.SetRenderTarget(0, 0, flash);
    commands.Clear(white);
    // Into the camera's target: it has no texture, so the back buffer.
    commands.Blit(0, 0, flash, 0, 2, -1);
    commands.ReleaseTemporary(flash);
    Attach(*camera, kCameraEventAfterForwardOpaque, commands);

    const std::vector<Rgba> pixels = Frame();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            wrong += !Near(At(pixels, x, y), y < kHeight / 2 ? Rgba{255, 255, 255, 255} : Rgba{128, 255, 128, 191});
    EXPECT_EQ(wrong, 0) << At(pixels, 0, 0) << " " << At(pixels, 0, kHeight - 1);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// A buffer on every event reports its event: a forward camera with both depth textures that clears to a
// skybox reaches them in the order of its render, and never the deferred paths' events.
TEST_F(CameraCommandBuffersGLES, EveryEventRunsAtItsPointOfTheRender)
{
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    Material* skybox = Material::CreateFromShader(*Load("SkyboxSixFaces.shader"), 0);
    m_Objects.push_back(skybox);
    settings.m_SkyboxMaterial.instanceID = skybox->GetInstanceID();
    SetGameManagerByIndex(kRenderSettingsManager, &settings);
    GraphicsSettings graphics{kMemBaseObject, kCreateObjectDefault};
    graphics.m_DepthNormals.m_Shader.instanceID = Load("Internal-DepthNormalsTexture.shader")->GetInstanceID();
    SetGameManagerByIndex(kGraphicsSettingsManager, &graphics);

    Camera* camera = NewCamera(0.0f, kClearKindSkybox, kBlue);
    camera->SetOrthographic(false);
    camera->m_RenderingPath = kRenderPathForward;
    camera->m_DepthTextureMode = kDepthTextureModeDepth | kDepthTextureModeDepthNormals;
    AddQuad(*NewMaterial(*unlit, kRed), 0, 0, kWidth, kHeight, 50.0f);
    for (int32_t event = 0; event < kCameraEventCount; ++event)
    {
        CommandStreamWriter commands;
        const size_t record = commands.Add(kRenderCommandIssuePluginEvent, 8, 16);
        commands.Set(record, 0, &RecordEvent);
        commands.Set(record, 8, event);
        Attach(*camera, CameraEvent(event), commands);
    }
    Frame();
    ReleaseSkyboxMeshes();
    SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
    SetGameManagerByIndex(kRenderSettingsManager, nullptr);
    EXPECT_EQ(s_RanEvents, (std::vector<int32_t>{0, 1, 2, 3, 10, 11, 14, 15, 12, 13, 16, 17, 18, 19, 20}));
}
} // namespace
