#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/GLESTestDevice.h"
#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Testing/LogCapture.h"

// Mesa has no PVRTC or ATC: textures in those formats take the device's decompression path.
namespace
{
class TextureDecompressionGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(glestest::Context()));
        device = GetGLESDevice();
    }
    void TearDown() override
    {
        EXPECT_TRUE(device->GL().CheckGLError("texture decompression", __FILE__, __LINE__));
        for (TextureID id : made)
            device->DeleteTexture(id);
        device->ResetCachedState();
    }
    TextureID Upload(int32_t format, const std::vector<uint8_t>& data, int size, int mips)
    {
        const TextureID id = device->AllocateTextureId();
        made.push_back(id);
        device->UploadTexture2D(id, kTexDim2D, data.data(), int64_t(data.size()), size, size, format, mips, 0);
        return id;
    }
    // The RGBA bytes of one level, read through a framebuffer.
    std::vector<uint8_t> ReadLevel(TextureID texture, int level, int width, int height)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               device->FindTextureRecord(texture)->name, level);
        std::vector<uint8_t> rgba(size_t(width) * height * 4, 0xCD);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return rgba;
    }

    GfxDeviceGLES* device = nullptr;
    std::vector<TextureID> made;
};

// Four-bit PVRTC with varied colour words and modulation: 8 x 8 (a 2 x 2 grid), then its 4 x 4 level.
std::vector<uint8_t> PVRTCLevels()
{
    std::vector<uint8_t> data(64);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 73 + 19);
    return data;
}
} // namespace

TEST_F(TextureDecompressionGLES, PVRTCUploadsAsItsDecodeWithTheWarning)
{
    ASSERT_TRUE(IsCompressedFormatUnsupported(kTexFormatPVRTCRGBA4));
    const std::vector<uint8_t> data = PVRTCLevels();
    ConsoleCapture console;
    const TextureID id = Upload(kTexFormatPVRTCRGBA4, data, 8, 2);
    EXPECT_EQ(console.Text(), "WARNING: PVRTC texture format is not supported, decompressing texture\n");
    const TextureRecordGLES* record = device->FindTextureRecord(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(uint32_t(record->formatRow), device->GL().Tables().TextureFormatRow(kTexFormatRGBA32, false));
    EXPECT_EQ(record->mipCount, 2);

    const struct
    {
        int level, size;
        size_t offset;
    } levels[] = {{0, 8, 0}, {1, 4, 32}};
    for (const auto& level : levels)
    {
        std::vector<uint8_t> expected(size_t(level.size) * level.size * 4);
        ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTCRGBA4, kTexFormatRGBA32, level.size, level.size,
                                                  data.data() + level.offset, 32, level.size, level.size,
                                                  expected.data()));
        EXPECT_EQ(ReadLevel(id, level.level, level.size, level.size), expected) << level.level;
    }
}

TEST_F(TextureDecompressionGLES, AFormatWithoutADecoderUploadsBlackAndReportsIt)
{
    ASSERT_TRUE(IsCompressedFormatUnsupported(kTexFormatATCRGB4));
    LogCapture log;
    ConsoleCapture console;
    const TextureID id = Upload(kTexFormatATCRGB4, std::vector<uint8_t>(8 + 8, 0x77), 4, 2);
    EXPECT_EQ(console.Text().rfind("WARNING: ATC texture format is not supported, decompressing texture\n", 0), 0u);
    EXPECT_EQ(log.Count("Texture format 35 cannot be decompressed"), 1);
    EXPECT_EQ(ReadLevel(id, 0, 4, 4), std::vector<uint8_t>(4 * 4 * 4, 0));
    EXPECT_EQ(device->FindTextureRecord(id)->mipCount, 2);
}
