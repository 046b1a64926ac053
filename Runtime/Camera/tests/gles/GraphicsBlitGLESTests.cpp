#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"

namespace cameraglestest
{
namespace
{
const Rgba kLow{51, 153, 204, 255};
const Rgba kHigh{255, 102, 0, 255};

class GraphicsBlitGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        const glestest::Target& main = glestest::MainTarget();
        GfxDeviceInstance()->SetBackBufferSurfaces(main.color, main.depth);
    }

    // Rows below the middle one colour, the rest another: a vertical flip shows.
    RenderTexture* NewSource()
    {
        auto* source = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(source);
        source->SetWidth(kWidth);
        source->SetHeight(kHeight);
        RenderTexture::SetActiveTarget(source);
        GfxDevice& device = *GfxDeviceInstance();
        device.SetViewport(RectInt{0, 0, kWidth, kHeight});
        Clear(kLow);
        GfxDeviceBase& base = dynamic_cast<GfxDeviceBase&>(device);
        const GfxMatrixState saved = GfxMatrixState::Capture(base);
        UnitOrthoProjection::Load(device);
        glestest::Program program(glestest::kColoredSource, "Test/Fill");
        program.Apply();
        const uint32_t channels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
        // Both windings: whichever the last pass culled.
        device.ImmediateBegin(kPrimitiveTriangles, &channels);
        device.ImmediateColor(kHigh.r / 255.0f, kHigh.g / 255.0f, kHigh.b / 255.0f, 1.0f);
        for (const auto& [x, y] : {std::pair{0.0f, 0.5f},
                                   {0.0f, 1.0f},
                                   {1.0f, 0.5f},
                                   {1.0f, 0.5f},
                                   {0.0f, 1.0f},
                                   {1.0f, 1.0f},
                                   {0.0f, 0.5f},
                                   {1.0f, 0.5f},
                                   {0.0f, 1.0f},
                                   {1.0f, 0.5f},
                                   {1.0f, 1.0f},
                                   {0.0f, 1.0f}})
            device.ImmediateVertex(x, y, 0.0f);
        device.ImmediateEnd();
        saved.Restore(base);
        device.ResetCachedState();
        std::vector<Rgba> check(size_t(kWidth) * kHeight);
        EXPECT_TRUE(device.ReadbackPixels(0, 0, kWidth, kHeight, reinterpret_cast<uint8_t*>(check.data())));
        EXPECT_EQ(CountWrong(check, kLow, kHigh), 0) << "the source itself";
        return source;
    }
    static void Clear(const Rgba& c)
    {
        const float colour[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, colour, 1.0f, 0);
    }
    std::vector<Rgba> ReadBack()
    {
        const std::vector<uint8_t> bytes = glestest::ReadBackMainTarget(*gles);
        std::vector<Rgba> pixels(bytes.size() / 4);
        std::memcpy(pixels.data(), bytes.data(), bytes.size());
        return pixels;
    }
    static int CountWrong(const std::vector<Rgba>& pixels, const Rgba& low, const Rgba& high)
    {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(pixels, x, y) != (y < kHeight / 2 ? low : high))
                    ++wrong;
        return wrong;
    }
    Material* NewBlitMaterial(Shader& shader)
    {
        Material* material = Material::CreateFromShader(shader, 0);
        m_Objects.push_back(material);
        return material;
    }
};
} // namespace

TEST_F(GraphicsBlitGLES, ACopyBlitIsExactAndAFlippedSourceReadsBackUpright)
{
    RenderTexture* source = NewSource();
    Material* material = NewBlitMaterial(*textured);
    GlobalShaderState& state = *GlobalShaderStateInstance();
    RenderTexture::SetActiveTarget(nullptr);
    Clear(Rgba{0, 0, 0, 255});

    BlitMaterial(state, source, nullptr, *material, -1, kBlitSetTarget);
    std::vector<Rgba> pixels = ReadBack();
    EXPECT_EQ(CountWrong(pixels, kLow, kHigh), 0) << At(pixels, 0, 0) << At(pixels, 0, kHeight - 1);

    // A flipped render texture holds its image upside down: the blit samples it bottom up.
    source->SetTexelHeightSign(false);
    BlitMaterial(state, source, nullptr, *material, -1, kBlitSetTarget);
    pixels = ReadBack();
    EXPECT_EQ(CountWrong(pixels, kHigh, kLow), 0) << At(pixels, 0, 0) << At(pixels, 0, kHeight - 1);
}

TEST_F(GraphicsBlitGLES, APassBeyondTheShadersPassesIsReportedAndDrawsNothing)
{
    Shader* threePasses = Load("ThreePasses.shader");
    RenderTexture* source = NewSource();
    Material* material = NewBlitMaterial(*threePasses);
    material->SetName("Three");
    RenderTexture::SetActiveTarget(nullptr);
    const Rgba black{0, 0, 0, 255};
    Clear(black);

    LogCapture log;
    BlitMaterial(*GlobalShaderStateInstance(), source, nullptr, *material, 3, kBlitSetTarget);
    EXPECT_TRUE(log.Contains("Invalid pass number (3) for Graphics.Blit (Material \"Three\" with 3 passes)"));
    EXPECT_EQ(CountWrong(ReadBack(), black, black), 0);

    // The last pass is valid and draws.
    BlitMaterial(*GlobalShaderStateInstance(), source, nullptr, *material, 2, kBlitSetTarget);
    const std::vector<Rgba> pixels = ReadBack();
    EXPECT_EQ(CountWrong(pixels, kLow, kHigh), 0) << At(pixels, 0, 0) << At(pixels, 0, kHeight - 1);
}

TEST_F(GraphicsBlitGLES, ACopyWithoutTheCopyShaderIsReportedAndDrawsNothing)
{
    RenderTexture* source = NewSource();
    RenderTexture::SetActiveTarget(nullptr);
    const Rgba black{0, 0, 0, 255};
    Clear(black);
    LogCapture log;
    BlitCopy(*GlobalShaderStateInstance(), source, nullptr);
    EXPECT_TRUE(log.Contains("Unable to use Blit. Shader is not yet initialized!"));
    EXPECT_EQ(CountWrong(ReadBack(), black, black), 0);
}

TEST_F(GraphicsBlitGLES, ACopyWithoutASourceGrabsTheBoundFrame)
{
    auto* destination = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(destination);
    destination->SetWidth(kWidth);
    destination->SetHeight(kHeight);
    ASSERT_TRUE(destination->CreateIfNeeded());
    RenderTexture::SetActiveTarget(nullptr);
    Clear(kHigh);
    BlitCopy(*GlobalShaderStateInstance(), nullptr, destination);

    RenderTexture::SetActiveTarget(destination);
    std::vector<Rgba> pixels(size_t(kWidth) * kHeight);
    ASSERT_TRUE(GfxDeviceInstance()->ReadbackPixels(0, 0, kWidth, kHeight, reinterpret_cast<uint8_t*>(pixels.data())));
    RenderTexture::SetActiveTarget(nullptr);
    EXPECT_EQ(CountWrong(pixels, kHigh, kHigh), 0) << At(pixels, 0, 0);
}
} // namespace cameraglestest
