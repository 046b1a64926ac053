#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int kWidth = 32;
constexpr int kHeight = 16;

std::vector<uint8_t> ReadBack(GfxDevice& device, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    EXPECT_TRUE(device.ReadbackPixels(0, 0, width, height, pixels.data()));
    return pixels;
}

bool PixelIs(const std::vector<uint8_t>& pixels, int width, int x, int y, const uint8_t (&rgba)[4])
{
    const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return pixels[at] == rgba[0] && pixels[at + 1] == rgba[1] && pixels[at + 2] == rgba[2] && pixels[at + 3] == rgba[3];
}

// Pixels that are not all the given colour, counted.
int CountOtherThan(const std::vector<uint8_t>& pixels, const uint8_t (&rgba)[4])
{
    int others = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        if (pixels[i] != rgba[0] || pixels[i + 1] != rgba[1] || pixels[i + 2] != rgba[2] || pixels[i + 3] != rgba[3])
            ++others;
    }
    return others;
}

class RenderTextureGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::DrawIntoMainTarget();
        device = GfxDeviceInstance();
        const float black[4] = {0, 0, 0, 1};
        device->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
        texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        texture->SetWidth(kWidth);
        texture->SetHeight(kHeight);
    }
    void TearDown() override
    {
        ActivateMainTarget();
        Object::DestroyAndFree(texture);
        device->ResetCachedState();
    }

    // Back to the test's main target, as the device's own tests draw into it.
    void ActivateMainTarget()
    {
        const glestest::Target& main = glestest::MainTarget();
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(main.color, main.depth, kLoadActionLoad));
    }

    GfxDevice* device = nullptr;
    RenderTexture* texture = nullptr;
};

// The clear reaches the texture's own storage: the main target, cleared to black before, stays black.
TEST_F(RenderTextureGLES, AnActiveRenderTextureClearedReadsBackItsColour)
{
    RenderTexture::SetActiveTarget(texture);
    ASSERT_TRUE(texture->IsCreated());
    ASSERT_EQ(RenderTexture::GetActiveTarget(0), texture);
    EXPECT_EQ(device->GetActiveTargetWidth(), kWidth);
    const float colour[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    device->ClearTarget(kClearColor | kClearDepth, colour, 1.0f, 0);
    const uint8_t expected[4] = {51, 102, 153, 255};
    EXPECT_EQ(CountOtherThan(ReadBack(*device, kWidth, kHeight), expected), 0);

    ActivateMainTarget();
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), nullptr);
    const uint8_t black[4] = {0, 0, 0, 255};
    EXPECT_EQ(CountOtherThan(ReadBack(*device, kWidth, kHeight), black), 0);
}

// The grab starts at (4, 2) of a red target and asks for more than the texture holds: the part on the
// target lands at the texture's origin, over the blue the texture was cleared to.
TEST_F(RenderTextureGLES, AGrabbedRegionOfTheCurrentTargetReadsBackAtTheTexturesOrigin)
{
    const float red[4] = {1, 0, 0, 1};
    const float blue[4] = {0, 0, 1, 1};
    RenderTexture::SetActiveTarget(texture);
    device->ClearTarget(kClearColor | kClearDepth, blue, 1.0f, 0);
    auto* source = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    source->SetWidth(kWidth);
    source->SetHeight(kHeight);
    RenderTexture::SetActiveTarget(source);
    device->ClearTarget(kClearColor | kClearDepth, red, 1.0f, 0);

    const int32_t grabsBefore = device->GetGrabCount();
    texture->GrabInto(4, 2, 40, 40);
    EXPECT_EQ(device->GetGrabCount(), grabsBefore + 1);
    RenderTexture::SetActiveTarget(texture);
    const std::vector<uint8_t> pixels = ReadBack(*device, kWidth, kHeight);
    const uint8_t opaqueRed[4] = {255, 0, 0, 255};
    const uint8_t opaqueBlue[4] = {0, 0, 255, 255};
    const int grabbedWidth = kWidth - 4;
    const int grabbedHeight = kHeight - 2;
    EXPECT_TRUE(PixelIs(pixels, kWidth, 0, 0, opaqueRed));
    EXPECT_TRUE(PixelIs(pixels, kWidth, grabbedWidth - 1, grabbedHeight - 1, opaqueRed));
    EXPECT_TRUE(PixelIs(pixels, kWidth, grabbedWidth, 0, opaqueBlue));
    EXPECT_TRUE(PixelIs(pixels, kWidth, 0, grabbedHeight, opaqueBlue));
    EXPECT_EQ(CountOtherThan(pixels, opaqueBlue), grabbedWidth * grabbedHeight);

    ActivateMainTarget();
    Object::DestroyAndFree(source);
}

TEST_F(RenderTextureGLES, ReleasedWhileActiveItWarnsAndTheBackBufferIsBound)
{
    RenderTexture::SetActiveTarget(texture);
    ASSERT_EQ(RenderTexture::GetActiveTarget(0), texture);
    LogCapture log;
    texture->Release();
    EXPECT_EQ(log.Count("Releasing render texture that is set to be RenderTexture.active!"), 1);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(device->GetActiveColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetActiveDepthSurface(), device->GetBackBufferDepthSurface());
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), nullptr);

    // Made again on the next activation, into fresh surfaces.
    RenderTexture::SetActiveTarget(texture);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(RenderTexture::GetActiveTarget(0), texture);
}
} // namespace
