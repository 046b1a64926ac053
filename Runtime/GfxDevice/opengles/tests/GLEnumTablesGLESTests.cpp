#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr int kES20 = 1;
constexpr int kES30 = 2;
} // namespace

TEST(GLEnumTablesGLES, FormatRowsFollowTheLevelAndCapabilities)
{
    GraphicsCaps caps;
    GraphicsCapsGLES gles;
    caps.hasSRGBReadWrite = true;
    GLEnumTablesGLES es2;
    es2.Fill(caps, gles, kES20);
    EXPECT_EQ(es2.FormatDesc(2).internalFormat, 0x8C40u); // GL_SRGB_EXT
    EXPECT_EQ(es2.FormatDesc(2).externalFormat, 0x8C40u);
    EXPECT_EQ(es2.FormatDesc(19).type, 0x8D61u); // GL_HALF_FLOAT_OES
    EXPECT_EQ(es2.FormatDesc(3).flags & kGLFormatImmutableStorage, 0u);

    gles.hasDepth24 = true;
    GLEnumTablesGLES es3;
    es3.Fill(caps, gles, kES30);
    EXPECT_EQ(es3.FormatDesc(2).internalFormat, static_cast<uint32_t>(GL_SRGB8));
    EXPECT_EQ(es3.FormatDesc(2).externalFormat, static_cast<uint32_t>(GL_RGB));
    // Without packed depth-stencil the 24-bit depth row still counts as holding stencil.
    EXPECT_EQ(es3.FormatDesc(31).internalFormat, static_cast<uint32_t>(GL_DEPTH_COMPONENT24));
    EXPECT_EQ(es3.FormatDesc(31).externalFormat, static_cast<uint32_t>(GL_DEPTH_COMPONENT));
    EXPECT_EQ(es3.FormatDesc(31).type, static_cast<uint32_t>(GL_UNSIGNED_INT));
    EXPECT_TRUE(es3.FormatHasStencil(31));
    EXPECT_FALSE(es3.FormatHasStencil(30));
    EXPECT_EQ(es3.ObjectLabelType(kGLLabelTexture), static_cast<uint32_t>(GL_TEXTURE));
    EXPECT_EQ(es3.ObjectLabelType(kGLLabelBuffer), 0x9151u); // GL_BUFFER_OBJECT_EXT
    EXPECT_EQ(es3.RenderTextureFormatRow(21, false), kGLNoFormatRow);
    EXPECT_EQ(es3.RenderTextureFormatRow(0, true), 4u);
    EXPECT_EQ(es3.TextureFormatRow(34, true), 56u);
    EXPECT_EQ(es3.TextureFormatRow(13, true), 17u);
    EXPECT_EQ(es3.FramebufferTarget(kGLFramebufferDraw), static_cast<uint32_t>(GL_FRAMEBUFFER));
    EXPECT_EQ(es3.TextureTarget(3), kGLNoValue);
    EXPECT_TRUE(es3.FormatIsFloat(21) && es3.FormatIsFloat(25) && !es3.FormatIsFloat(3));
    EXPECT_TRUE(es3.FormatIsInteger(27));
}

TEST(GLEnumTablesGLES, EveryTextureFormatsRowsHoldTheFormatsPixelOrBlockBytes)
{
    GraphicsCaps caps;
    caps.hasSRGBReadWrite = true;
    for (int level : {kES20, kES30})
    {
        GLEnumTablesGLES tables;
        tables.Fill(caps, GraphicsCapsGLES(), level);
        for (int code = 0; code < 62; ++code)
        {
            const auto format = TextureFormat(code);
            // One pixel of a block format is stored as one whole block (a PVRTC one as its smallest footprint).
            const int64_t expected =
                IsCompressedTextureFormat(format) ? ComputeImageSize(1, 1, format) : GetBytesPerPixel(format);
            for (bool sRGB : {false, true})
            {
                const uint32_t row = tables.TextureFormatRow(code, sRGB);
                if (row == 0)
                    continue;
                EXPECT_EQ(tables.FormatDesc(row).bytes, uint32_t(expected))
                    << "format " << code << " row " << row << " level " << level;
            }
        }
    }
}

TEST(GLEnumTablesGLES, FixedTablesAndReverseLookups)
{
    EXPECT_EQ(GLCompareFunction(0), static_cast<uint32_t>(GL_ALWAYS));
    EXPECT_EQ(GLCompareFunction(4), static_cast<uint32_t>(GL_LEQUAL));
    EXPECT_EQ(GLBlendEquation(10), kGLNoValue);
    EXPECT_EQ(GLBlendEquation(21), static_cast<uint32_t>(GL_MULTIPLY));
    EXPECT_EQ(GLTopology(2), kGLNoValue);
    EXPECT_EQ(GLReadBuffer(1), kGLNoValue);
    EXPECT_EQ(GLReadBuffer(10), static_cast<uint32_t>(GL_COLOR_ATTACHMENT7));
    EXPECT_EQ(GLMinFilter(2, false), kGLNoValue);
    EXPECT_EQ(GLMinFilter(2, true), static_cast<uint32_t>(GL_LINEAR_MIPMAP_LINEAR));
    EXPECT_EQ(ShaderStageFromGLType(GL_FRAGMENT_SHADER), 4u);
    EXPECT_EQ(ShaderStageFromGLType(GL_TEXTURE_2D), kGLNoValue);
    EXPECT_EQ(GLSwizzlePreset(8)[0], static_cast<uint32_t>(GL_ALPHA));

    struct Case
    {
        uint32_t internalFormat;
        uint32_t row;
    };
    const Case cases[] = {{GL_RGBA8, 3},
                          {GL_RG8, 3},
                          {GL_SRGB8_ALPHA8, 4},
                          {GL_DEPTH24_STENCIL8, 31},
                          {GL_RGB565, 15},
                          {GL_COMPRESSED_RGB8_ETC2, 57},
                          {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12, 78},
                          {0x1234, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(RowFromInternalFormat(c.internalFormat), c.row) << std::hex << c.internalFormat;
}

// Every uncompressed row the device's table gives for a texture format Mesa supports is one Mesa
// accepts.
TEST(GLEnumTablesGLES, MesaAcceptsTheRowsOfItsSupportedFormats)
{
    glestest::EnsureGLESDevice();
    GLWrapperGLES& gl = GetGLESDevice()->GL();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    for (int format = 1; format < kTextureFormatCount; ++format)
    {
        if (!caps.supportsTextureFormat[format])
            continue;
        const GLFormatDescGLES& desc = gl.Tables().TextureFormatDesc(format, false);
        // Formats without a row of their own, and compressed ones, which take no empty storage here.
        if (desc.internalFormat == 0 || (desc.flags & kGLFormatCompressed))
            continue;
        GLuint texture = 0;
        gl.gl.glGenTextures(1, &texture);
        gl.BindTextureOnUnit(0, texture, 2);
        gl.gl.glTexStorage2D(GL_TEXTURE_2D, 1, desc.internalFormat, 4, 4);
        EXPECT_EQ(gl.gl.glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "format " << format;
        gl.BindTextureOnUnit(0, 0, 2);
        gl.gl.glDeleteTextures(1, &texture);
    }
}
