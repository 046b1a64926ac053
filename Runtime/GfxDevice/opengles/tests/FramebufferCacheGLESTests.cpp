#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
GfxDeviceGLES& Device()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return *GetGLESDevice();
}

constexpr int32_t kARGB32 = 0;
constexpr int32_t kDepth24 = 2;

GLint AttachmentParameter(GLenum attachment, GLenum name)
{
    GLint value = -1;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, name, &value);
    return value;
}
} // namespace

// Each test's cache shares the device's context, and deleting a framebuffer binds it first: the bindings
// go back to what the device's own framebuffer manager believes is bound, for the tests that follow. The
// tests clear and draw through the wrapper alone, so they start from the context's defaults (write masks
// open), not from the blend state an earlier test left.
class FramebufferCacheGLESTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Device().ResetCachedState();
        GLWrapperGLES& gl = Device().GL();
        m_Draw = gl.GetFramebufferBinding(kGLFramebufferDraw);
        m_Read = gl.GetFramebufferBinding(kGLFramebufferRead);
    }
    void TearDown() override
    {
        GLWrapperGLES& gl = Device().GL();
        gl.BindFramebuffer(kGLFramebufferDraw, m_Draw);
        gl.BindFramebuffer(kGLFramebufferRead, m_Read);
    }

private:
    PerContextNameGLES m_Draw;
    PerContextNameGLES m_Read;
};

TEST_F(FramebufferCacheGLESTest, OneFramebufferPerSetOfAttachments)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    FramebufferCacheGLES cache(device, {0, gl.GetCurrentContext()});
    RenderSurfaceBase* color =
        device.CreateRenderColorSurface(device.AllocateTextureId(), 16, 16, 1, 1, kTexDim2D, kARGB32, 0x2);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(0, 16, 16, 1, kTexDim2D, kDepth24, 0);

    RenderTargetSetup binding = MakeRenderTargetSetup(color, depth);
    const PerContextNameGLES first = cache.GetOrCreateFramebuffer(binding);
    EXPECT_EQ(cache.GetOrCreateFramebuffer(binding).name, first.name);
    EXPECT_TRUE(gl.CheckFramebufferStatus(first));
    binding.mipLevel = 1;
    const PerContextNameGLES mip = cache.GetOrCreateFramebuffer(binding);
    EXPECT_NE(mip.name, first.name);
    EXPECT_EQ(cache.Count(), 2u);

    // The framebuffer renders into the surface's texture.
    const PerContextNameGLES previous = gl.GetFramebufferBinding(kGLFramebufferDraw);
    gl.BindFramebuffer(kGLFramebufferDraw, first);
    gl.BindFramebuffer(kGLFramebufferRead, first);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    gl.Disable(kGLCapScissorTest);
    gl.gl.glViewport(0, 0, 16, 16);
    gl.Clear(GL_COLOR_BUFFER_BIT, green, false, 0, 1.0f);
    uint8_t pixel[4] = {};
    gl.gl.glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[0], 0);

    // Deleting what is bound rebinds the default framebuffer.
    cache.DeleteFramebuffersWithTexture(color->textureId);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(gl.GetFramebufferBinding(kGLFramebufferRead).name, 0u);
    EXPECT_EQ(glIsFramebuffer(first.name), GL_FALSE);
    gl.BindFramebuffer(kGLFramebufferDraw, previous);
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
    EXPECT_TRUE(gl.CheckGLError("framebuffers", __FILE__, __LINE__));
}

TEST_F(FramebufferCacheGLESTest, DepthOnlyAndCubeFaces)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    FramebufferCacheGLES cache(device, {0, gl.GetCurrentContext()});
    RenderSurfaceBase* dummy =
        device.CreateRenderColorSurface(0, 16, 16, 1, 1, kTexDim2D, kARGB32, kSurfaceCreateNoStorage);
    RenderSurfaceBase* depth =
        device.CreateRenderDepthSurface(device.AllocateTextureId(), 16, 16, 1, kTexDim2D, kDepth24, 0);
    const PerContextNameGLES depthOnly = cache.GetOrCreateFramebuffer(MakeRenderTargetSetup(dummy, depth));
    EXPECT_EQ(MakeFramebufferKey(MakeRenderTargetSetup(dummy, depth)).colorCount, 0u);
    EXPECT_TRUE(gl.CheckFramebufferStatus(depthOnly));
    EXPECT_EQ(cache.GetOrCreateDepthFramebuffer(depth).name, depthOnly.name);

    RenderSurfaceBase* cube =
        device.CreateRenderColorSurface(device.AllocateTextureId(), 16, 16, 1, 1, kTexDimCube, kARGB32, 0);
    RenderTargetSetup faces = MakeRenderTargetSetup(cube, nullptr);
    faces.cubeFace = 7;
    const PerContextNameGLES face = cache.GetOrCreateFramebuffer(faces);
    const PerContextNameGLES previous = gl.GetFramebufferBinding(kGLFramebufferDraw);
    gl.BindFramebuffer(kGLFramebufferDraw, face);
    EXPECT_EQ(AttachmentParameter(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE),
              GL_TEXTURE_CUBE_MAP_NEGATIVE_Z);
    gl.BindFramebuffer(kGLFramebufferDraw, previous);

    cache.DeleteFramebuffersWithTexture(depth->textureId);
    cache.DeleteFramebuffersWithTexture(cube->textureId);
    EXPECT_EQ(cache.Count(), 0u);
    for (RenderSurfaceBase* surface : {dummy, depth, cube})
        device.DestroyRenderSurface(surface);
    EXPECT_TRUE(gl.CheckGLError("framebuffers", __FILE__, __LINE__));
}

TEST_F(FramebufferCacheGLESTest, BlitsOfEqualSizeAreNotFiltered)
{
    GfxDeviceGLES& device = Device();
    GLWrapperGLES& gl = device.GL();
    FramebufferCacheGLES cache(device, {0, gl.GetCurrentContext()});
    RenderSurfaceBase* multisampled = device.CreateRenderColorSurface(0, 16, 16, 4, 1, kTexDim2D, kARGB32, 0);
    RenderSurfaceBase* resolved = device.CreateRenderColorSurface(0, 16, 16, 1, 1, kTexDim2D, kARGB32, 0);
    RenderSurfaceBase* half = device.CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, kARGB32, 0);
    const PerContextNameGLES source = cache.GetOrCreateColorFramebuffer(multisampled);
    const PerContextNameGLES destination = cache.GetOrCreateColorFramebuffer(resolved);
    const PerContextNameGLES small = cache.GetOrCreateColorFramebuffer(half);
    const PerContextNameGLES draw = gl.GetFramebufferBinding(kGLFramebufferDraw);
    const PerContextNameGLES read = gl.GetFramebufferBinding(kGLFramebufferRead);
    {
        TESSALY_COUNT_GL_CALLS(gl, glBlitFramebuffer);
        gl.ResolveFramebuffer(source, 3, destination, 16, 16, 0);
        EXPECT_EQ(glBlitFramebufferCounter.calls, 1);
        EXPECT_EQ(std::get<9>(glBlitFramebufferCounter.last), static_cast<GLenum>(GL_NEAREST));
        // Scaling while resolving goes through the intermediate.
        gl.BlitFramebuffer(source, 3, small, destination, {0, 0, 16, 16}, {0, 0, 8, 8}, 0);
        EXPECT_EQ(glBlitFramebufferCounter.calls, 3);
        EXPECT_EQ(std::get<9>(glBlitFramebufferCounter.last), static_cast<GLenum>(GL_LINEAR));
    }
    EXPECT_EQ(gl.GetFramebufferBinding(kGLFramebufferDraw).name, draw.name);
    EXPECT_EQ(gl.GetFramebufferBinding(kGLFramebufferRead).name, read.name);
    EXPECT_TRUE(gl.CheckGLError("blits", __FILE__, __LINE__));
    for (RenderSurfaceBase* surface : {multisampled, resolved, half})
    {
        cache.DeleteFramebuffersWithRenderbuffer(static_cast<RenderSurfaceGLES*>(surface)->renderbuffer);
        device.DestroyRenderSurface(surface);
    }
    EXPECT_EQ(cache.Count(), 0u);
}
