#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Image/PixelBuffer.h"

TEST(PixelBuffer, AllocatesAlignedPackedRowsWithAZeroGuard)
{
    const PixelBuffer image(kTexFormatRGB24, 5, 3);
    ASSERT_NE(image.GetData(), nullptr);
    EXPECT_EQ(image.GetRowBytes(), 15);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetData()) % 16, 0u);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData() + 45, image.GetData() + 61), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(image.View().data, image.GetData());

    const struct
    {
        TextureFormat format;
        int width, height;
    } empty[] = {{kTexFormatRGBA32, 0, 4},
                 {kTexFormatRGBA32, 4, -1},
                 {kTexFormatDXT1, 4, 4},
                 {kTexFormatNone, 4, 4},
                 {kTexFormatRGBAFloat, 1 << 28, 1}};
    for (const auto& c : empty)
    {
        const PixelBuffer none(c.format, c.width, c.height);
        EXPECT_EQ(none.GetData(), nullptr) << c.format << " " << c.width << "x" << c.height;
        EXPECT_EQ(none.View().data, nullptr);
    }
}

TEST(PixelBuffer, ReformatKeepsMemoryOnlyWhenItFitsAndNoShrinkIsAsked)
{
    PixelBuffer image(kTexFormatRGBA32, 4, 4);
    uint8_t* const original = image.GetData();
    image.Reformat(2, 2, kTexFormatRGB24, false);
    EXPECT_EQ(image.GetData(), original);
    EXPECT_EQ(image.GetRowBytes(), 6);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGB24);
    // Same size with shrink keeps it too: only a change of size lets shrink reallocate.
    image.Reformat(2, 2, kTexFormatAlpha8, true);
    EXPECT_EQ(image.GetData(), original);
    image.Reformat(1, 2, kTexFormatAlpha8, true);
    EXPECT_NE(image.GetData(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData() + 2, image.GetData() + 18), std::vector<uint8_t>(16, 0));
    // Growing allocates; under the address sanitizer a kept block would show in the write.
    image.Reformat(8, 8, kTexFormatRGBA32, false);
    ASSERT_NE(image.GetData(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(image.GetData() + 256, image.GetData() + 272), std::vector<uint8_t>(16, 0));
    std::memset(image.GetData(), 0xFF, 8 * 8 * 4);
    image.Reformat(4, 4, kTexFormatDXT5, false);
    EXPECT_EQ(image.GetData(), nullptr);
}

TEST(PixelBuffer, AssignConvertedAndConvertInPlaceCarryThePixels)
{
    uint8_t bgr[2 * 3] = {1, 2, 3, 4, 5, 6};
    ImageView source;
    source.Init(kTexFormatBGR24, 2, 1, 6, bgr);
    PixelBuffer copy(kTexFormatAlpha8, 1, 1);
    copy.AssignConverted(source, false);
    EXPECT_EQ(copy.GetFormat(), kTexFormatBGR24);
    EXPECT_EQ(std::vector<uint8_t>(copy.GetData(), copy.GetData() + 6), std::vector<uint8_t>(bgr, bgr + 6));
    uint8_t* const before = copy.GetData();
    copy.AssignConverted(copy.View(), true);
    EXPECT_EQ(copy.GetData(), before);

    copy.ConvertInPlace(2, 1, kTexFormatRGBA32, kBlitFilterNone);
    EXPECT_EQ(std::vector<uint8_t>(copy.GetData(), copy.GetData() + 8),
              (std::vector<uint8_t>{3, 2, 1, 255, 6, 5, 4, 255}));
    copy.ConvertInPlace(4, 2, kTexFormatRGBA32, kBlitFilterPoint);
    EXPECT_EQ(copy.GetWidth(), 4);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(copy.GetData()[3 * 4], 6);
    EXPECT_EQ(copy.GetData()[(4 + 0) * 4], 3);
}
