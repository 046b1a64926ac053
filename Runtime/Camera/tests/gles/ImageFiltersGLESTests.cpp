#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
using namespace cameraglestest;

Material* s_InvertMaterial = nullptr;

// A script's filter: the image drawn inverted into the destination.
void InvertFilter(Behaviour*, RenderTexture* source, RenderTexture* destination)
{
    BlitMaterial(*GlobalShaderStateInstance(), source, destination, *s_InvertMaterial, -1, kBlitSetTarget);
}

constexpr Rgba Inverted(const Rgba& c)
{
    return Rgba{uint8_t(255 - c.r), uint8_t(255 - c.g), uint8_t(255 - c.b), c.a};
}

// Cameras with an inverting filter, drawing into the main target, which also stands for the back buffer.
class ImageFiltersGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        UseMainTargetAsBackBuffer();
        InstallBuiltinShaders();
        s_InvertMaterial = Material::CreateFromShader(*Load("InvertColor.shader"), 0);
        m_Objects.push_back(s_InvertMaterial);
        // The copy into the back buffer tests against its depth.
        RenderTexture::SetActiveTarget(nullptr);
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    }
    void TearDown() override
    {
        RemoveBuiltinShaders();
        s_InvertMaterial = nullptr;
        CameraGLESTest::TearDown();
    }

    static void Invert(Camera& camera, bool afterOpaque)
    {
        camera.AddImageFilter(ImageFilter{&camera, &InvertFilter, false, afterOpaque});
    }
    // Every pixel of the rows [bottom, top) is the colour.
    static int CountWrong(const std::vector<Rgba>& pixels, int bottom, int top, const Rgba& expected)
    {
        int wrong = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = 0; x < kWidth; ++x)
                wrong += At(pixels, x, y) != expected;
        return wrong;
    }
};

const Rgba kBackground{51, 153, 204, 255};
const ColorRGBAf kBackgroundColor(0.2f, 0.6f, 0.8f, 1.0f);
const Rgba kQuad{255, 0, 0, 255};

// The camera draws into a temporary and its filter draws that inverted into the main target: the top
// half holds a quad, so a flip would show as well.
TEST_F(ImageFiltersGLES, AnInvertingFilterShowsTheCamerasImageInverted)
{
    Camera* camera = NewCamera(0.0f, 2, kBackgroundColor);
    Invert(*camera, false);
    AddQuad(*NewMaterial(*unlit, kRed), 0, kHeight / 2, kWidth, kHeight, 5.0f);
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(CountWrong(pixels, 0, kHeight / 2, Inverted(kBackground)), 0) << At(pixels, 0, 0);
    EXPECT_EQ(CountWrong(pixels, kHeight / 2, kHeight, Inverted(kQuad)), 0) << At(pixels, 0, kHeight - 1);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// A camera that only clears depth draws straight over what the first camera drew; its filter starts from
// a grab of the frame.
TEST_F(ImageFiltersGLES, ACameraThatKeepsTheFrameInvertsAGrabOfIt)
{
    Camera* first = NewCamera(0.0f, 2, kBackgroundColor);
    Camera* second = NewCamera(1.0f, 3, kBackgroundColor);
    first->m_CullingMask.m_Bits = 1u << 0;
    second->m_CullingMask.m_Bits = 1u << 1;
    Invert(*second, false);
    AddQuad(*NewMaterial(*unlit, kRed), 0, kHeight / 2, kWidth, kHeight, 5.0f, 1);
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(CountWrong(pixels, 0, kHeight / 2, Inverted(kBackground)), 0) << At(pixels, 0, 0);
    EXPECT_EQ(CountWrong(pixels, kHeight / 2, kHeight, Inverted(kQuad)), 0) << At(pixels, 0, kHeight - 1);
}

// The filter after the opaque objects inverts them; the transparent quad drawn after it, in front of the
// opaque one, stays as it is, and the image reaches the main target through the closing copy.
TEST_F(ImageFiltersGLES, AnAfterOpaqueFilterLeavesTheTransparentObjectsAsTheyAre)
{
    Camera* camera = NewCamera(0.0f, 2, kBackgroundColor);
    Invert(*camera, true);
    AddQuad(*NewMaterial(*unlit, kRed), 0, 0, kWidth, kHeight, 50.0f);
    AddQuad(*NewMaterial(*blended, kGreen, 3000), 0, kHeight / 2, kWidth, kHeight, 5.0f);
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(CountWrong(pixels, 0, kHeight / 2, Inverted(kQuad)), 0) << At(pixels, 0, 0);
    EXPECT_EQ(CountWrong(pixels, kHeight / 2, kHeight, Rgba{0, 255, 0, 255}), 0) << At(pixels, 0, kHeight - 1);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}

// Behind the opaque quad the transparent one is hidden: it tests against the depth the opaque objects
// left, although the filter drew into a target without depth of its own.
TEST_F(ImageFiltersGLES, TransparentObjectsAfterTheFilterStillTestAgainstTheScenesDepth)
{
    Camera* camera = NewCamera(0.0f, 2, kBackgroundColor);
    Invert(*camera, true);
    AddQuad(*NewMaterial(*unlit, kRed), 0, 0, kWidth, kHeight, 5.0f);
    AddQuad(*NewMaterial(*blended, kGreen, 3000), 0, kHeight / 2, kWidth, kHeight, 50.0f);
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(CountWrong(pixels, 0, kHeight, Inverted(kQuad)), 0) << At(pixels, 0, kHeight - 1);
}
} // namespace
