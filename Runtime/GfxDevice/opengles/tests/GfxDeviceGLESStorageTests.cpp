#include <gtest/gtest.h>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
GfxDeviceGLES& Device()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return *GetGLESDevice();
}

RenderSurfaceGLES* AsGLES(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES*>(surface);
}

// Render-texture and depth format codes.
constexpr int32_t kARGB32 = 0;
constexpr int32_t kARGBHalf = 2;
constexpr int32_t kDepth24 = 2;
} // namespace

TEST(GfxDeviceGLESStorage, SurfacesWithoutTextureIdGetRenderbuffersOfTheClampedSampleCount)
{
    GfxDeviceGLES& device = Device();
    ASSERT_EQ(GetGraphicsCapsGLES().maxSamples, 4);
    RenderSurfaceBase* color = device.CreateRenderColorSurface(0, 32, 16, 8, 1, kTexDim2D, kARGB32, 0);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(0, 32, 16, 8, kTexDim2D, kDepth24, 0);
    for (RenderSurfaceBase* surface : {color, depth})
    {
        EXPECT_EQ(surface->flags & kSurfaceCreateNoStorage, 0u);
        EXPECT_EQ(surface->samples, 4);
        const GLuint buffer = AsGLES(surface)->renderbuffer;
        ASSERT_NE(buffer, 0u);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        GLint samples = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
        EXPECT_EQ(samples, 4);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    EXPECT_EQ(AsGLES(color)->formatRow, 3);
    EXPECT_EQ(AsGLES(depth)->formatRow, 31);
    // Packed depth-stencil: no separate stencil renderbuffer.
    EXPECT_EQ(AsGLES(depth)->stencilRenderbuffer, 0u);

    const GLuint colorBuffer = AsGLES(color)->renderbuffer;
    device.DestroyRenderSurface(color);
    EXPECT_EQ(glIsRenderbuffer(colorBuffer), GL_FALSE);
    device.DestroyRenderSurface(depth);

    // A size of nothing, and the format without a row, cannot be stored.
    for (const auto& c : {std::pair<int32_t, int32_t>{kARGB32, 0}, std::pair<int32_t, int32_t>{21, 8}})
    {
        RenderSurfaceBase* surface = device.CreateRenderColorSurface(0, c.second, 8, 1, 1, kTexDim2D, c.first, 0);
        EXPECT_EQ(surface->flags, kSurfaceCreateNoStorage) << c.first;
        device.DestroyRenderSurface(surface);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GfxDeviceGLESStorage, SurfacesWithTextureIdAreSampledTextures)
{
    GfxDeviceGLES& device = Device();
    const TextureID id = device.AllocateTextureId();
    RenderSurfaceBase* color = device.CreateRenderColorSurface(id, 64, 32, 1, 1, kTexDim2D, kARGBHalf, kSurfaceMipMaps);
    const TextureRecordGLES* record = device.FindTextureRecord(id);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->name, 0u);
    EXPECT_EQ(AsGLES(color)->renderbuffer, 0u);
    EXPECT_EQ(record->formatRow, 21);
    EXPECT_EQ(record->internalFormat, static_cast<uint32_t>(GL_RGBA16F));
    EXPECT_EQ(record->mipCount, 7);
    EXPECT_EQ(record->width, 64);
    glBindTexture(GL_TEXTURE_2D, record->name);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &value);
    EXPECT_EQ(value, GL_TRUE);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);

    // A second record naming the same storage: the first release drops only its own id.
    const GLuint name = record->name;
    RenderSurfaceBase* alias = device.DuplicateRenderSurface(device.AllocateTextureId(), color);
    ASSERT_NE(alias, nullptr);
    const TextureID aliasId = alias->textureId;
    ASSERT_NE(device.FindTextureRecord(aliasId), nullptr);
    EXPECT_EQ(device.FindTextureRecord(aliasId)->name, name);
    device.DestroyRenderSurface(color);
    EXPECT_EQ(device.FindTextureRecord(id), nullptr);
    EXPECT_EQ(glIsTexture(name), GL_TRUE);
    device.DestroyRenderSurface(alias);
    EXPECT_EQ(device.FindTextureRecord(aliasId), nullptr);
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GfxDeviceGLESStorage, DummiesAndDepthTextures)
{
    GfxDeviceGLES& device = Device();
    RenderSurfaceBase* dummy =
        device.CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, kARGB32, kSurfaceCreateNoStorage);
    EXPECT_NE(AsGLES(dummy)->storageRefCount, nullptr);
    EXPECT_EQ(AsGLES(dummy)->formatRow, 3);
    EXPECT_EQ(AsGLES(dummy)->renderbuffer, 0u);
    device.DestroyRenderSurface(dummy);

    struct Case
    {
        int samples;
        GLint compareMode;
    };
    for (const Case c : {Case{1, GL_COMPARE_REF_TO_TEXTURE}, Case{4, GL_NONE}})
    {
        const TextureID id = device.AllocateTextureId();
        RenderSurfaceBase* depth =
            device.CreateRenderDepthSurface(id, 16, 16, c.samples, kTexDim2D, kDepth24, kSurfaceDepthCompare);
        const TextureRecordGLES* record = device.FindTextureRecord(id);
        ASSERT_NE(record, nullptr);
        glBindTexture(GL_TEXTURE_2D, record->name);
        GLint mode = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &mode);
        EXPECT_EQ(mode, c.compareMode) << c.samples;
        glBindTexture(GL_TEXTURE_2D, 0);
        device.DestroyRenderSurface(depth);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
