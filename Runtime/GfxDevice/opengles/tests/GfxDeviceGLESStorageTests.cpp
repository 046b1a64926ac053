#include <gtest/gtest.h>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLESTestDevice.h"

// Surfaces the engine asks of the device get renderbuffers of their own, which go with the surface;
// formats the device cannot store keep their record without storage.
TEST(GfxDeviceGLESStorage, SurfacesOwnTheirRenderbuffers)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES* device = GetGLESDevice();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(glestest::Context()));

    RenderSurfaceBase* color =
        device->CreateRenderColorSurface(device->AllocateTextureId(), 32, 16, 4, 1, kTexDim2D, 0, 0);
    RenderSurfaceBase* depth =
        device->CreateRenderDepthSurface(device->AllocateTextureId(), 32, 16, 4, kTexDim2D, 2, 0);
    for (RenderSurfaceBase* surface : {color, depth})
    {
        EXPECT_EQ(surface->flags & kSurfaceCreateNoStorage, 0u);
        const GLuint buffer = static_cast<RenderSurfaceGLES*>(surface)->buffer;
        ASSERT_NE(buffer, 0u);
        EXPECT_EQ(glIsRenderbuffer(buffer), GL_TRUE);
    }
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(color)->format, kGLESFormatRGBA8);
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(depth)->format, kGLESFormatDepth24Stencil8);

    const GLuint colorBuffer = static_cast<RenderSurfaceGLES*>(color)->buffer;
    device->DestroyRenderSurface(color);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(glIsRenderbuffer(colorBuffer), GL_FALSE);
    device->DestroyRenderSurface(depth);

    const struct
    {
        int32_t format;
        int32_t dimension;
        int32_t width;
    } unstorable[] = {{5, kTexDim2D, 8}, {0, kTexDimCube, 8}, {0, kTexDim2D, 0}};
    for (const auto& c : unstorable)
    {
        RenderSurfaceBase* surface = device->CreateRenderColorSurface(0, c.width, 8, 1, 1, c.dimension, c.format, 0);
        EXPECT_EQ(surface->flags, kSurfaceCreateNoStorage) << c.format << " " << c.dimension;
        EXPECT_EQ(static_cast<RenderSurfaceGLES*>(surface)->buffer, 0u);
        device->DestroyRenderSurface(surface);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
