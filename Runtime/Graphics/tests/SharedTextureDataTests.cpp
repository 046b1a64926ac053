#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
struct SharedReference
{
    SharedTextureData* data;
    ~SharedReference() { data->DropReference(kMemTexture); }
    SharedTextureData* operator->() const { return data; }
};

TEST(SharedTextureData, AllocateAndFillSizesImagesAndPaddingIn0xCD)
{
    SharedReference data{SharedTextureData::Create(kMemTexture, 4, 4, kTexFormatRGBA32, 64, 1, 1,
                                                   SharedTextureData::kAllocationAllocateAndFill)};
    ASSERT_EQ(data->GetDataSize(), 68u);
    EXPECT_TRUE(std::all_of(data->GetData(), data->GetData() + 68, [](uint8_t b) { return b == 0xCD; }));

    SharedReference cube{
        SharedTextureData::Create(kMemTexture, 4, 4, kTexFormatDXT1, 8, 6, 1, SharedTextureData::kAllocationAllocate)};
    EXPECT_EQ(cube->GetDataSize(), 48u);
    SharedReference empty{
        SharedTextureData::Create(kMemTexture, 4, 4, kTexFormatRGBA32, 64, 1, 1, SharedTextureData::kAllocationFill)};
    EXPECT_EQ(empty->GetDataSize(), 0u);
    ImageView view;
    EXPECT_FALSE(empty->GetImageView(view, 0, 0));
}

TEST(SharedTextureData, ViewsAddressEachLevelOfEachImage)
{
    const int32_t imageSize = int32_t(ComputeMipChainSize(8, 4, kTexFormatRGB24, 4));
    SharedReference data{SharedTextureData::Create(kMemTexture, 8, 4, kTexFormatRGB24, imageSize, 2, 4,
                                                   SharedTextureData::kAllocationAllocate)};
    ImageView view;
    ASSERT_TRUE(data->GetImageView(view, 1, 2));
    EXPECT_EQ(view.width, 2);
    EXPECT_EQ(view.height, 1);
    EXPECT_EQ(view.rowBytes, 6);
    EXPECT_EQ(view.data, data->GetData() + imageSize + 8 * 4 * 3 + 4 * 2 * 3);
    ASSERT_TRUE(data->GetImageView(view, 0, 3));
    EXPECT_EQ(view.width, 1);
    EXPECT_FALSE(data->GetImageView(view, 2, 0));
    EXPECT_FALSE(data->GetImageView(view, 0, 4));

    SharedReference compressed{SharedTextureData::Create(kMemTexture, 4, 4, kTexFormatETCRGB4, 8, 1, 1,
                                                         SharedTextureData::kAllocationAllocate)};
    EXPECT_FALSE(compressed->GetImageView(view, 0, 0));
}

TEST(SharedTextureData, LevelForSizeComparesIntegerLogarithms)
{
    const struct
    {
        int w, h, tw, th, level;
    } cases[] = {{256, 256, 64, 64, 2},   {256, 64, 64, 64, 2},   {64, 64, 256, 256, 0},
                 {300, 100, 100, 100, 2}, {200, 50, 128, 100, 0}, {1, 1, 1, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MipLevelForSize(c.w, c.h, c.tw, c.th), c.level) << c.w << "x" << c.h;
}

TEST(SharedTextureData, PaddedCopiesPlaceWholeBlockRowsAndZeroTheRest)
{
    const struct
    {
        TextureFormat format;
        int blockBytes, edge;
    } cases[] = {{kTexFormatDXT1, 8, 4},       {kTexFormatBC4, 8, 4},       {kTexFormatETCRGB4, 8, 4},
                 {kTexFormatATCRGB4, 8, 4},    {kTexFormatEACR, 8, 4},      {kTexFormatEACRSigned, 8, 4},
                 {kTexFormatETC2RGB, 8, 4},    {kTexFormatETC2RGBA1, 8, 4}, {kTexFormatDXT5, 16, 4},
                 {kTexFormatETC2RGBA8, 16, 4}, {TextureFormat(49), 16, 5}};
    for (const auto& c : cases)
    {
        const int32_t side = 2 * c.edge;
        const int32_t sourceSize = int32_t(ComputeImageSize(side, side, c.format));
        SharedReference source{SharedTextureData::Create(kMemTexture, side, side, c.format, sourceSize, 1, 1,
                                                         SharedTextureData::kAllocationAllocate)};
        for (int32_t i = 0; i < sourceSize; ++i)
            source->GetData()[i] = uint8_t(i + 1);
        const int32_t targetSize = int32_t(ComputeImageSize(2 * side, side, c.format));
        SharedReference target{SharedTextureData::Create(kMemTexture, 2 * side, side, c.format, targetSize, 1, 1,
                                                         SharedTextureData::kAllocationAllocateAndFill)};
        source->CopyLevelInto(*target.data, 0, 0, true, false);
        const int sourceRow = 2 * c.blockBytes, targetRow = 4 * c.blockBytes;
        ASSERT_EQ(targetSize, 2 * targetRow) << c.format;
        for (int row = 0; row < 2; ++row)
            for (int b = 0; b < targetRow; ++b)
                ASSERT_EQ(target->GetData()[row * targetRow + b], b < sourceRow ? uint8_t(row * sourceRow + b + 1) : 0)
                    << c.format << " row " << row << " byte " << b;
    }
}

TEST(SharedTextureData, ExtractedLevelsAreEdgePaddedOrScaled)
{
    SharedReference data{SharedTextureData::Create(kMemTexture, 2, 2, kTexFormatAlpha8, 5, 1, 2,
                                                   SharedTextureData::kAllocationAllocate)};
    const uint8_t pixels[] = {10, 20, 30, 40, 99};
    std::copy(pixels, pixels + 5, data->GetData());
    uint8_t out[12] = {};
    ImageView destination;
    destination.Init(kTexFormatAlpha8, 4, 3, 4, out);
    ASSERT_TRUE(data->ExtractImage(destination, kBlitFilterNone, false, 0));
    const uint8_t padded[] = {10, 20, 20, 20, 30, 40, 40, 40, 30, 40, 40, 40};
    EXPECT_TRUE(std::equal(out, out + 12, padded));

    uint8_t one = 0;
    destination.Init(kTexFormatAlpha8, 1, 1, 1, &one);
    ASSERT_TRUE(data->ExtractImage(destination, kBlitFilterNone, true, 0));
    EXPECT_EQ(one, 99); // the 1x1 level fits best

    SharedReference dxt{SharedTextureData::Create(kMemTexture, 4, 4, kTexFormatDXT1, 8, 1, 1,
                                                  SharedTextureData::kAllocationAllocateAndFill)};
    uint8_t rgba[64] = {};
    destination.Init(kTexFormatRGBA32, 4, 4, 16, rgba);
    EXPECT_FALSE(dxt->ExtractImage(destination, kBlitFilterNone, false, 0));
    SharedReference etc{SharedTextureData::Create(kMemTexture, 4, 4, kTexFormatETCRGB4, 8, 1, 1,
                                                  SharedTextureData::kAllocationAllocateAndFill)};
    EXPECT_TRUE(etc->ExtractImage(destination, kBlitFilterNone, false, 0));
    EXPECT_EQ(rgba[3], 255);
}

TEST(SharedTextureData, OwnersInTheTextureCacheKeepTheirLabel)
{
    EXPECT_EQ(SharedTextureData::LabelForOwner(kMemTextureCache), kMemTextureCache);
    EXPECT_EQ(SharedTextureData::LabelForOwner(kMemBaseObject), kMemTexture);
}
} // namespace
