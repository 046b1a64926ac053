#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/RenderTexture.h"
#include "managed/engine/Texture2D.h"

namespace
{
using TessalyEngine::Color;
using ManagedRenderTexture = TessalyEngine::RenderTexture;
using ManagedTexture = TessalyEngine::Texture;
using ManagedTexture2D = TessalyEngine::Texture2D;

class TextureScriptApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (ManagedTexture2D* texture : m_Made)
        {
            if (auto* native = static_cast<Texture2D*>(texture->GetCachedPtr()))
            {
                native->CleanupBeforeDestroy();
                Object::DestroyAndFree(native);
            }
        }
        EngineApiTest::TearDown();
    }

    ManagedTexture2D* Make(int32_t width, int32_t height)
    {
        auto* texture = pravix::NewObject<ManagedTexture2D>(width, height);
        m_Made.push_back(texture);
        return texture;
    }
    static Texture2D& Native(ManagedTexture2D* texture) { return *static_cast<Texture2D*>(texture->GetCachedPtr()); }

    static pravix::Array<Color>* Colors(const std::vector<Color>& colors)
    {
        auto* array = pravix::Array<Color>::New(int32_t(colors.size()));
        for (size_t i = 0; i < colors.size(); i++)
            array->Data()[i] = colors[i];
        return array;
    }
    static size_t TextureCount()
    {
        dynamic_array<Object*> textures(kMemTempAlloc);
        Object::FindObjectsOfType(Texture2D::GetStaticTypeRecord(), textures, false);
        return textures.size();
    }

    std::vector<ManagedTexture2D*> m_Made;
};

// The RGBA bytes of one mip level, rows from the bottom.
std::vector<uint8_t> Pixels(Texture2D& texture, int32_t mip)
{
    ImageView view;
    if (!texture.GetImageView(view, 0, mip))
        return {};
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < view.height; y++)
        bytes.insert(bytes.end(), view.Row(y), view.Row(y) + view.width * 4);
    return bytes;
}

std::vector<uint8_t> DecodePNG(pravix::Array<uint8_t>* bytes, uint32_t& width, uint32_t& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->Data(), size_t(bytes->Length())))
        return {};
    width = image.width;
    height = image.height;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}
} // namespace

// The two-argument constructor makes an RGBA32 texture with a full mip chain that samples as sRGB; a
// negative size raises and leaves neither a native texture nor a bound managed one.
TEST_F(TextureScriptApi, TheConstructorMakesAFullChainOrRaisesAndLeavesNoTexture)
{
    ExpectLoggedLine("Texture has out of range width / height");
    ManagedTexture2D* texture = Make(8, 8);
    ASSERT_TRUE(texture->HasNativeObject());
    EXPECT_EQ(texture->GetWidth(), 8);
    EXPECT_EQ(texture->GetHeight(), 8);
    EXPECT_EQ(Native(texture).GetTextureFormat(), kTexFormatRGBA32);
    EXPECT_EQ(Native(texture).GetSharedTextureData()->GetMipCount(), 4);
    EXPECT_EQ(Native(texture).GetStoredColorSpace(), 1);
    EXPECT_EQ(GetOrCreateManagedWrapper(&Native(texture)), texture);
    const TessalyEngine::Vector2 texel = texture->GetTexelSize();
    EXPECT_FLOAT_EQ(texel.x, 0.125f);

    ManagedTexture2D* single = pravix::NewObject<ManagedTexture2D>(4, 2, TessalyEngine::kTextureFormatRGB24, false);
    m_Made.push_back(single);
    EXPECT_EQ(Native(single).GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(Native(single).GetSharedTextureData()->GetMipCount(), 1);

    const size_t before = TextureCount();
    EXPECT_EQ("TessalyException: Failed to create texture because of invalid parameters.",
              ManagedOutcome(
                  [&]
                  {
                      Make(-1, 4);
                      return std::string("created");
                  }));
    EXPECT_EQ(TextureCount(), before);
}

// The whole-level form writes the level's size: 16 x 4 shifted by 2 is 4 x 1, by 3 is 2 x 0, raised to
// 2 x 1. Arrays of exactly that many colours fill the level, with nothing reported.
TEST_F(TextureScriptApi, SetPixelsOfAMipLevelWritesTheLevelsShiftedSize)
{
    ManagedTexture2D* texture = Make(16, 4);
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1, 1, 1, 1);
    LogCapture log;
    texture->SetPixels(Colors({red, green, blue, white}), 2);
    texture->SetPixels(Colors({blue, red}), 3);
    EXPECT_EQ(log.Count("Array size must be at least width*height"), 0);
    EXPECT_EQ(Pixels(Native(texture), 2),
              std::vector<uint8_t>({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(Pixels(Native(texture), 3), std::vector<uint8_t>({0, 0, 255, 255, 255, 0, 0, 255}));

    // Apply() rebuilds the chain from level 0 and keeps the texture readable.
    std::vector<Color> grey(64, Color(0.6f, 0.6f, 0.6f, 1));
    texture->SetPixels(Colors(grey));
    texture->Apply();
    EXPECT_TRUE(Native(texture).IsReadable());
    EXPECT_EQ(Pixels(Native(texture), 3), std::vector<uint8_t>({153, 153, 153, 255, 153, 153, 153, 255}));
}

// A pixel call through the API on a texture that is not readable raises with its name and writes nothing.
TEST_F(TextureScriptApi, PixelCallsOnATextureThatIsNotReadableRaise)
{
    ManagedTexture2D* texture = Make(2, 2);
    texture->SetName(pravix::Str("Locked"));
    Native(texture).SetIsReadable(false);
    const std::vector<uint8_t> before = Pixels(Native(texture), 0);
    EXPECT_EQ("TessalyException: Texture 'Locked' is not readable, the texture memory can not be accessed from "
              "scripts. You can make the texture readable in the Texture Import Settings.",
              ManagedOutcome(
                  [&]
                  {
                      texture->SetPixel(0, 0, Color(1, 0, 0, 1));
                      return std::string("written");
                  }));
    EXPECT_EQ(Pixels(Native(texture), 0), before);
}

// What SetPixels wrote, EncodeToPNG hands back as a file libpng decodes to the same pixels, top row first.
TEST_F(TextureScriptApi, SetPixelsThenEncodeToPNGDecodesToTheSamePixels)
{
    ManagedTexture2D* texture = pravix::NewObject<ManagedTexture2D>(3, 2, TessalyEngine::kTextureFormatRGBA32, false);
    m_Made.push_back(texture);
    // Bottom row, then top row.
    texture->SetPixels(Colors({Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1),
                               Color(0, 0, 0, 1), Color(0.2f, 0.4f, 0.6f, 0.8f)}));
    pravix::Array<uint8_t>* bytes = texture->EncodeToPNG();
    ASSERT_NE(bytes, nullptr);
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> topRowFirst = {255, 255, 255, 255, 0, 0, 0, 255, 51, 102, 153, 204};
    const std::vector<uint8_t> bottomRow = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    topRowFirst.insert(topRowFirst.end(), bottomRow.begin(), bottomRow.end());
    EXPECT_EQ(DecodePNG(bytes, width, height), topRowFirst);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
}

// A render texture's wrapper is a managed RenderTexture, whose overriding size calls answer the stored
// size through a Texture reference too, before any surface exists.
TEST_F(TextureScriptApi, ARenderTextureAnswersItsStoredSizeThroughATextureReference)
{
    auto* native = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    native->SetWidth(48);
    native->SetHeight(20);
    ManagedTexture* texture = pravix::Cast<ManagedRenderTexture>(GetOrCreateManagedWrapper(native));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(native->IsCreated());
    EXPECT_EQ(texture->GetWidth(), 48);
    EXPECT_EQ(texture->GetHeight(), 20);
    Object::DestroyAndFree(native);
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return std::to_string(texture->GetWidth()); }));
}
