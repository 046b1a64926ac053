#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureInstanceMap.h"

namespace
{
const BuiltinTextureRecord& DeviceBinding(int32_t k)
{
    return static_cast<GfxDeviceBase*>(GfxDeviceInstance())->GetBuiltinParamValues().textures[k];
}

const Texture2D& BoundTexture2D(int32_t k)
{
    const Texture* texture = TextureInstanceMap::Find(TextureID(DeviceBinding(k).words[0]));
    EXPECT_NE(texture, nullptr) << k;
    return *static_cast<const Texture2D*>(texture);
}

// Bytes of pixel (x, y) of level 0, bottom row first.
const uint8_t* PixelAt(const Texture2D& texture, int32_t x, int32_t y, int32_t bytesPerPixel)
{
    return texture.GetSharedTextureData()->GetData() + (size_t(y) * texture.GetWidth() + x) * bytesPerPixel;
}

class BuiltinTexturesGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        InitBuiltinTextures();
    }
};

TEST_F(BuiltinTexturesGLES, TheDeviceBindingsNameTheirTexturesAndDimensions)
{
    const bool volumes = GraphicsCapsInstance()->has3DTextures;
    const struct
    {
        const char* name;
        int32_t dimension;
    } expected[20] = {
        {"TessalyWhite", 2},         {"TessalyBlack", 2},
        {"TessalyRed", 2},           {"TessalyGrey", 2},
        {"TessalyGrey", 2},          {"TessalyGrayscaleRamp", 2},
        {"TessalyGrayscaleRamp", 2}, {"TessalyNormalMap", 2},
        {"TessalyBlackCube", 4},     {"TessalyBlack", 2},
        {"TessalyBlack", 2},         {"TessalyBlack", 2},
        {"TessalyBlack", 2},         {"TessalyBlack", 2},
        {"TessalyBlack", 2},         {volumes ? "TessalyDitherMask3D" : nullptr, volumes ? 3 : 0},
        {"TessalyDitherMask2D", 2},  {"TessalyRandomRotation", 2},
        {"TessalyNHxRoughness", 2},  {"TessalyBlackCube", 4},
    };
    for (int32_t k = 0; k < 20; ++k)
    {
        const BuiltinTextureRecord& binding = DeviceBinding(k);
        EXPECT_EQ(binding.words[1], expected[k].dimension) << k;
        EXPECT_EQ(binding.words[3], 0) << k;
        const Texture* texture = TextureInstanceMap::Find(TextureID(binding.words[0]));
        if (expected[k].name == nullptr)
        {
            EXPECT_EQ(binding.words[0], 0) << k;
            continue;
        }
        ASSERT_NE(texture, nullptr) << k;
        EXPECT_STREQ(texture->GetName(), expected[k].name) << k;
        EXPECT_EQ(texture->GetTextureDimension(), expected[k].dimension) << k;
    }
    EXPECT_EQ(TextureID(DeviceBinding(0).words[0]), GetBuiltinWhiteTexture()->GetDeviceTextureId());
    EXPECT_EQ(TextureID(DeviceBinding(8).words[0]), GetBuiltinBlackCubeTextureId());
    EXPECT_EQ(TextureID(DeviceBinding(1).words[0]), GetBuiltinBlackTextureId());
}

TEST_F(BuiltinTexturesGLES, TheDefaultTexturesFollowTheDevicesDimensions)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    EXPECT_NE(GetDefaultTextureId(2), 0u);
    EXPECT_EQ(GetDefaultTextureId(1), GetDefaultTextureId(2));
    EXPECT_EQ(GetDefaultTextureId(0), 0u);
    EXPECT_EQ(GetDefaultTextureId(3) != 0, caps.has3DTextures);
    EXPECT_EQ(GetDefaultTextureId(5) != 0, caps.has2DArrayTextures);
    EXPECT_EQ(GetDefaultTextureId(6), 0u) << "the OpenGL ES device has no cube arrays";
    const Texture* cube = TextureInstanceMap::Find(GetDefaultTextureId(4));
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "TessalyDefaultCube");
    for (int32_t dimension = 0; dimension < 7; ++dimension)
    {
        EXPECT_EQ(DefaultTextureIdForDimension(dimension), GetDefaultTextureId(dimension)) << dimension;
        // The binding for any dimension was made before the 2D default became that dimension's too.
        const BuiltinTextureRecord& env = *GetDefaultTexEnv(dimension);
        EXPECT_EQ(TextureID(env.words[0]), dimension == 1 ? 0u : GetDefaultTextureId(dimension)) << dimension;
        EXPECT_EQ(env.words[1], dimension);
        EXPECT_EQ(env.words[2], 1);
        EXPECT_EQ(env.words[4], -1);
    }
    // The default cube's faces hold 128 in every channel; the black cube's 0.
    const SharedTextureData& faces = *static_cast<const Cubemap*>(cube)->GetSharedTextureData();
    ASSERT_EQ(faces.GetImageCount(), 6);
    for (int32_t i = 0; i < 24; ++i)
    {
        EXPECT_EQ(faces.GetData()[i], 128) << i;
        EXPECT_EQ(GetBuiltinBlackCubeTexture()->GetSharedTextureData()->GetData()[i], 0) << i;
    }
    EXPECT_EQ(GetBuiltinBlackCubeTexture()->GetSettings().m_WrapMode, 1);
}

TEST_F(BuiltinTexturesGLES, TheGeneratedTablesHoldTheirValues)
{
    const Texture2D& ramp = BoundTexture2D(5);
    EXPECT_EQ(ramp.GetSettings().m_WrapMode, 1);
    const uint8_t grey200[4] = {200, 200, 200, 200};
    EXPECT_EQ(std::memcmp(PixelAt(ramp, 200, 1, 4), grey200, 4), 0);

    const uint8_t firstRotation[4] = {17, 192, 63, 17};
    EXPECT_EQ(std::memcmp(PixelAt(BoundTexture2D(17), 0, 0, 4), firstRotation, 4), 0);

    const uint8_t* dither = PixelAt(BoundTexture2D(16), 0, 0, 1);
    int lit8 = 0;
    for (int32_t j = 0; j < 16; ++j)
    {
        EXPECT_EQ(dither[j], 0) << j;
        EXPECT_EQ(dither[15 * 16 + j], 255) << j;
        lit8 += dither[8 * 16 + j] == 255;
    }
    EXPECT_EQ(lit8, 9);

    const Texture2D& attenuation = *GetBuiltinAttenuationTexture();
    EXPECT_EQ(attenuation.GetSettings().m_WrapMode, 1);
    if (attenuation.GetTextureFormat() == kTexFormatR16)
    {
        uint16_t last;
        std::memcpy(&last, PixelAt(attenuation, 1023, 0, 2), 2);
        EXPECT_EQ(last, 7);
    }
    else
    {
        EXPECT_EQ(attenuation.GetTextureFormat(), kTexFormatAlpha8);
        EXPECT_EQ(*PixelAt(attenuation, 0, 0, 1), 255);
        EXPECT_EQ(*PixelAt(attenuation, 1023, 0, 1), 0);
    }
    EXPECT_EQ(GetBuiltinHaloTexture()->GetWidth(), 64);
}

TEST_F(BuiltinTexturesGLES, ASecondStartMakesNothingNew)
{
    const TextureID white = GetBuiltinWhiteTexture()->GetDeviceTextureId();
    const TextureID defaultId = GetDefaultTextureId(2);
    InitBuiltinTextures();
    EXPECT_EQ(GetBuiltinWhiteTexture()->GetDeviceTextureId(), white);
    EXPECT_EQ(GetDefaultTextureId(2), defaultId);
    EXPECT_TRUE(GetBuiltinWhiteTexture()->IsUploaded());
}
} // namespace
