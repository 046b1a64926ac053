#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/GLESTextureTest.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Testing/LogCapture.h"

// Mesa has no PVRTC or ATC: textures in those formats take the device's decompression path.
namespace
{
using TextureUploadGLES = glestest::TextureTest;

// Four-bit PVRTC with varied colour words and modulation: 8 x 8 (a 2 x 2 grid), then its 4 x 4 level.
std::vector<uint8_t> PVRTCLevels()
{
    std::vector<uint8_t> data(64);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 73 + 19);
    return data;
}
} // namespace

TEST_F(TextureUploadGLES, PVRTCUploadsAsItsDecodeWithTheWarning)
{
    ASSERT_TRUE(IsCompressedFormatUnsupported(kTexFormatPVRTCRGBA4));
    const std::vector<uint8_t> data = PVRTCLevels();
    ConsoleCapture console;
    const TextureID id = Upload(kTexFormatPVRTCRGBA4, data, 8, 8, 2);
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
        EXPECT_EQ(ReadTexels(id, level.level, 0, 0, level.size, level.size), expected) << level.level;
    }
}

TEST_F(TextureUploadGLES, AFormatWithoutADecoderUploadsBlackAndReportsIt)
{
    ASSERT_TRUE(IsCompressedFormatUnsupported(kTexFormatATCRGB4));
    LogCapture log;
    ConsoleCapture console;
    const TextureID id = Upload(kTexFormatATCRGB4, std::vector<uint8_t>(8 + 8, 0x77), 4, 4, 2);
    EXPECT_EQ(console.Text().rfind("WARNING: ATC texture format is not supported, decompressing texture\n", 0), 0u);
    EXPECT_EQ(log.Count("Texture format 35 cannot be decompressed"), 1);
    EXPECT_EQ(ReadTexels(id, 0, 0, 0, 4, 4), std::vector<uint8_t>(4 * 4 * 4, 0));
    EXPECT_EQ(device->FindTextureRecord(id)->mipCount, 2);
}

TEST_F(TextureUploadGLES, TwoDArraysUploadEveryElementsLevelChain)
{
    ASSERT_TRUE(GraphicsCapsInstance()->has2DArrayTextures);
    TESSALY_COUNT_GL_CALLS(device->GL(), glTexSubImage3D);
    // Three elements of 4 x 4 and 2 x 2, each element's texels holding its index and level.
    const int64_t elementSize = 4 * 4 * 4 + 2 * 2 * 4;
    std::vector<uint8_t> data(size_t(elementSize) * 3);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(10 * (i / elementSize) + (i % elementSize >= 64 ? 1 : 0));
    const TextureID id = device->AllocateTextureId();
    made.push_back(id);
    device->UploadTexture2DArray(id, {data.data(), data.size()}, elementSize, 4, 4, 3, kTexFormatRGBA32, 2, 0);
    EXPECT_EQ(glTexSubImage3DCounter.calls, 6);
    const TextureRecordGLES* record = device->FindTextureRecord(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->dimension, kTexDim2DArray);
    EXPECT_EQ(record->depth, 3);
    EXPECT_EQ(record->mipCount, 2);
    EXPECT_EQ(ReadTexels(id, 0, 0, 0, 4, 4, 2), std::vector<uint8_t>(64, 20));
    EXPECT_EQ(ReadTexels(id, 1, 0, 0, 2, 2, 1), std::vector<uint8_t>(16, 11));

    // Elements in a format Mesa lacks are decompressed one by one.
    std::vector<uint8_t> pvrtc = PVRTCLevels();
    const TextureID compressed = device->AllocateTextureId();
    made.push_back(compressed);
    device->UploadTexture2DArray(compressed, {pvrtc.data(), pvrtc.size()}, 32, 8, 8, 2, kTexFormatPVRTCRGB4, 1, 0);
    std::vector<uint8_t> expected(8 * 8 * 4);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTCRGB4, kTexFormatRGBA32, 8, 8, pvrtc.data() + 32, 32, 8, 8,
                                              expected.data()));
    EXPECT_EQ(ReadTexels(compressed, 0, 0, 0, 8, 8, 1), expected);
}

TEST_F(TextureUploadGLES, ArrayUploadsRefuseDataShorterThanTheirElementsOrMissingSupport)
{
    const std::vector<uint8_t> data(64 * 2, 1);
    const TextureID id = device->AllocateTextureId();
    made.push_back(id);
    device->UploadTexture2DArray(id, {data.data(), data.size()}, 64, 4, 4, 3, kTexFormatRGBA32, 1, 0);
    device->UploadTexture2DArray(id, {data.data(), data.size()}, 0, 4, 4, 2, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(device->FindTextureRecord(id), nullptr);

    // OpenGL ES has no cube map arrays: the slot does nothing even with all six faces.
    ASSERT_FALSE(GraphicsCapsInstance()->hasCubemapArrays);
    const std::vector<uint8_t> cube(16 * 6, 1);
    device->UploadTextureCubeArray(id, {cube.data(), cube.size()}, 16, 2, 1, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(device->FindTextureRecord(id), nullptr);
    // Where it has them, one cube of 4 x 4 faces needs six faces of data.
    GraphicsCapsInstance()->hasCubemapArrays = true;
    device->UploadTextureCubeArray(id, {data.data(), data.size()}, 64, 4, 1, kTexFormatRGBA32, 1, 0);
    GraphicsCapsInstance()->hasCubemapArrays = false;
    EXPECT_EQ(device->FindTextureRecord(id), nullptr);
}
