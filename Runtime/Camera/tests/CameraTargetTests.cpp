#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CurrentCameraProvider.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/CurrentCameraService.h"
#include "Runtime/Graphics/LODGroupManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr const char* kTargetTextureMessage = "Releasing render texture that is set as Camera.targetTexture!";
constexpr const char* kTargetBufferMessage =
    "Releasing render texture whose render buffer is set as Camera's target buffer with Camera.SetTargetBuffers!";

RenderTexture* NewRenderTexture(int width, int height)
{
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    texture->SetWidth(width);
    texture->SetHeight(height);
    return texture;
}

RenderSurfaceBase Surface(int width, int height)
{
    RenderSurfaceBase surface{};
    surface.width = width;
    surface.height = height;
    return surface;
}
} // namespace

TEST_F(CameraTest, DestroyingTheTargetTextureSendsTheCameraBackToTheScreen)
{
    RenderTexture* texture = NewRenderTexture(64, 32);
    m_Camera->SetTargetBuffersFromTexture(texture);
    EXPECT_EQ(m_Camera->GetTargetTexture(), texture);
    EXPECT_EQ(m_Camera->ComputePixelRect(), Rectf(0, 0, 64, 32));

    LogCapture log;
    // The camera module's unit answers the render textures' slot: destroying one reaches every camera.
    ASSERT_NE(GetCurrentCameraService(), nullptr);
    Object::DestroyAndFree(texture);
    EXPECT_EQ(log.Count(kTargetTextureMessage), 1);
    EXPECT_EQ(m_Camera->GetTargetTexture(), nullptr);
    EXPECT_EQ(m_Camera->ComputePixelRect(), Rectf(0, 0, 200, 100));
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 2.0f);

    // Another camera's texture going away leaves this one alone.
    RenderTexture* other = NewRenderTexture(8, 8);
    Object::DestroyAndFree(other);
    EXPECT_EQ(log.Count(kTargetTextureMessage), 1);
}

// The list a camera sits in follows its target: on-screen cameras enumerate before off-screen ones.
TEST_F(CameraTest, ATargetTextureMovesTheCameraOffScreenAndBack)
{
    CameraList& list = *CameraListInstance();
    Camera* other =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    other->m_Depth = 1.0f;
    list.AddCamera(other);
    const auto all = [&list]
    {
        dynamic_array<Camera*> cameras;
        list.GetAllCameras(cameras);
        return std::vector<Camera*>(cameras.begin(), cameras.end());
    };
    EXPECT_EQ(all(), (std::vector<Camera*>{m_Camera, other}));

    RenderTexture* texture = NewRenderTexture(64, 32);
    m_Camera->SetTargetBuffersFromTexture(texture);
    EXPECT_EQ(all(), (std::vector<Camera*>{other, m_Camera}));
    Object::DestroyAndFree(texture);
    EXPECT_EQ(all(), (std::vector<Camera*>{m_Camera, other}));

    // Data changed in place re-sorts a listed camera; a fresh load leaves the sorting to its registration.
    m_Camera->m_Depth = 2.0f;
    m_Camera->AwakeAfterLoad(kDidLoadThreaded);
    EXPECT_EQ(all(), (std::vector<Camera*>{m_Camera, other}));
    m_Camera->AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_EQ(all(), (std::vector<Camera*>{other, m_Camera}));

    list.RemoveCamera(other);
    Object::DestroyAndFree(other);
}

TEST_F(CameraTest, ReleasingATargetBufferSurfaceDropsItAndReportsIt)
{
    RenderSurfaceBase colors[2] = {Surface(40, 20), Surface(40, 20)};
    RenderSurfaceBase depth = Surface(40, 20);
    RenderSurfaceBase* colorList[2] = {&colors[0], &colors[1]};
    RenderTexture* owners[2] = {nullptr, nullptr};
    m_Camera->SetTargetBuffers(nullptr, 2, colorList, &depth, owners);
    EXPECT_EQ(m_Camera->ComputePixelRect(), Rectf(0, 0, 40, 20));
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 2.0f);

    LogCapture log;
    RenderSurfaceBase unrelated = Surface(1, 1);
    m_Camera->OnRenderBuffersReleased(&unrelated, nullptr);
    m_Camera->OnRenderBuffersReleased(nullptr, nullptr);
    EXPECT_EQ(m_Camera->GetTargetColorSurfaceCount(), 2);
    EXPECT_EQ(log.Count(kTargetBufferMessage), 0);

    m_Camera->OnRenderBuffersReleased(&colors[1], nullptr);
    EXPECT_EQ(log.Count(kTargetBufferMessage), 1);
    EXPECT_EQ(m_Camera->GetTargetColorSurfaceCount(), 1);
    EXPECT_EQ(m_Camera->GetTargetColorSurface(0), nullptr);
    EXPECT_EQ(m_Camera->GetTargetDepthSurface(), nullptr);
    EXPECT_EQ(m_Camera->ComputePixelRect(), Rectf(0, 0, 200, 100));
}

// A render texture frees a surface right after the cameras forget it; a disabled camera, which is in no
// list, forgets it too rather than keep a pointer to freed memory.
TEST_F(CameraTest, ADisabledCameraForgetsAReleasedSurfaceToo)
{
    RenderTexture* texture = NewRenderTexture(16, 16);
    RenderSurfaceBase color = Surface(16, 16);
    RenderSurfaceBase* colorList[1] = {&color};
    RenderTexture* owners[1] = {texture};
    m_Camera->SetTargetBuffers(nullptr, 1, colorList, nullptr, owners);
    m_Camera->SetEnabled(false);
    ASSERT_FALSE(CameraListInstance()->IsListed(*m_Camera));

    LogCapture log;
    GetCurrentCameraService()->ForgetRenderSurface(&color, *texture);
    EXPECT_EQ(m_Camera->GetTargetColorSurface(0), nullptr);
    EXPECT_EQ(log.Count(kTargetBufferMessage), 1);
    Object::DestroyAndFree(texture);
}

TEST_F(CameraTest, ATargetTextureReleasingItsSurfacesIsNoError)
{
    RenderTexture* texture = NewRenderTexture(16, 16);
    RenderSurfaceBase color = Surface(16, 16);
    RenderSurfaceBase* colorList[1] = {&color};
    RenderTexture* owners[1] = {texture};
    m_Camera->SetTargetBuffers(texture, 1, colorList, nullptr, owners);
    LogCapture log;
    m_Camera->OnRenderBuffersReleased(&color, texture);
    EXPECT_EQ(log.Count(kTargetBufferMessage), 0);
    EXPECT_EQ(m_Camera->GetTargetColorSurface(0), nullptr);
    EXPECT_EQ(m_Camera->GetTargetTexture(), texture);
    m_Camera->SetTargetBuffersFromTexture(nullptr);
    Object::DestroyAndFree(texture);
    EXPECT_EQ(log.Count(kTargetTextureMessage), 0);
}

TEST_F(CameraTest, TheCurrentCameraAnswersTheRenderTexturesSizeQuestions)
{
    CurrentCameraService& service = *GetCurrentCameraService();
    EXPECT_FALSE(service.HasCurrentCamera());
    SetCurrentCamera(m_Camera);
    m_Camera->SetNormalizedViewportRect(Rectf(0.0525f, 0.004f, 0.497f, 0.502f));
    EXPECT_TRUE(service.HasCurrentCamera());
    const RectInt r = service.ComputeCurrentCameraPixelRect();
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 99);
    EXPECT_EQ(r.height, 51);
    int32_t width = 0;
    int32_t height = 0;
    service.GetCurrentCameraPixelSize(width, height);
    EXPECT_EQ(width, 99);
    EXPECT_EQ(height, 51);
    SetCurrentCamera(nullptr);
}

// The LOD manager keeps per-camera arrays; a destroyed camera takes its own with it.
TEST_F(CameraTest, DestroyingACameraRemovesItsLODState)
{
    LODGroupManager& lod = *GetLODGroupManager();
    Camera* other =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const uint32_t before = lod.GetCameraStateCount();
    lod.UpdateCameraLODState(*m_Camera);
    lod.UpdateCameraLODState(*other);
    ASSERT_EQ(lod.GetCameraStateCount(), before + 2);
    Object::DestroyAndFree(other);
    EXPECT_EQ(lod.GetCameraStateCount(), before + 1);
    lod.RemoveCameraLODState(*m_Camera);
}
