#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "managed/engine/Texture2D.h"

namespace
{
using TessalyEngine::Color;
using ManagedTexture2D = TessalyEngine::Texture2D;

class TextureReadbackGLES : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        glestest::DrawIntoMainTarget();
        device = GfxDeviceInstance();
    }
    void TearDown() override
    {
        ActivateMainTarget();
        device->ResetCachedState();
        EngineApiTest::TearDown();
    }
    void ActivateMainTarget()
    {
        const glestest::Target& main = glestest::MainTarget();
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(main.color, main.depth, kLoadActionLoad));
    }

    GfxDevice* device = nullptr;
};

std::vector<uint8_t> Pixels(Texture2D& texture)
{
    ImageView view;
    if (!texture.GetImageView(view, 0, 0))
        return {};
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < view.height; y++)
        bytes.insert(bytes.end(), view.Row(y), view.Row(y) + view.width * 4);
    return bytes;
}
} // namespace

// A script reads a 10.9 × 10.9 rectangle of a render texture cleared to one colour: the floats are cut
// to 10 × 10, which land at the texture's origin; the pixels around them keep what SetPixels wrote.
TEST_F(TextureReadbackGLES, ReadPixelsOfAFractionalRectangleReadsItsWholePixels)
{
    auto* target = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    target->SetWidth(32);
    target->SetHeight(32);
    RenderTexture::SetActiveTarget(target);
    const float colour[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    device->ClearTarget(kClearColor | kClearDepth, colour, 1.0f, 0);

    auto* texture = pravix::NewObject<ManagedTexture2D>(16, 16, TessalyEngine::kTextureFormatRGBA32, false);
    auto* colors = pravix::Array<Color>::New(256);
    texture->SetPixels(colors);
    device->BeginFrame();
    texture->ReadPixels(TessalyEngine::Rect(0, 0, 10.9f, 10.9f), 0, 0);
    device->EndFrame();

    const std::vector<uint8_t> pixels = Pixels(*static_cast<Texture2D*>(texture->GetCachedPtr()));
    ASSERT_EQ(pixels.size(), 16u * 16u * 4u);
    int wrong = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            const bool read = x < 10 && y < 10;
            const uint8_t expected[4] = {uint8_t(read ? 51 : 0), uint8_t(read ? 102 : 0), uint8_t(read ? 153 : 0),
                                         uint8_t(read ? 255 : 0)};
            const uint8_t* p = &pixels[size_t(y * 16 + x) * 4];
            if (p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2] || p[3] != expected[3])
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);

    auto* native = static_cast<Texture2D*>(texture->GetCachedPtr());
    native->CleanupBeforeDestroy();
    Object::DestroyAndFree(native);
    ActivateMainTarget();
    Object::DestroyAndFree(target);
}

// Texture2D.whiteTexture is the engine's built-in white texture, once the device has made it.
TEST_F(TextureReadbackGLES, TheWhiteTextureIsTheBuiltInOne)
{
    InitBuiltinTextures();
    ASSERT_NE(GetBuiltinWhiteTexture(), nullptr);
    ManagedTexture2D* white = ManagedTexture2D::GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetCachedPtr(), GetBuiltinWhiteTexture());
    EXPECT_EQ(ManagedTexture2D::GetWhiteTexture(), white);
}
