#include <gtest/gtest.h>

#include "Runtime/GI/GITexture.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
TEST(GITextureTest, TypeDecidesFilterColourSpaceAndLightmapFormat)
{
    const struct
    {
        GITextureType type;
        int32_t filter, colorSpace, lightmapFormat;
    } cases[] = {
        {kGITextureDefault, 0, 1, 0},    {kGITextureAlbedo, 0, 1, 0},         {kGITextureEmission, 0, 0, 2},
        {kGITextureIrradiance, 1, 0, 2}, {kGITextureDirectionality, 1, 1, 0}, {kGITextureInputLightingPoints, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        Texture2D* texture = CreateGITexture(8, 4, c.type, "GI test");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetSettings().m_FilterMode, c.filter) << c.type;
        EXPECT_EQ(texture->GetStoredColorSpace(), c.colorSpace) << c.type;
        EXPECT_EQ(texture->GetUsageMode(), c.lightmapFormat) << c.type;
        EXPECT_EQ(texture->GetWidth(), 8);
        EXPECT_EQ(texture->GetHideFlags(), 61u);
        EXPECT_STREQ(texture->GetName(), "GI test");
        ColorRGBA32 pixels[32];
        ASSERT_TRUE(texture->GetPixelsRGBA8(0, pixels, 32));
        for (const ColorRGBA32& pixel : pixels)
            EXPECT_EQ(pixel, ColorRGBA32(0, 0, 0, 0));
        Object::DestroyAndFree(texture);
    }
}
} // namespace
