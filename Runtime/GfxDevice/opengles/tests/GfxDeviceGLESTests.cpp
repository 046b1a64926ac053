#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/tests/OptionsCommandLine.h"

TEST(GfxDeviceGLES, ExtensionQueriesMatchWholeNames)
{
    glestest::EnsureGLESDevice();
    for (int api : {ios::kEAGLRenderingAPIOpenGLES3, ios::kEAGLRenderingAPIOpenGLES2})
    {
        SCOPED_TRACE(api);
        auto context = ios::EAGLContext::Create(api);
        ASSERT_NE(context, nullptr);
        auto previous = ios::EAGLContext::CurrentContext();
        ios::EAGLContext::SetCurrentContext(context);
        EXPECT_TRUE(GLESHasExtension("GL_OES_packed_depth_stencil"));
        EXPECT_FALSE(GLESHasExtension("GL_OES_packed_depth"));
        EXPECT_FALSE(GLESHasExtension("GL_APPLE_framebuffer_multisample"));
        OptionsCommandLine noExtensions({"no-extensions"});
        SetCommandLineService(&noExtensions);
        EXPECT_FALSE(GLESHasExtension("GL_OES_packed_depth_stencil"));
        SetCommandLineService(nullptr);
        ios::EAGLContext::SetCurrentContext(previous);
    }
}

TEST(GfxDeviceGLES, ResettingASurfaceDropsItsTextureIdFirst)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(glestest::Context()));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const RenderSurfaceDesc desc{16, 8, 1, 1, 1};
    RenderSurfaceBase* surface = EngineGLESCreateRenderBufferSurface(nullptr, true, texture, 0, GL_RGBA8, desc);
    const TextureID id = surface->textureId;
    ASSERT_NE(id, 0u);
    ASSERT_NE(device->FindTextureRecord(id), nullptr);
    EXPECT_EQ(device->FindTextureRecord(id)->name, texture);

    const RenderSurfaceDesc smaller{4, 2, 1, 1, 0};
    EXPECT_EQ(EngineInitRenderSurface(surface, false, smaller), surface);
    EXPECT_EQ(device->FindTextureRecord(id), nullptr);
    EXPECT_EQ(surface->textureId, 0u);
    EXPECT_EQ(surface->width, 4);
    EXPECT_EQ(surface->flags, kSurfaceCreateNoStorage);
    EXPECT_EQ(surface->isColor, 0);
    EXPECT_EQ(surface->isBackBuffer, 0);
    // The GL texture is its owner's to delete: GL may already have handed its name out again.
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    EngineDestroyRenderSurface(surface);
    glDeleteTextures(1, &texture);
}

namespace
{
uint32_t PixelAt(GfxDeviceGLES& device, int x, int y)
{
    uint32_t pixel = 0;
    EXPECT_TRUE(device.ReadbackPixels(x, y, 1, 1, reinterpret_cast<uint8_t*>(&pixel)));
    return pixel;
}

constexpr uint32_t kOpaqueRed = 0xFF0000FF;
constexpr uint32_t kOpaqueBlue = 0xFFFF0000;
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
} // namespace

// A set-up's clear load actions run once, at the first pass after it is set; setting it again changes
// nothing.
TEST(GfxDeviceGLES, AnUnchangedRenderTargetSetUpIsSkippedAndPendingClearsRunOnce)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    const glestest::Target& target = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device->ClearTarget(kClearColor, kRed, 1.0f, 0);
    ASSERT_EQ(PixelAt(*device, 3, 3), kOpaqueRed);

    const RenderTargetSetup clearing = SingleTargetSetup(target.color, target.depth, kLoadActionClear);
    const int32_t changes = device->GetFrameStats().renderTargetChanges;
    device->SetRenderTargetsWithSelectors(clearing);
    EXPECT_EQ(device->GetFrameStats().renderTargetChanges, changes + 1);
    EXPECT_EQ(PixelAt(*device, 3, 3), 0u);

    device->ClearTarget(kClearColor, kRed, 1.0f, 0);
    device->SetRenderTargetsWithSelectors(clearing);
    EXPECT_EQ(device->GetFrameStats().renderTargetChanges, changes + 1);
    EXPECT_EQ(PixelAt(*device, 3, 3), kOpaqueRed);
}

// A set-up's clear load action covers the whole target under a scissor; the clear after it keeps to the
// scissor, which stays on.
TEST(GfxDeviceGLES, ALoadActionClearsTheWholeTargetAndAClearOnlyTheScissor)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    const glestest::Target& target = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device->DisableScissor();
    device->ClearTarget(kClearColor, kRed, 1.0f, 0);
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionClear));
    device->SetScissorRect(RectInt{0, 0, 2, 2});
    device->ClearTarget(kClearColor, kBlue, 1.0f, 0);
    EXPECT_EQ(PixelAt(*device, 1, 1), kOpaqueBlue);
    EXPECT_EQ(PixelAt(*device, 2, 1), 0u);
    EXPECT_EQ(PixelAt(*device, 60, 100), 0u);
    EXPECT_TRUE(device->IsScissorEnabled());
    device->DisableScissor();
}

// Render textures get their framebuffers from the device; destroying the one being rendered to warns and
// leaves the device on the main framebuffer, which draws again when a target is set.
TEST(GfxDeviceGLES, DestroyingTheActiveRenderTextureWarnsAndSwitchesToTheMainContext)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    constexpr int32_t kRenderTextureARGB32 = 0;
    RenderSurfaceBase* texture =
        device->CreateRenderColorSurface(device->AllocateTextureId(), 8, 8, 1, 1, kTexDim2D, kRenderTextureARGB32, 0);
    ASSERT_NE(texture, nullptr);
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(texture, nullptr, kLoadActionDontCare));
    device->ClearTarget(kClearColor, kBlue, 1.0f, 0);
    EXPECT_EQ(PixelAt(*device, 7, 7), kOpaqueBlue);
    // Outside the texture nothing is read.
    uint32_t outside = 0;
    EXPECT_FALSE(device->ReadbackPixels(8, 0, 1, 1, reinterpret_cast<uint8_t*>(&outside)));

    FramebufferManagerGLES* manager = device->Framebuffers();
    ASSERT_NE(manager, nullptr);
    {
        ConsoleCapture console;
        device->DestroyRenderSurface(texture);
        EXPECT_NE(console.Text().find("RenderTexture warning: Destroying active render texture. Switching to main "
                                      "context."),
                  std::string::npos)
            << console.Text();
    }
    EXPECT_EQ(device->GetActiveColorSurface(0), manager->DefaultBinding().color[0]);
    const PerContextNameGLES bound = device->GL().GetFramebufferBinding(kGLFramebufferDraw);
    EXPECT_EQ(bound.name, manager->DefaultFramebuffer().name);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const glestest::Target& target = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device->ClearTarget(kClearColor, kRed, 1.0f, 0);
    EXPECT_EQ(PixelAt(*device, 79, 119), kOpaqueRed);
}
