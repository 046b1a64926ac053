#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/BlitTextureService.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/opengles/FramebufferManagerGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"

namespace
{
constexpr int32_t kTexFormatRGBA32Code = 4;
constexpr TextureFilterMode kPointFilter = TextureFilterMode::kPoint;
constexpr int32_t kClampWrap = 1;
const float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};

struct Pixel
{
    uint8_t r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a);
}

class TextureBlitterGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        glestest::EnsureGLESDevice();
        device = GetGLESDevice();
        const glestest::Target& target = glestest::MainTarget();
        device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
        device->ClearTarget(kClearColor, kGreen, 1.0f, 0);
    }

    // A point-sampled texture of the given texels, rows from the bottom.
    TextureID Texture(int width, int height, const std::vector<uint8_t>& texels)
    {
        const TextureID texture = device->AllocateTextureId();
        device->UploadTexture2D(texture, TextureUpload2DDesc{kTexDim2D, texels.data(), int64_t(texels.size()), width,
                                                             height, kTexFormatRGBA32Code, 1, 0, 0, 0});
        device->SetTextureSamplingParams(texture,
                                         TextureSamplingDesc{kTexDim2D, kPointFilter, kClampWrap, 0, 0.0f, false, 0});
        return texture;
    }

    Pixel At(int x, int y)
    {
        Pixel pixel{};
        EXPECT_TRUE(device->ReadbackPixels(x, y, 1, 1, &pixel.r));
        return pixel;
    }

    GfxDeviceGLES* device = nullptr;
};

constexpr int kCopyToSystemSurface = 0;
constexpr int kKeepAlpha = 1;

// The copy to the system surface is opaque; copies between surfaces keep the source's alpha. Both cover
// the whole target.
TEST_F(TextureBlitterGLESTest, VariantsWriteOpaqueOrKeepTheTexturesAlpha)
{
    const TextureID texture = Texture(1, 1, {200, 100, 50, 128});
    const struct
    {
        int variant;
        uint8_t alpha;
    } cases[] = {{kCopyToSystemSurface, 255}, {kKeepAlpha, 128}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.variant);
        TextureBlitterGLES blitter;
        ASSERT_TRUE(blitter.Init(*device, c.variant, false));
        device->ClearTarget(kClearColor, kGreen, 1.0f, 0);
        blitter.Blit(*device, texture);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{79, 119}, std::pair{40, 60}})
            EXPECT_EQ(At(x, y), (Pixel{200, 100, 50, c.alpha})) << x << "," << y;
        blitter.Destroy(*device);
        EXPECT_EQ(blitter.Program(), 0u);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device->DeleteTexture(texture);
}

// A region copy samples the source rectangle into the destination rectangle only, and leaves the
// viewport and scissor as they were.
TEST_F(TextureBlitterGLESTest, ARegionCopyLandsInItsRectangleAndRestoresViewportAndScissor)
{
    // Left half red, right half blue.
    const TextureID texture = Texture(4, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
                                             255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255});
    device->SetViewport(RectInt{0, 0, 80, 120});
    device->SetScissorRect(RectInt{0, 0, 80, 120});

    TextureBlitterGLES& blitter = device->Framebuffers()->GetBlitter();
    ASSERT_NE(blitter.Program(), 0u);
    blitter.BlitRegion(*device, 4, 2, texture, 2, 0, 2, 2, 10, 20, 30, 40);

    const Pixel blue{0, 0, 255, 255};
    const Pixel green{0, 255, 0, 255};
    EXPECT_EQ(At(10, 20), blue);
    EXPECT_EQ(At(39, 59), blue);
    for (const auto& [x, y] : {std::pair{9, 20}, std::pair{40, 59}, std::pair{10, 19}, std::pair{39, 60}})
        EXPECT_EQ(At(x, y), green) << x << "," << y;

    EXPECT_TRUE(device->RenderState().IsScissorEnabled());
    const RectInt viewport = device->RenderState().GetViewport();
    EXPECT_EQ(viewport.width, 80);
    EXPECT_EQ(viewport.height, 120);
    GLint glViewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, glViewport);
    EXPECT_EQ(glViewport[2], 80);
    EXPECT_EQ(glViewport[3], 120);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_TRUE);
    device->DisableScissor();
    device->DeleteTexture(texture);
}

// Reports every program as unlinked, without a log.
void UnlinkedProgramStatus(GLuint, GLenum parameter, GLint* value)
{
    *value = parameter == GL_LINK_STATUS ? GL_FALSE : 0;
}

// A program that does not link is reported and the blitter says so; it draws nothing, and a later Init
// can still make it.
TEST_F(TextureBlitterGLESTest, AProgramThatDoesNotLinkIsReportedAsFailure)
{
    const TextureID texture = Texture(1, 1, {255, 255, 255, 255});
    TextureBlitterGLES blitter;
    auto& gl = device->GL().gl;
    const auto real = gl.glGetProgramiv;
    gl.glGetProgramiv = &UnlinkedProgramStatus;
    {
        ConsoleCapture console;
        EXPECT_FALSE(blitter.Init(*device, kKeepAlpha, false));
        EXPECT_NE(console.Text().find("GLSL link failed"), std::string::npos) << console.Text();
    }
    gl.glGetProgramiv = real;
    EXPECT_EQ(blitter.Program(), 0u);
    blitter.Blit(*device, texture);
    EXPECT_EQ(At(5, 5), (Pixel{0, 255, 0, 255}));

    ASSERT_TRUE(blitter.Init(*device, kKeepAlpha, false));
    blitter.Blit(*device, texture);
    EXPECT_EQ(At(5, 5), (Pixel{255, 255, 255, 255}));
    blitter.Destroy(*device);
    device->DeleteTexture(texture);
}
class LinearColorSpace : public ActiveColorSpaceProvider
{
public:
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return 1; }
};

// The graphics module's blit texture, as far as the copy sees it: one id lent to each source in turn.
class LendingBlitTexture : public BlitTextureService
{
public:
    TextureID AttachBlitSource(GfxDevice& device, const RenderSurfaceBase&, void* nativeTexture) override
    {
        if (id == 0)
            id = device.AllocateTextureId();
        device.RegisterNativeTexture(id, nativeTexture, kTexDim2D);
        return id;
    }
    TextureID id = 0;
};

class ScopedBlitTexture
{
public:
    ScopedBlitTexture() { SetBlitTextureService(&texture); }
    ~ScopedBlitTexture() { SetBlitTextureService(nullptr); }
    ScopedBlitTexture(const ScopedBlitTexture&) = delete;
    ScopedBlitTexture& operator=(const ScopedBlitTexture&) = delete;

    LendingBlitTexture texture;
};

// A rendered surface cleared to the colour, as the shell's engine surface holds a frame.
RenderSurfaceBase* RenderedSurface(GfxDeviceGLES& device, const float color[4])
{
    constexpr int32_t kRenderTextureARGB32 = 0;
    RenderSurfaceBase* surface =
        device.CreateRenderColorSurface(device.AllocateTextureId(), 8, 8, 1, 1, kTexDim2D, kRenderTextureARGB32, 0);
    device.SetRenderTargetsWithSelectors(SingleTargetSetup(surface, nullptr, kLoadActionDontCare));
    device.ClearTarget(kClearColor, color, 1.0f, 0);
    return surface;
}

// The shell's copy into the system surface before presenting is the process-wide blitter's: made once,
// opaque, and covering the whole system surface.
TEST_F(TextureBlitterGLESTest, TheShellsCopyToTheSystemSurfaceIsTheSharedBlittersOpaqueCopy)
{
    const ScopedBlitTexture blit;
    const float color[4] = {0.8f, 0.4f, 0.2f, 0.5f};
    RenderSurfaceBase* source = RenderedSurface(*device, color);
    const glestest::Target& target = glestest::MainTarget();
    EngineBlitToSystemSurface(source, target.color, target.depth);
    const GLuint program = SharedTextureBlitter(*device).Program();
    ASSERT_NE(program, 0u);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{79, 119}})
        EXPECT_EQ(At(x, y), (Pixel{204, 102, 51, 255})) << x << "," << y;

    EngineBlitToSystemSurface(source, target.color, target.depth);
    EXPECT_EQ(SharedTextureBlitter(*device).Program(), program);
    EXPECT_EQ(At(40, 60), (Pixel{204, 102, 51, 255}));
    EXPECT_EQ(device->FindTextureRecord(blit.texture.id)->name, device->FindTextureRecord(source->textureId)->name)
        << "the copy samples the source through the blit texture's id";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device->DestroyRenderSurface(source);
    device->UnregisterNativeTexture(blit.texture.id);

    // Without a blit texture nothing is copied.
    SetBlitTextureService(nullptr);
    RenderSurfaceBase* unseen = RenderedSurface(*device, color);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(target.color, target.depth, kLoadActionLoad));
    device->ClearTarget(kClearColor, red, 1.0f, 0);
    EngineBlitToSystemSurface(unseen, target.color, target.depth);
    EXPECT_EQ(At(40, 60), (Pixel{255, 0, 0, 255}));
    device->DestroyRenderSurface(unseen);
}

// In a linear colour space the copy writes sRGB, where the device reads and writes sRGB.
TEST_F(TextureBlitterGLESTest, InALinearColorSpaceTheSharedBlitterWritesSRGB)
{
    const ScopedBlitTexture blit;
    ASSERT_TRUE(GraphicsCapsInstance()->hasSRGBReadWrite);
    DestroySharedTextureBlitter(*device);
    const LinearColorSpace linear;
    SetActiveColorSpaceProvider(&linear);
    const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    RenderSurfaceBase* source = RenderedSurface(*device, half);
    const glestest::Target& target = glestest::MainTarget();
    EngineBlitToSystemSurface(source, target.color, target.depth);
    // 128 / 255 in linear light is 188 / 255 in sRGB.
    const Pixel pixel = At(40, 60);
    EXPECT_LE(std::abs(int(pixel.r) - 188), 1) << pixel;
    EXPECT_EQ(pixel.a, 255);

    SetActiveColorSpaceProvider(nullptr);
    DestroySharedTextureBlitter(*device);
    device->DestroyRenderSurface(source);
}

// The device going deletes the shared blitter's GL objects in its context. In a process of its own:
// the other tests keep their device.
TEST(SharedTextureBlitterGLES, GoesWithTheDevice)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = []
    {
        glestest::EnsureGLESDevice();
        const GLuint program = SharedTextureBlitter(*GetGLESDevice()).Program();
        if (program == 0 || glIsProgram(program) != GL_TRUE)
            std::exit(2);
        DestroyGfxDevice();
        std::exit(glIsProgram(program) == GL_FALSE ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}
} // namespace
