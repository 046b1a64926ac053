#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/tests/UITestScene.h"

using namespace UI;

namespace
{
// A renderer below a root canvas whose batches are up to date, so every change shows as a dirty canvas.
class CanvasRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& root = scene.Add(nullptr);
        canvas = &scene.Attach<Canvas>(root);
        GameObject& element = scene.Add(&root);
        renderer = &scene.Attach<CanvasRenderer>(element);
        renderer->SetMaterialCount(1);
        Settle();
    }
    void Settle()
    {
        canvas->UpdateBatches();
        ASSERT_FALSE(canvas->IsDirty());
        ASSERT_EQ(renderer->GetChangeMask(), 0);
    }

    uitest::Scene scene;
    Canvas* canvas = nullptr;
    CanvasRenderer* renderer = nullptr;
};
} // namespace

// Each setter raises its bits and tells the canvas; an unchanged value tells nothing where the setter
// compares, and the bits clear when the canvas takes the renderer in again.
TEST_F(CanvasRendererTest, EachSetterRaisesItsChangeBitsAndDirtiesTheCanvasOnce)
{
    Material& material = scene.NewMaterial();
    Mesh& mesh = scene.Quad(0, 0, 4, 4);
    struct Case
    {
        const char* name;
        std::function<void(CanvasRenderer&)> change;
        uint16_t bits;
    };
    const Case cases[] = {
        {"colour", [](CanvasRenderer& r) { r.SetColor(ColorRGBAf(1, 0, 0, 1)); }, 0x840},
        {"same colour", [](CanvasRenderer& r) { r.SetColor(r.GetColor()); }, 0x840},
        {"clip on", [](CanvasRenderer& r) { r.EnableRectClipping(Rectf(1, 2, 3, 4)); }, 0x810},
        {"same clip", [](CanvasRenderer& r) { r.EnableRectClipping(Rectf(1, 2, 3, 4)); }, 0},
        {"other clip", [](CanvasRenderer& r) { r.EnableRectClipping(Rectf(1, 2, 3, 5)); }, 0x810},
        {"clip off", [](CanvasRenderer& r) { r.DisableRectClipping(); }, 0x810},
        {"clip off again", [](CanvasRenderer& r) { r.DisableRectClipping(); }, 0},
        {"cull", [](CanvasRenderer& r) { r.SetCull(true); }, 0xa00},
        {"same cull", [](CanvasRenderer& r) { r.SetCull(true); }, 0},
        {"material", [&](CanvasRenderer& r) { r.SetMaterial(&material, 0); }, 0x808},
        {"material count", [](CanvasRenderer& r) { r.SetMaterialCount(2); }, 0x808},
        {"same material count", [](CanvasRenderer& r) { r.SetMaterialCount(2); }, 0},
        {"pop material count", [](CanvasRenderer& r) { r.SetPopMaterialCount(1); }, 0x808},
        {"mesh", [&](CanvasRenderer& r) { r.SetMesh(&mesh); }, 0x825},
        {"no mesh", [](CanvasRenderer& r) { r.SetMesh(nullptr); }, 0x825},
        {"no texture", [](CanvasRenderer& r) { r.SetTexture(nullptr); }, 0},
        {"no alpha texture", [](CanvasRenderer& r) { r.SetAlphaTexture(nullptr); }, 0},
        {"clear", [](CanvasRenderer& r) { r.Clear(); }, 0xc6d},
    };
    for (const Case& c : cases)
    {
        c.change(*renderer);
        EXPECT_EQ(renderer->GetChangeMask(), c.bits) << c.name;
        EXPECT_EQ(canvas->IsDirty(), c.bits != 0) << c.name;
        EXPECT_EQ(renderer->HasMoved(), (c.bits & 0x407) != 0) << c.name;
        canvas->UpdateBatches();
        EXPECT_EQ(renderer->GetChangeMask(), 0) << c.name << ": the canvas took the renderer in";
    }
}

TEST_F(CanvasRendererTest, ClearLeavesWhiteWithoutMeshMaterialsOrTextures)
{
    renderer->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    renderer->SetMesh(&scene.Quad(0, 0, 1, 1));
    renderer->Clear();
    EXPECT_EQ(renderer->GetColor(), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(renderer->GetMeshData(), nullptr);
    EXPECT_EQ(renderer->GetMaterialCount(), 0);
    EXPECT_EQ(renderer->GetTextureID(), 0);
    EXPECT_EQ(renderer->GetAlphaTextureID(), 0);
}

TEST_F(CanvasRendererTest, AMaterialIndexOutsideTheSlotsIsReportedAndChangesNothing)
{
    Material& material = scene.NewMaterial();
    renderer->SetPopMaterialCount(1);
    Settle();
    ExpectLoggedLine("Failed setting material. Index is out of bounds.");
    for (int index : {-1, 1, 5})
    {
        LogCapture log;
        renderer->SetMaterial(&material, index);
        renderer->SetPopMaterial(&material, index);
        EXPECT_EQ(log.Count("Failed setting material. Index is out of bounds."), 2) << index;
        EXPECT_EQ(renderer->GetChangeMask(), 0) << index;
    }
    EXPECT_EQ(renderer->GetMaterialID(0), 0);
    EXPECT_EQ(renderer->GetPopMaterialID(0), 0);
    renderer->SetMaterialCount(3);
    EXPECT_EQ(renderer->GetMaterialID(2), 0) << "new slots are empty";
}

TEST_F(CanvasRendererTest, AMeshOfMoreThanEightSubMeshesIsReportedAndDrawsEight)
{
    Mesh& mesh = scene.Quad(0, 0, 2, 2, ColorRGBA32(255, 255, 255, 255), 9);
    mesh.SetName("Panel");
    renderer->SetMaterialCount(9);
    Material& material = scene.NewMaterial();
    for (int i = 0; i < 9; ++i)
        renderer->SetMaterial(&material, i);
    LogCapture log;
    renderer->SetMesh(&mesh);
    EXPECT_TRUE(log.Contains("Mesh 'Panel' has more than the 8 submeshes. Extra submeshes will be ignored."));
    canvas->UpdateBatches();
    ASSERT_EQ(canvas->GetBatches().size(), 1u);
    EXPECT_EQ(canvas->GetBatches()[0].indexCount, 8u * 6u);

    log.Clear();
    renderer->SetMesh(&scene.Quad(0, 0, 2, 2, ColorRGBA32(255, 255, 255, 255), 8));
    EXPECT_EQ(log.Entries().size(), 0u);
}

// A renderer outside any canvas has no canvas to tell.
TEST(CanvasRendererOutsideCanvas, ChangesAreKeptWithoutACanvas)
{
    uitest::Scene scene;
    auto& renderer = scene.Attach<CanvasRenderer>(scene.Add(nullptr));
    renderer.SetColor(ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(renderer.GetChangeMask(), 0x840);
    EXPECT_EQ(renderer.GetAbsoluteDepth(), -1);
}
