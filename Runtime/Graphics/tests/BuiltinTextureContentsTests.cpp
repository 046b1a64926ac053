#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/BuiltinTextureContents.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/tests/TextureUploadRecorder.h"

using namespace builtintextures;

namespace
{
TEST(BuiltinTextureContents, TheGeneratorStartsFromItsFixedState)
{
    XorShift128 random;
    EXPECT_EQ(random.Next(), 0x714AC516u);
    EXPECT_EQ(random.Next(), 0x714AC336u);
}

TEST(BuiltinTextureContents, FloatsRoundHalfUpToBytesAndShorts)
{
    EXPECT_EQ(FloatToByte(0.0f), 0);
    EXPECT_EQ(FloatToByte(1.0f), 255);
    EXPECT_EQ(FloatToByte(0.5f), 128);
    EXPECT_EQ(FloatToUnorm16(1.0f), 65535);
    EXPECT_EQ(FloatToUnorm16(0.5f), 32768);
}

// Both variants through the creation the engine uses: texel t = x / 1024 of the light attenuation,
// 1 / (1 + 25 t) alone below 0.64 and fading to 0 at 1.
TEST(BuiltinTextureContents, AttenuationTexelsInBothVariants)
{
    const ScopedTextureUploadRecorder device;
    Texture2D* bytes = CreateBuiltinTexture2D("att8", 1024, 1, kTexFormatAlpha8, &FillAttenuation, 0, false);
    Texture2D* shorts = CreateBuiltinTexture2D16("att16", 1024, 1, kTexFormatR16, &FillAttenuation16, 0, false);
    ASSERT_NE(bytes, nullptr);
    ASSERT_NE(shorts, nullptr);
    EXPECT_TRUE(bytes->IsUploaded());
    EXPECT_EQ(bytes->GetSettings().m_Aniso, 0);
    const uint8_t* texels8 = bytes->GetSharedTextureData()->GetData();
    uint16_t texels16[1024];
    std::memcpy(texels16, shorts->GetSharedTextureData()->GetData(), sizeof(texels16));
    const struct
    {
        int x;
        int byteValue, shortValue;
    } cases[] = {{0, 255, 65535}, {655, 15, 3857}, {1023, 0, 7}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(texels8[c.x], c.byteValue) << c.x;
        EXPECT_EQ(texels16[c.x], c.shortValue) << c.x;
    }
    EXPECT_EQ(texels8[655], FloatToByte(1.0f / (1.0f + 25.0f * (655.0f / 1024.0f))));
    for (Texture2D* texture : {bytes, shorts})
    {
        texture->CleanupBeforeDestroy();
        Object::DestroyAndFree(texture);
    }
}

TEST(BuiltinTextureContents, DitherLayersLightMorePixelsAsTheyGo)
{
    uint8_t layers[kDitherLayerCount * kDitherLayerBytes];
    FillDitherMasks(layers);
    const int expectedLit[kDitherLayerCount] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int layer = 0; layer < kDitherLayerCount; ++layer)
    {
        int lit = 0;
        for (int j = 0; j < kDitherLayerBytes; ++j)
        {
            const uint8_t value = layers[layer * kDitherLayerBytes + j];
            EXPECT_TRUE(value == 0 || value == 255);
            lit += value == 255;
        }
        EXPECT_EQ(lit, expectedLit[layer]) << layer;
    }
    // Layer 8 lights exactly the pixels whose threshold is 7 or 9.
    const bool lit8[kDitherLayerBytes] = {false, true, false, true, true, false, true, true,
                                          false, true, false, true, true, false, true, false};
    for (int j = 0; j < kDitherLayerBytes; ++j)
        EXPECT_EQ(layers[8 * kDitherLayerBytes + j] == 255, lit8[j]) << j;
}

TEST(BuiltinTextureContents, TheSpecularLookupIsBlackInTheFirstColumnAndAtNoRoughness)
{
    for (int y = 0; y < 64; ++y)
    {
        uint8_t byte = 1;
        uint16_t shortValue = 1;
        FillNHxRoughness(&byte, 0, y, 256, 64);
        FillNHxRoughness16(&shortValue, 0, y, 256, 64);
        EXPECT_EQ(byte, 0) << y;
        EXPECT_EQ(shortValue, 0) << y;
    }
    uint8_t corner = 1;
    uint16_t corner16 = 1;
    FillNHxRoughness(&corner, 255, 0, 256, 64);
    FillNHxRoughness16(&corner16, 255, 0, 256, 64);
    EXPECT_EQ(corner, 0);
    EXPECT_EQ(corner16, 0);
}

TEST(BuiltinTextureContents, TheHaloFadesFromItsCentre)
{
    uint8_t centre = 0, edge = 0, corner = 1;
    FillHalo(&centre, 32, 32, 64, 64);
    FillHalo(&edge, 0, 32, 64, 64);
    FillHalo(&corner, 0, 0, 64, 64);
    EXPECT_EQ(centre, 255);
    // dx = -31.5 / 32, dy = 0.5 / 32: 1 - 0.9692 of 255.
    EXPECT_EQ(edge, 8);
    EXPECT_EQ(corner, 0);
}
} // namespace
