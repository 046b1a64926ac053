#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Camera/GraphicsBlitService.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CommandStreamWriter.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestProgram.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
constexpr int kWidth = 80;
constexpr int kHeight = 120;

// Draws the source over the whole destination with the test device's texture program, as the copy
// material does, and counts the blits.
class QuadBlits : public GraphicsBlitService
{
public:
    void Blit(GlobalShaderState&, Texture* source, RenderTexture* destination) override
    {
        RenderTexture::SetActiveTarget(destination);
        ++count;
        program.Apply(source->GetDeviceTextureId());
        glestest::Mesh quad({glestest::At(0, 0, {255, 255, 255, 255}, 0, 0),
                             glestest::At(kWidth, 0, {255, 255, 255, 255}, 1, 0),
                             glestest::At(kWidth, kHeight, {255, 255, 255, 255}, 1, 1),
                             glestest::At(0, kHeight, {255, 255, 255, 255}, 0, 1)},
                            glestest::kClockwiseQuad);
        quad.Draw(glestest::Layout(false, true));
    }
    void BlitMaterial(GlobalShaderState& context, Texture* source, RenderTexture* destination, SharedMaterialData&,
                      const char*, Shader*, int32_t, uint32_t) override
    {
        Blit(context, source, destination);
    }

    glestest::Program program{glestest::kTexturedSource, "Test/Blit"};
    int count = 0;
};

TEST(RenderingCommandBufferGLES, ATemporaryClearedAndBlitToTheBackBufferReadsBackTheClearColour)
{
    GfxDeviceGLES* device = glestest::DrawIntoMainTarget();
    ASSERT_NE(device, nullptr);
    // The shell hands its display's surfaces over as the back buffer; the main target stands for them.
    const glestest::Target& main = glestest::MainTarget();
    GfxDeviceInstance()->SetBackBufferSurfaces(main.color, main.depth);
    const bool ownPool = TemporaryRenderTexturePoolInstance() == nullptr;
    if (ownPool)
        CreateTemporaryRenderTexturePool();
    QuadBlits blits;
    GraphicsBlitService* const moduleBlits = GetGraphicsBlitService();
    SetGraphicsBlitService(&blits);
    const float black[4] = {0, 0, 0, 1};
    GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);

    const int32_t name = FastPropertyName::IdFromName("_Glow");
    const float colour[4] = {0.2f, 0.6f, 0.8f, 1.0f};
    CommandStreamWriter w;
    w.GetTemporary(name, 16, 16);
    w.SetRenderTarget(0, 0, name);
    w.Clear(colour);
    // Destination: no texture and no name, the back buffer.
    w.Blit(0, 0, name, 0, 0, -1);
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Glow");
    w.WriteInto(*buffer);
    GlobalShaderState context;
    RenderNodeQueue queue(kMemRenderer);
    buffer->Prepare(context, queue);
    buffer->Execute(context, queue);
    EXPECT_EQ(blits.count, 1);
    const std::vector<uint8_t> pixels = glestest::ReadBackMainTarget(*device);
    buffer->ReleaseFrameResources();
    buffer->Release();
    SetGraphicsBlitService(moduleBlits);
    if (ownPool)
    {
        TemporaryRenderTexturePoolInstance()->Clear();
        DestroyTemporaryRenderTexturePool();
    }

    int wrong = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] != 51 || pixels[i + 1] != 153 || pixels[i + 2] != 204 || pixels[i + 3] != 255)
            ++wrong;
    EXPECT_EQ(wrong, 0);
    if (wrong != 0)
        glestest::WriteMainTargetPNG(testing::TempDir() + "command-buffer-blit.png", pixels);
}
} // namespace
