#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/graphics/CanvasGraphicRegistry.h"
#include "managed/ui/tests/GraphicProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using Strings = std::vector<std::string>;

int g_Geometry = 0;
int g_Material = 0;
int g_Layout = 0;

class UiGraphicTest : public UiTest
{
protected:
    UiGraphicTest()
    {
        g_Geometry = g_Material = g_Layout = 0;
        world.EnableDelayedCalls();
    }

    // A graphic of the size under a root canvas, its marks counted, the registry's queue run once.
    GraphicProbe* Graphic(const char* name, Vector2 size, GameObject* parent = nullptr)
    {
        if (parent == nullptr)
        {
            parent = Make("canvas");
            parent->AddComponent<RectTransform>();
            parent->AddComponent<Canvas>();
        }
        GameObject* object = Make(name, parent);
        object->AddComponent<RectTransform>()->SetSizeDelta(size);
        object->AddComponent<CanvasRenderer>();
        auto* graphic = object->AddComponent<GraphicProbe>();
        graphic->AddGeometryDirtyListener(GraphicProbe::Listener::Create([] { g_Geometry++; }));
        graphic->AddMaterialDirtyListener(GraphicProbe::Listener::Create([] { g_Material++; }));
        graphic->AddLayoutDirtyListener(GraphicProbe::Listener::Create([] { g_Layout++; }));
        Settle();
        return graphic;
    }
    void Settle()
    {
        Canvas::SendWillRenderCanvases();
        Received().clear();
        g_Geometry = g_Material = g_Layout = 0;
    }
};

TEST_F(UiGraphicTest, AColourChangeMarksOnlyTheVerticesAndAnEqualOneNothing)
{
    GraphicProbe* graphic = Graphic("g", Vector2(10.0f, 10.0f));
    graphic->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(g_Geometry + g_Material + g_Layout, 0);
    graphic->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g_Geometry, 1);
    EXPECT_EQ(g_Material + g_Layout, 0);
    Canvas::SendWillRenderCanvases();
    EXPECT_EQ(Received(), Strings{"g.geometry"});
    graphic->SetColor(Color(1.0f, 0.000001f, 0.0f, 1.0f));
    EXPECT_EQ(g_Geometry, 2) << "the comparison is exact";
}

TEST_F(UiGraphicTest, ADisabledGraphicIgnoresEveryMark)
{
    GraphicProbe* graphic = Graphic("g", Vector2(10.0f, 10.0f));
    graphic->SetEnabled(false);
    Settle();
    graphic->SetAllDirty();
    graphic->SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(g_Geometry + g_Material + g_Layout, 0);
    Canvas::SendWillRenderCanvases();
    EXPECT_TRUE(Received().empty());
}

TEST_F(UiGraphicTest, OnlyTheStageBeforeRenderingUpdatesGeometryThenMaterial)
{
    GraphicProbe* graphic = Graphic("g", Vector2(10.0f, 10.0f));
    graphic->SetAllDirty();
    for (CanvasUpdateStage stage : {CanvasUpdateStage::BeforeLayout, CanvasUpdateStage::Layout,
                                    CanvasUpdateStage::AfterLayout, CanvasUpdateStage::LateBeforeRender})
        graphic->Rebuild(stage);
    EXPECT_TRUE(Received().empty());
    graphic->Rebuild(CanvasUpdateStage::BeforeRender);
    EXPECT_EQ(Received(), (Strings{"g.geometry", "g.material"}));
    Received().clear();
    graphic->Rebuild(CanvasUpdateStage::BeforeRender);
    EXPECT_TRUE(Received().empty()) << "the marks are cleared";
}

TEST_F(UiGraphicTest, AGraphicWithoutARendererFailsItsRebuildWithANullReference)
{
    GameObject* object = Make("bare");
    object->AddComponent<RectTransform>();
    auto* graphic = object->AddComponent<GraphicProbe>();
    EXPECT_THROW(graphic->Rebuild(CanvasUpdateStage::BeforeRender), pravix::NullReferenceException*);
    ExpectLoggedLine("NullReferenceException: Object reference not set to an instance of an object.");
    LogCapture log;
    graphic->SetVerticesDirty();
    Canvas::SendWillRenderCanvases();
    EXPECT_TRUE(log.Contains("NullReferenceException"));
}

TEST_F(UiGraphicTest, TheBaseQuadCoversTheRectangle)
{
    GraphicProbe* graphic = Graphic("g", Vector2(100.0f, 50.0f));
    VertexHelper* helper = UiGraphicBase::GetSharedVertexHelper();
    graphic->OnPopulateMesh(helper);
    ASSERT_EQ(helper->GetVertexCount(), 4);
    const float expected[4][4] = {{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}};
    for (int i = 0; i < 4; i++)
    {
        UIVertex vertex{};
        helper->ReadVertex(vertex, i);
        EXPECT_EQ((std::vector<float>{vertex.position.x, vertex.position.y, vertex.uv0.x, vertex.uv0.y}),
                  (std::vector<float>(expected[i], expected[i] + 4)))
            << i;
    }
    EXPECT_FLOAT_EQ(graphic->GetPixelAdjustedRect().width, 100.0f) << "a canvas that is not pixel perfect";
}

TEST_F(UiGraphicTest, ANegativeWidthBuildsAnEmptyMeshOnBothPaths)
{
    for (bool legacy : {true, false})
    {
        SCOPED_TRACE(legacy);
        GraphicProbe* graphic = Graphic("g", Vector2(-1.0f, 10.0f));
        graphic->SetUseLegacyMeshGeneration(legacy);
        UiGraphicBase::GetSharedMesh()->SetVertices(pravix::Array<Vector3>::New(3));
        graphic->UpdateGeometry();
        EXPECT_EQ(UiGraphicBase::GetSharedMesh()->GetVertexCount(), 0);
    }
}

TEST_F(UiGraphicTest, CrossFadesChangeOnlyTheRenderersChannelsTheyAskFor)
{
    GraphicProbe* graphic = Graphic("g", Vector2(10.0f, 10.0f));
    CanvasRenderer* renderer = graphic->GetCanvasRenderer();
    renderer->SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    graphic->CrossFadeAlpha(0.5f, 0.0f, true);
    const Color faded = renderer->GetColor();
    EXPECT_EQ((std::vector<float>{faded.r, faded.g, faded.b, faded.a}), (std::vector<float>{1.0f, 0.5f, 0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(graphic->GetColor().a, 1.0f) << "the element's own colour stays";

    graphic->CrossFadeColor(Color(0.0f, 0.0f, 0.0f, 1.0f), 10.0f, true, true);
    graphic->CrossFadeColor(renderer->GetColor(), 10.0f, true, true);
    const Color held = renderer->GetColor();
    world.AdvanceFrame(1.0);
    world.RunFrameDelayedCalls();
    EXPECT_EQ(renderer->GetColor().r, held.r) << "a fade to the current colour stops the running one";
}

TEST_F(UiGraphicTest, TheRegistryDropsACanvasWithItsLastGraphic)
{
    GraphicProbe* graphic = Graphic("g", Vector2(10.0f, 10.0f));
    Canvas* canvas = graphic->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(CanvasGraphicRegistry::GetGraphicsForCanvas(canvas)->Count(), 1);
    graphic->SetEnabled(false);
    CanvasGraphicRegistry::GraphicSet* after = CanvasGraphicRegistry::GetGraphicsForCanvas(canvas);
    EXPECT_EQ(after->Count(), 0);
    EXPECT_EQ(after, CanvasGraphicRegistry::GetGraphicsForCanvas(nullptr)) << "the shared empty list";
}

TEST_F(UiGraphicTest, FiltersAboveACanvasThatSortsOnItsOwnAreNotAsked)
{
    GameObject* root = Make("root");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<FilterProbe>();
    GameObject* nested = Make("nested", root);
    nested->AddComponent<RectTransform>();
    GameObject* middle = Make("middle", nested);
    middle->AddComponent<RectTransform>();
    middle->AddComponent<FilterProbe>()->answer = true;
    GraphicProbe* graphic = Graphic("g", Vector2(10.0f, 10.0f), middle);

    EXPECT_FALSE(graphic->Raycast(Vector2(0.0f, 0.0f), nullptr));
    EXPECT_EQ(Received(), (Strings{"middle.filter", "root.filter"}));
    Received().clear();
    auto* sorting = nested->AddComponent<Canvas>();
    sorting->SetOverrideSorting(true);
    EXPECT_TRUE(graphic->Raycast(Vector2(0.0f, 0.0f), nullptr));
    EXPECT_EQ(Received(), Strings{"middle.filter"});
    graphic->SetEnabled(false);
    EXPECT_FALSE(graphic->Raycast(Vector2(0.0f, 0.0f), nullptr));
}
} // namespace
} // namespace TessalyEngine::UI::testing
