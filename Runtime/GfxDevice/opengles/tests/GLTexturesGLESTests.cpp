#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
GLWrapperGLES& Wrapper()
{
    glestest::EnsureGLESDevice();
    glestest::MainTarget();
    return GetGLESDevice()->GL();
}

// Rows of the format table.
constexpr uint32_t kRGBA8Row = 3;
constexpr uint32_t kETC2Row = 57;
constexpr uint32_t kPVRTC4Row = 47;
constexpr uint32_t kDepth24Row = 31;

GLint TexParameter(GLWrapperGLES& gl, GLenum target, GLenum name)
{
    GLint value = -1;
    gl.gl.glGetTexParameteriv(target, name, &value);
    return value;
}
} // namespace

TEST(GLTexturesGLES, BlockFormatsDropTheirSmallestLevels)
{
    const GLWrapperGLES& gl = Wrapper();
    EXPECT_EQ(TextureStorageLevelCount(gl.Tables(), kETC2Row, kTexDim2D, 10), 8);
    EXPECT_EQ(TextureStorageLevelCount(gl.Tables(), kPVRTC4Row, kTexDim2D, 10), 7);
    EXPECT_EQ(TextureStorageLevelCount(gl.Tables(), kPVRTC4Row, kTexDimCube, 10), 6);
    EXPECT_EQ(TextureStorageLevelCount(gl.Tables(), kRGBA8Row, kTexDim2D, 10), 10);
    EXPECT_EQ(TextureStorageLevelCount(gl.Tables(), kETC2Row, kTexDim2D, 2), 1);
    EXPECT_EQ(TextureStorageLevelCount(gl.Tables(), kETC2Row, kTexDim2D, 1), 1);
}

TEST(GLTexturesGLES, CompressedStorageOnMesaKeepsAllLevelsButSamplesTheComputedOnes)
{
    GLWrapperGLES& gl = Wrapper();
    ASSERT_TRUE(GraphicsCapsInstance()->supportsTextureFormat[45]); // ETC2 RGB
    const GLuint before = gl.BoundTexture(gl.ActiveTextureUnit());
    GLuint texture = gl.CreateTexture(kTexDim2D, kETC2Row, 10, 512, 512, 1);
    EXPECT_EQ(gl.BoundTexture(gl.ActiveTextureUnit()), before);
    gl.BindTexture(texture, kTexDim2D);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT), GL_TRUE);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS), 10);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL), 7);
    // An immutable texture is left as it is.
    EXPECT_EQ(gl.TextureStorage(texture, kTexDim2D, kETC2Row, 10, 512, 512, 1), 8);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS), 10);
    std::vector<uint8_t> block(8 * 128 * 128, 0x55);
    gl.UploadTexture(texture, kTexDim2D, 0, kETC2Row, 0, 512, 512, 1, static_cast<int>(block.size()), block.data());
    EXPECT_TRUE(gl.CheckGLError("etc2", __FILE__, __LINE__));
    gl.BindTexture(before, kTexDim2D);
    gl.DeleteTexture(texture);
    EXPECT_EQ(texture, kGLInvalidName);
}

TEST(GLTexturesGLES, UploadedPixelsReadBackThroughAFramebuffer)
{
    GLWrapperGLES& gl = Wrapper();
    GLuint texture = gl.CreateTexture(kTexDim2D, kRGBA8Row, 1, 4, 4, 1);
    std::vector<uint8_t> pixels(4 * 4 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 3);
    gl.UploadTexture(texture, kTexDim2D, 0, kRGBA8Row, 0, 4, 4, 1, static_cast<int>(pixels.size()), pixels.data());
    const uint8_t patch[4] = {1, 2, 3, 4};
    gl.UploadTextureRegion(texture, kTexDim2D, kRGBA8Row, 0, 2, 1, 0, 1, 1, 1, 4, patch);

    GLuint framebuffer = 0;
    gl.gl.glGenFramebuffers(1, &framebuffer);
    const PerContextNameGLES previous = gl.GetFramebufferBinding(kGLFramebufferRead);
    gl.BindFramebuffer(kGLFramebufferRead, {framebuffer, gl.GetCurrentContext()});
    gl.gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> read(pixels.size());
    gl.gl.glReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    std::vector<uint8_t> expected = pixels;
    std::copy(patch, patch + 4, expected.begin() + (1 * 4 + 2) * 4);
    EXPECT_EQ(read, expected);
    gl.BindFramebuffer(kGLFramebufferRead, previous);
    gl.gl.glDeleteFramebuffers(1, &framebuffer);
    gl.DeleteTexture(texture);
    EXPECT_TRUE(gl.CheckGLError("upload", __FILE__, __LINE__));
}

TEST(GLTexturesGLES, DeletingABoundTextureUnbindsItEverywhere)
{
    GLWrapperGLES& gl = Wrapper();
    GLuint texture = gl.CreateTexture(kTexDim2D, kRGBA8Row, 1, 4, 4, 1);
    gl.BindTextureOnUnit(0, texture, kTexDim2D);
    gl.BindTextureOnUnit(3, texture, kTexDim2D);
    gl.ActivateTextureUnit(5);
    gl.DeleteTexture(texture);
    EXPECT_EQ(gl.BoundTexture(0), 0u);
    EXPECT_EQ(gl.BoundTexture(3), 0u);
    EXPECT_EQ(gl.ActiveTextureUnit(), 5);
    GLint active = 0;
    gl.gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0 + 5);
    gl.ActivateTextureUnit(0);
}

TEST(GLTexturesGLES, SamplingSamplersAndRenderbuffers)
{
    GLWrapperGLES& gl = Wrapper();
    GLuint texture = gl.CreateTexture(kTexDim2D, kRGBA8Row, 3, 16, 16, 1);
    gl.BindTexture(texture, kTexDim2D);
    gl.TextureSampling(kTexDim2D, 2, 1, 64, true, 1, 0.0f, 1);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, 0x84FE), GraphicsCapsInstance()->maxAnisotropy);
    gl.TextureSwizzle(kTexDim2D, 6);
    EXPECT_EQ(TexParameter(gl, GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R), GL_BLUE);
    gl.BindTexture(0, kTexDim2D);
    gl.DeleteTexture(texture);

    GLuint sampler = gl.CreateSampler(0, 0, 0);
    GLint filter = 0;
    glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    gl.DeleteSampler(sampler);
    EXPECT_EQ(sampler, kGLInvalidName);

    GLuint renderbuffer = gl.CreateRenderbuffer(4, kDepth24Row, 32, 32);
    gl.gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    GLint samples = 0;
    GLint format = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(format, GL_DEPTH24_STENCIL8);
    gl.DeleteRenderbuffer(renderbuffer);
    EXPECT_EQ(renderbuffer, kGLInvalidName);
    EXPECT_TRUE(gl.CheckGLError("sampling", __FILE__, __LINE__));
}
