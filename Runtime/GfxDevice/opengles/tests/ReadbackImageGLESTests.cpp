#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// 0.25, 0.5, 0.75, 1 in bytes.
const float kColor[4] = {64.0f / 255.0f, 128.0f / 255.0f, 192.0f / 255.0f, 1.0f};
constexpr uint8_t kUntouched = 0xAB;

class ReadbackImageGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        device = GetGLESDevice();
        const glestest::Target& target = glestest::MainTarget();
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
        device->ClearTarget(kClearColor, kColor, 1.0f, 0);
    }

    GfxDeviceGLES* device = nullptr;
};

// Each image format gets the target's pixels in its own layout, read directly or converted.
TEST_F(ReadbackImageGLES, ImagesReceiveTheTargetInTheirFormat)
{
    const struct
    {
        TextureFormat format;
        std::vector<uint8_t> pixel;
    } cases[] = {
        {kTexFormatRGBA32, {64, 128, 192, 255}},
        {kTexFormatRGB24, {64, 128, 192}},
        {kTexFormatARGB32, {255, 64, 128, 192}},
        {kTexFormatAlpha8, {255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.format));
        constexpr int kWidth = 3;
        constexpr int kHeight = 2;
        const int bytes = int(c.pixel.size());
        std::vector<uint8_t> memory(size_t(kWidth * kHeight * bytes), kUntouched);
        ImageView image;
        image.Init(c.format, kWidth, kHeight, kWidth * bytes, memory.data());
        ASSERT_TRUE(device->ReadbackImage(image, 10, 20, kWidth, kHeight, 0, 0));
        for (int i = 0; i < kWidth * kHeight; ++i)
            EXPECT_EQ(std::vector<uint8_t>(memory.begin() + i * bytes, memory.begin() + (i + 1) * bytes), c.pixel) << i;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Only the part of the rectangle on both the target and the image is read: the rest of the image keeps
// its bytes, and nothing is written past the image.
TEST_F(ReadbackImageGLES, RectanglesAreClippedToTheTargetAndTheImage)
{
    constexpr int kSide = 4;
    std::vector<uint8_t> memory(kSide * kSide * 4 + 4, kUntouched);
    ImageView image;
    image.Init(kTexFormatRGBA32, kSide, kSide, kSide * 4, memory.data());
    const auto written = [&memory](int x, int y) { return memory[size_t(y * kSide + x) * 4] == 64; };

    // Two columns left of the target and two rows above it.
    ASSERT_TRUE(device->ReadbackImage(image, -2, 118, kSide, kSide, 0, 0));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            EXPECT_EQ(written(x, y), x >= 2 && y < 2) << x << "," << y;

    // Placed two columns in, the rectangle's right half would be past the image.
    std::fill(memory.begin(), memory.end(), kUntouched);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, kSide, kSide, 2, 0));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            EXPECT_EQ(written(x, y), x >= 2) << x << "," << y;
    EXPECT_EQ(memory[kSide * kSide * 4], kUntouched);

    EXPECT_FALSE(device->ReadbackImage(image, 80, 0, 2, 2, 0, 0));
}

TEST_F(ReadbackImageGLES, AnImageFormatWithoutReadIsRefusedAndNothingIsRead)
{
    std::vector<uint8_t> memory(16, kUntouched);
    ImageView image;
    image.Init(kTexFormatBGRA32, 2, 2, 8, memory.data());
    EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(memory, std::vector<uint8_t>(16, kUntouched));
}

// A multisampled target (a renderbuffer: textures have one sample) is resolved into a temporary surface,
// which reads back as what was drawn.
TEST_F(ReadbackImageGLES, AMultisampledTargetIsResolvedBeforeItIsRead)
{
    if (!GraphicsCapsInstance()->hasMultisampling || !GetGraphicsCapsGLES().hasFramebufferBlit)
        GTEST_SKIP() << "the context has no multisampled framebuffers to resolve";
    constexpr int32_t kRenderTextureARGB32 = 0;
    RenderSurfaceBase* surface = device->CreateRenderColorSurface(0, 8, 8, 4, 1, kTexDim2D, kRenderTextureARGB32, 0);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->samples, 4);
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(surface, nullptr, kLoadActionDontCare));
    device->ClearTarget(kClearColor, kColor, 1.0f, 0);

    std::vector<uint8_t> memory(8 * 8 * 4, kUntouched);
    ImageView image;
    image.Init(kTexFormatRGBA32, 8, 8, 32, memory.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 8, 8, 0, 0));
    for (int i : {0, 27, 63})
        EXPECT_EQ(std::vector<uint8_t>(memory.begin() + i * 4, memory.begin() + i * 4 + 4),
                  (std::vector<uint8_t>{64, 128, 192, 255}))
            << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const glestest::Target& target = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device->DestroyRenderSurface(surface);
}
// Surfaces of different sample counts make an incomplete framebuffer: the read is refused and said to
// be, instead of leaving the caller's pixels as they were and answering true.
TEST_F(ReadbackImageGLES, AnIncompleteTargetIsNotRead)
{
    if (!GraphicsCapsInstance()->hasMultisampling)
        GTEST_SKIP() << "the context has no multisampled renderbuffers";
    constexpr int32_t kRenderTextureARGB32 = 0;
    constexpr int32_t kDepth24 = 2;
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, kRenderTextureARGB32, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 4, kTexDim2D, kDepth24, 0);
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(color, depth, kLoadActionDontCare));
    std::vector<uint8_t> memory(16, kUntouched);
    LogCapture log;
    EXPECT_FALSE(device->ReadbackPixels(0, 0, 2, 2, memory.data()));
    EXPECT_TRUE(log.Contains("framebuffer is incomplete"));
    EXPECT_EQ(memory, std::vector<uint8_t>(16, kUntouched));

    const glestest::Target& target = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
    // The pass's own attempts on the incomplete framebuffer.
    while (glGetError() != GL_NO_ERROR)
    {
    }
}
} // namespace

// While the draws are discarded no draw or clear reaches GL, so the target keeps its pixels, and a read of
// them is counted as one of pixels not drawn for it; once they are not, a clear reaches the target again and
// reads are not counted.
TEST_F(ReadbackImageGLES, DiscardedDrawsLeaveThePixelsAndCountTheReadsOfThem)
{
    const float other[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    uint8_t pixel[4] = {};
    ImageView image;
    image.Init(kTexFormatRGBA32, 1, 1, 4, pixel);
    const uint64_t before = device->UndrawnReadbacks();
    GLWrapperGLES& wrapper = device->GL();
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glClear);
        TESSALY_COUNT_GL_CALLS(wrapper, glDrawArrays);
        TESSALY_COUNT_GL_CALLS(wrapper, glDrawElements);
        wrapper.SetDrawsDiscarded(true);
        device->ClearTarget(kClearColor, other, 1.0f, 0);
        wrapper.DrawArrays(kPrimitiveTriangles, 0, 3, 1);
        wrapper.DrawElements(kPrimitiveTriangles, 0, 3, 0, 1);
        EXPECT_EQ(glClearCounter.calls + glDrawArraysCounter.calls + glDrawElementsCounter.calls, 0);
        ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 1, 1, 0, 0));
        EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{64, 128, 192, 255}));
        EXPECT_EQ(device->UndrawnReadbacks(), before + 1);
        wrapper.SetDrawsDiscarded(false);
    }
    device->ClearTarget(kClearColor, other, 1.0f, 0);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 1, 1, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(pixel, pixel + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(device->UndrawnReadbacks(), before + 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
