#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/clipping/RectClipperRegistry.h"
#include "managed/ui/clipping/RectMask2D.h"
#include "managed/ui/tests/GraphicProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
std::vector<float> Floats(Rect r)
{
    return {r.x, r.y, r.width, r.height};
}

std::vector<bool>& CullEvents()
{
    static std::vector<bool> events;
    return events;
}

class UiRectClippingTest : public UiTest
{
protected:
    UiRectClippingTest() { CullEvents().clear(); }

    // A 100 x 100 canvas centred on the origin.
    GameObject* MakeCanvas()
    {
        GameObject* canvas = Make("canvas");
        canvas->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100.0f, 100.0f));
        canvas->AddComponent<Canvas>();
        return canvas;
    }
    // A rectangle of the size whose centre lies at the offset from its parent's centre.
    GameObject* Place(const char* name, GameObject* parent, Vector2 centre, Vector2 size)
    {
        GameObject* object = Make(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return object;
    }
    ClippedProbe* Clipped(const char* name, GameObject* parent, Vector2 centre)
    {
        GameObject* object = Place(name, parent, centre, Vector2(10.0f, 10.0f));
        object->AddComponent<CanvasRenderer>();
        auto* graphic = object->AddComponent<ClippedProbe>();
        graphic->GetCullStateChanged()->AddListener(
            EventAction<bool>::Create([](bool culled) { CullEvents().push_back(culled); }));
        return graphic;
    }
    static void Pass() { Canvas::SendWillRenderCanvases(); }
};

TEST(UiClipRectUtility, IntersectionsOfTouchingAndDisjointRectangles)
{
    struct Case
    {
        Rect a, b;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Floats(ClipRectUtility::IntersectRects(c.a, c.b)), c.expected);
}

TEST_F(UiRectClippingTest, NestedMasksClipToTheirIntersection)
{
    GameObject* canvas = MakeCanvas();
    GameObject* outer = Place("outer", canvas, Vector2(50, 50), Vector2(100, 100));
    outer->AddComponent<RectMask2D>();
    GameObject* inner = Place("inner", outer, Vector2(50, 50), Vector2(100, 100));
    inner->AddComponent<RectMask2D>();
    ClippedProbe* graphic = Clipped("g", inner, Vector2(0, 0));
    Pass();
    EXPECT_TRUE(graphic->clipped);
    EXPECT_EQ(Floats(graphic->clip), (std::vector<float>{50, 50, 50, 50}));
}

TEST_F(UiRectClippingTest, AGraphicMovedOutsideIsCulledAndShownAgainWhenBack)
{
    GameObject* canvas = MakeCanvas();
    GameObject* mask = Place("mask", canvas, Vector2(0, 0), Vector2(100, 100));
    mask->AddComponent<RectMask2D>();
    ClippedProbe* graphic = Clipped("g", mask, Vector2(0, 0));
    Pass();
    EXPECT_TRUE(CullEvents().empty());
    graphic->GetRectTransform()->SetAnchoredPosition(Vector2(300, 0));
    Pass();
    EXPECT_TRUE(graphic->GetCanvasRenderer()->GetCull());
    graphic->GetRectTransform()->SetAnchoredPosition(Vector2(0, 0));
    Pass();
    EXPECT_FALSE(graphic->GetCanvasRenderer()->GetCull());
    EXPECT_EQ(CullEvents(), (std::vector<bool>{true, false}));
}

TEST_F(UiRectClippingTest, AStillGraphicIsCulledWhenTheMaskShrinksAwayFromIt)
{
    GameObject* canvas = MakeCanvas();
    GameObject* mask = Place("mask", canvas, Vector2(0, 0), Vector2(100, 100));
    mask->AddComponent<RectMask2D>();
    ClippedProbe* graphic = Clipped("g", mask, Vector2(40, 40));
    Pass();
    Pass();
    ASSERT_FALSE(graphic->GetCanvasRenderer()->GetCull());
    mask->GetComponent<RectTransform>()->SetSizeDelta(Vector2(20, 20));
    Pass();
    EXPECT_TRUE(graphic->GetCanvasRenderer()->GetCull()) << "the graphic did not move, the mask did";
}

TEST_F(UiRectClippingTest, DisjointMasksAndADisabledMaskTurnClippingOff)
{
    GameObject* canvas = MakeCanvas();
    GameObject* outer = Place("outer", canvas, Vector2(0, 0), Vector2(20, 20));
    outer->AddComponent<RectMask2D>();
    GameObject* inner = Place("inner", outer, Vector2(200, 0), Vector2(20, 20));
    auto* innerMask = inner->AddComponent<RectMask2D>();
    ClippedProbe* graphic = Clipped("g", inner, Vector2(0, 0));
    Pass();
    EXPECT_FALSE(graphic->clipped);
    EXPECT_TRUE(graphic->GetCanvasRenderer()->GetCull()) << "an empty intersection culls";

    innerMask->SetEnabled(false);
    Pass();
    EXPECT_TRUE(graphic->clipped) << "the outer mask takes over";
    EXPECT_EQ(Floats(graphic->clip), (std::vector<float>{-10, -10, 20, 20}));
    outer->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_FALSE(graphic->clipped);
}

TEST_F(UiRectClippingTest, ASecondGraphicGetsTheUnchangedRectangleOnce)
{
    GameObject* canvas = MakeCanvas();
    GameObject* mask = Place("mask", canvas, Vector2(0, 0), Vector2(100, 100));
    mask->AddComponent<RectMask2D>();
    ClippedProbe* first = Clipped("first", mask, Vector2(0, 0));
    Pass();
    const int firstCalls = first->clipCalls;
    ClippedProbe* second = Clipped("second", mask, Vector2(0, 0));
    Pass();
    Pass();
    EXPECT_EQ(second->clipCalls, 1);
    EXPECT_EQ(first->clipCalls, firstCalls + 1);
    EXPECT_TRUE(second->clipped);
}
} // namespace
} // namespace TessalyEngine::UI::testing
