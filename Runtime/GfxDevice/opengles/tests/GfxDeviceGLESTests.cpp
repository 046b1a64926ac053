#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/opengles/tests/GLESTestDevice.h"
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

TEST(GfxDeviceGLES, AnUnchangedRenderTargetSetUpIsSkippedAndPendingClearsRunOnce)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    const glestest::Target& target = glestest::MainTarget();
    RenderTargetSetup setup{};
    setup.color[0] = target.color;
    setup.colorCount = 1;
    setup.depth = target.depth;
    setup.cubeFace = -1;
    setup.colorLoadAction[0] = kLoadActionClear;
    device->SetRenderTargetsWithSelectors(setup);
    EXPECT_TRUE(device->TargetState().changed);
    EXPECT_EQ(device->TargetState().viewport[2], target.color->width);
    GLESFlushPendingTargetActions(device->TargetState());
    EXPECT_FALSE(device->TargetState().changed);
    device->SetRenderTargetsWithSelectors(setup);
    EXPECT_FALSE(device->TargetState().changed);
}
