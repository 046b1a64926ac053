#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
constexpr int32_t kRenderTextureARGB32 = 0;
constexpr int kSide = 8;
constexpr uint32_t kOpaqueBlue = 0xFFFF0000;
constexpr uint32_t kOpaqueGreen = 0xFF00FF00;
const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};

enum SourceKind
{
    kTextureSource,
    kRenderbufferSource,
    kMultisampledSource,
};

class GrabIntoTextureGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        device = GetGLESDevice();
        destination = RenderTexture(1);
    }
    void TearDown() override
    {
        const glestest::Target& target = glestest::MainTarget();
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
        for (RenderSurfaceBase* surface : surfaces)
            device->DestroyRenderSurface(surface);
    }

    // Multisampled surfaces are renderbuffers: textures here have one sample.
    RenderSurfaceBase* RenderTexture(int samples)
    {
        const TextureID texture = samples > 1 ? 0 : device->AllocateTextureId();
        RenderSurfaceBase* surface =
            device->CreateRenderColorSurface(texture, kSide, kSide, samples, 1, kTexDim2D, kRenderTextureARGB32, 0);
        EXPECT_EQ(surface->samples, samples);
        surfaces.push_back(surface);
        return surface;
    }

    void Fill(RenderSurfaceBase* surface, const float color[4])
    {
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(surface, nullptr, kLoadActionLoad));
        device->ClearTarget(kClearColor, color, 1.0f, 0);
    }

    // The source filled blue and made the current target; the destination green.
    void Prepare(SourceKind kind)
    {
        Fill(destination, kGreen);
        if (kind == kRenderbufferSource)
        {
            const glestest::Target& target = glestest::MainTarget();
            device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
            device->ClearTarget(kClearColor, kBlue, 1.0f, 0);
        }
        else
            Fill(RenderTexture(kind == kMultisampledSource ? 4 : 1), kBlue);
    }

    uint32_t DestinationAt(int x, int y)
    {
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(destination, nullptr, kLoadActionLoad));
        uint32_t pixel = 0;
        EXPECT_TRUE(device->ReadbackPixels(x, y, 1, 1, reinterpret_cast<uint8_t*>(&pixel)));
        return pixel;
    }

    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* destination = nullptr;
    std::vector<RenderSurfaceBase*> surfaces;
};

bool CanResolve()
{
    return GraphicsCapsInstance()->hasMultisampling && GetGraphicsCapsGLES().hasFramebufferBlit;
}

// Drawn from a texture, copied from a renderbuffer, or resolved (whole, straight into the destination;
// a part, through a temporary surface): the rectangle lands at the destination's origin at its size.
TEST_F(GrabIntoTextureGLES, TheRectangleLandsAtTheDestinationsOrigin)
{
    const struct
    {
        SourceKind kind;
        int x, y, side;
    } cases[] = {
        {kTextureSource, 2, 2, 4},
        {kRenderbufferSource, 30, 40, 4},
        {kMultisampledSource, 0, 0, kSide},
        {kMultisampledSource, 2, 2, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.x);
        if (c.kind == kMultisampledSource && !CanResolve())
            continue;
        Prepare(c.kind);
        ASSERT_TRUE(device->GrabIntoRenderTexture(destination, nullptr, c.x, c.y, c.side, c.side));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(DestinationAt(0, 0), kOpaqueBlue);
        EXPECT_EQ(DestinationAt(c.side - 1, c.side - 1), kOpaqueBlue);
        if (c.side < kSide)
        {
            EXPECT_EQ(DestinationAt(c.side, 0), kOpaqueGreen);
            EXPECT_EQ(DestinationAt(0, c.side), kOpaqueGreen);
        }
    }
}

// A rectangle hanging over the source's edge copies only what is on the source; one wholly off it
// copies nothing.
TEST_F(GrabIntoTextureGLES, RectanglesAreClippedToTheSource)
{
    Prepare(kTextureSource);
    ASSERT_TRUE(device->GrabIntoRenderTexture(destination, nullptr, -2, -2, 4, 4));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(DestinationAt(1, 1), kOpaqueBlue);
    EXPECT_EQ(DestinationAt(2, 2), kOpaqueGreen);

    Prepare(kTextureSource);
    EXPECT_FALSE(device->GrabIntoRenderTexture(destination, nullptr, kSide, 0, 4, 4));
    EXPECT_EQ(DestinationAt(0, 0), kOpaqueGreen);
}

// A multisampled colour target resolves into a render texture; surfaces that are not colour are
// reported and left alone.
TEST_F(GrabIntoTextureGLES, ResolvingAColourSurfaceFillsTheTextureAndOtherPairsAreReported)
{
    if (!CanResolve())
        GTEST_SKIP() << "the context has no multisampled framebuffers to resolve";
    Prepare(kMultisampledSource);
    RenderSurfaceBase* source = surfaces.back();
    device->ResolveColorSurface(source, destination);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(DestinationAt(0, 0), kOpaqueBlue);
    EXPECT_EQ(DestinationAt(kSide - 1, kSide - 1), kOpaqueBlue);

    RenderSurfaceBase* depth =
        device->CreateRenderDepthSurface(device->AllocateTextureId(), kSide, kSide, 1, kTexDim2D, 1, 0);
    ASSERT_NE(depth, nullptr);
    surfaces.push_back(depth);
    ConsoleCapture console;
    device->ResolveColorSurface(source, depth);
    EXPECT_NE(console.Text().find("RenderTexture: Resolving non-color surfaces."), std::string::npos) << console.Text();
}
} // namespace
