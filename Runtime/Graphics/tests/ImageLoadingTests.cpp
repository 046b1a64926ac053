#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Graphics/ImageLoading.h"
#include "Runtime/Graphics/tests/Texture2DTestDevice.h"
#include "Runtime/Image/JPEGEncoding.h"
#include "Runtime/Image/PNGEncoding.h"

namespace
{
using ImageLoading = Texture2DDeviceTest;
using Bytes = std::vector<uint8_t>;

// The placeholder as drawn, top row first: '#' red, '.' white.
const char* const kQuestionMark[8] = {"..####..", ".##..##.", ".##..##.", "....##..",
                                      "...##...", "........", "...##...", "...##..."};

void ExpectPlaceholder(Texture2D& texture)
{
    ASSERT_EQ(texture.GetWidth(), 8);
    ASSERT_EQ(texture.GetHeight(), 8);
    ASSERT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
    ImageView view;
    ASSERT_TRUE(texture.GetImageView(view, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t* p = view.Row(7 - y) + x * 3;
            const bool red = kQuestionMark[y][x] == '#';
            EXPECT_EQ(p[0], 255) << x << "," << y;
            EXPECT_EQ(p[1], red ? 0 : 255) << x << "," << y;
            EXPECT_EQ(p[2], red ? 0 : 255) << x << "," << y;
        }
}

// A 5 x 3 RGBA picture, stored bottom row first, encoded as the engine encodes it.
Bytes EncodedRGBA(Bytes& stored)
{
    stored.resize(5 * 3 * 4);
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = uint8_t(i * 7 + 3);
    ImageView view;
    view.Init(kTexFormatRGBA32, 5, 3, 20, stored.data());
    dynamic_array<uint8_t> file(kMemTempAlloc);
    EXPECT_TRUE(EncodeImageToPNG(view, file));
    return Bytes(file.begin(), file.end());
}
} // namespace

TEST_F(ImageLoading, APNGLoadsAsARGB32WithTheStoredRowsAndAJPEGAsRGB24)
{
    Bytes stored;
    const Bytes png = EncodedRGBA(stored);
    Texture2D& texture = NewTexture();
    ASSERT_TRUE(LoadImageIntoTexture(texture, png.data(), png.size(), false, false));
    ASSERT_EQ(texture.GetTextureFormat(), kTexFormatARGB32);
    ASSERT_EQ(texture.GetWidth(), 5);
    ASSERT_EQ(texture.GetHeight(), 3);
    ImageView view;
    ASSERT_TRUE(texture.GetImageView(view, 0, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const uint8_t* argb = view.Row(y) + x * 4;
            const uint8_t* rgba = &stored[size_t(y * 5 + x) * 4];
            EXPECT_EQ(Bytes(argb, argb + 4), (Bytes{rgba[3], rgba[0], rgba[1], rgba[2]})) << x << "," << y;
        }
    EXPECT_TRUE(texture.IsReadable());

    // Flat grey survives JPEG within a level or two.
    Bytes grey(16 * 8 * 3, 90);
    ImageView greyView;
    greyView.Init(kTexFormatRGB24, 16, 8, 48, grey.data());
    dynamic_array<uint8_t> jpeg(kMemTempAlloc);
    ASSERT_TRUE(EncodeImageToJPG(greyView, jpeg, 90));
    Texture2D& photo = NewTexture();
    ASSERT_TRUE(LoadImageIntoTexture(photo, jpeg.data(), jpeg.size(), false, true));
    EXPECT_EQ(photo.GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(photo.GetWidth(), 16);
    EXPECT_EQ(photo.GetHeight(), 8);
    ASSERT_TRUE(photo.GetImageView(view, 0, 0));
    EXPECT_NEAR(view.Row(3)[7 * 3], 90, 2);
    EXPECT_FALSE(photo.IsReadable());
    // Marked non-readable by the load alone, its pixels are not to come back: once uploaded, an unload
    // keeps the device texture.
    EXPECT_FALSE(photo.HasReloadableData());
    photo.Apply(false, false);
    photo.UnloadFromGfxDevice(false);
    EXPECT_TRUE(photo.IsUploaded());
    EXPECT_TRUE(texture.HasReloadableData());
}

TEST_F(ImageLoading, WhatDoesNotDecodeBecomesTheQuestionMarkAndAnswersFalse)
{
    Bytes stored;
    const Bytes png = EncodedRGBA(stored);
    const struct
    {
        const char* name;
        Bytes bytes;
        const char* printed;
    } cases[] = {
        {"0xFF and junk", {0xFF, 0x13, 0x37, 0x00, 0x42}, ""},
        {"0xFF alone", {0xFF}, ""},
        {"a PNG whose reader runs dry", Bytes(png.begin(), png.end() - 30), "Read Error"},
        {"neither codec", {'G', 'I', 'F', '8', '9', 'a'}, ""},
        {"no bytes", {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture2D& texture = NewGradient(4, 4, false);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(
            LoadImageIntoTexture(texture, c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(), false, false));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.printed), std::string::npos);
        ExpectPlaceholder(texture);
    }
}

TEST_F(ImageLoading, ApplyingUploadsWhatLoadedAndThePlaceholderAlike)
{
    Bytes stored;
    const Bytes png = EncodedRGBA(stored);
    Texture2D& texture = NewTexture();
    ASSERT_TRUE(LoadImageIntoTextureAndApply(texture, png.data(), png.size(), false, false));
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].desc.width, 5);
    EXPECT_TRUE(texture.IsUploaded());

    Texture2D& broken = NewTexture();
    const uint8_t junk[] = {0xFF, 0x00};
    EXPECT_FALSE(LoadImageIntoTextureAndApply(broken, junk, sizeof(junk), false, true));
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[1].desc.width, 8);
    EXPECT_FALSE(broken.IsReadable());
}

TEST_F(ImageLoading, CompressingWhereTheDeviceTakesDXT5LeavesADXT5TextureAndAnswersFalse)
{
    Bytes stored;
    const Bytes png = EncodedRGBA(stored);
    Texture2D& uncompressed = NewTexture();
    EXPECT_TRUE(LoadImageIntoTexture(uncompressed, png.data(), png.size(), true, false));
    EXPECT_EQ(uncompressed.GetTextureFormat(), kTexFormatARGB32);

    GraphicsCapsInstance()->supportsTextureFormat[kTexFormatDXT5] = true;
    Texture2D& texture = NewTexture();
    EXPECT_FALSE(LoadImageIntoTexture(texture, png.data(), png.size(), true, false));
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatDXT5);
    EXPECT_EQ(texture.GetWidth(), 5);
}
