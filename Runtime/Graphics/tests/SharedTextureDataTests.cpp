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

TEST(SharedTextureData, OwnersInTheTextureCacheKeepTheirLabel)
{
    EXPECT_EQ(SharedTextureData::LabelForOwner(kMemTextureCache), kMemTextureCache);
    EXPECT_EQ(SharedTextureData::LabelForOwner(kMemBaseObject), kMemTexture);
}
} // namespace
