#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Runtime/Image/ImageUtilities.h"
#include "Runtime/Image/PixelBuffer.h"

using Bytes = std::vector<uint8_t>;

TEST(CopyImageRowsPadded, BlockRowsMoveToTheWiderPitchAndTheRestIsZeroed)
{
    // DXT1 9 x 5: 3 x 2 blocks of 8 bytes into 16 x 12: 4 x 3 blocks.
    Bytes source(3 * 2 * 8);
    std::iota(source.begin(), source.end(), uint8_t(1));
    Bytes destination(4 * 3 * 8, 0xEE);
    CopyImageRowsPadded(kTexFormatDXT1, source.data(), 9, 5, destination.data(), 16, 12, true);
    for (int row = 0; row < 3; ++row)
        for (int block = 0; block < 4; ++block)
        {
            const Bytes got(destination.begin() + (row * 4 + block) * 8,
                            destination.begin() + (row * 4 + block + 1) * 8);
            const bool copied = row < 2 && block < 3;
            const Bytes expected =
                copied ? Bytes(source.begin() + (row * 3 + block) * 8, source.begin() + (row * 3 + block + 1) * 8)
                       : Bytes(8, 0);
            EXPECT_EQ(got, expected) << row << "," << block;
        }

    // Without the flag only the blocks are copied; ASTC 6 x 6 uses 16-byte blocks of its own edge.
    Bytes astc(2 * 16, 7);
    Bytes wide(3 * 2 * 16, 0xEE);
    CopyImageRowsPadded(TextureFormat(50), astc.data(), 12, 6, wide.data(), 18, 12, false);
    EXPECT_EQ(Bytes(wide.begin(), wide.begin() + 32), Bytes(32, 7));
    EXPECT_EQ(Bytes(wide.begin() + 32, wide.end()), Bytes(wide.size() - 32, 0xEE));

    // A narrower destination takes only what fits in its rows.
    Bytes narrow(1 * 2 * 8, 0xEE);
    CopyImageRowsPadded(kTexFormatETCRGB4, source.data(), 12, 8, narrow.data(), 4, 8, true);
    EXPECT_EQ(Bytes(narrow.begin(), narrow.begin() + 8), Bytes(source.begin(), source.begin() + 8));
    EXPECT_EQ(Bytes(narrow.begin() + 8, narrow.end()), Bytes(source.begin() + 24, source.begin() + 32));
}

TEST(PadImageEdges, RepeatsTheLastUsedColumnAndRow)
{
    PixelBuffer image(kTexFormatAlpha8, 4, 3);
    const ImageView view = image.View();
    const uint8_t used[2][2] = {{1, 2}, {3, 4}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            view.Row(y)[x] = y < 2 && x < 2 ? used[y][x] : 0xEE;
    PadImageEdges(view, 2, 2);
    EXPECT_EQ(Bytes(view.Row(0), view.Row(0) + 4), (Bytes{1, 2, 2, 2}));
    EXPECT_EQ(Bytes(view.Row(1), view.Row(1) + 4), (Bytes{3, 4, 4, 4}));
    EXPECT_EQ(Bytes(view.Row(2), view.Row(2) + 4), (Bytes{3, 4, 4, 4}));

    // A used area larger than the image changes nothing.
    view.Row(2)[3] = 9;
    PadImageEdges(view, 5, 2);
    EXPECT_EQ(view.Row(2)[3], 9);
}

TEST(UnpackSwizzledNormalMap, RebuildsZFromXInAlphaAndYInGreen)
{
    std::vector<ColorRGBA32> pixels = {{9, 128, 9, 218}, {9, 128, 9, 128}, {9, 0, 9, 0}, {9, 60, 9, 200}};
    UnpackSwizzledNormalMap(pixels.data(), int64_t(pixels.size()));
    EXPECT_EQ(pixels[0], ColorRGBA32(218, 128, 179, 255));
    EXPECT_EQ(pixels[1], ColorRGBA32(128, 128, 254, 255));
    EXPECT_EQ(pixels[2], ColorRGBA32(0, 0, 0, 255)); // a negative radicand gives 0
    EXPECT_EQ(pixels[3], ColorRGBA32(200, 60, 160, 255));
}
