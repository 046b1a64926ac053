#include <gtest/gtest.h>

#include "managed/engine/Canvas.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/raycasters/GraphicRaycaster.h"
#include "managed/ui/tests/GraphicProbes.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
class UiGraphicRaycasterTest : public UiTest
{
protected:
    // An overlay canvas with its raycaster and one graphic of 1000 x 1000 over the origin.
    GraphicRaycaster* CanvasWithGraphic(GraphicProbe*& graphic)
    {
        GameObject* canvas = Make("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* raycaster = canvas->AddComponent<GraphicRaycaster>();
        GameObject* object = Make("g", canvas);
        object->AddComponent<RectTransform>()->SetSizeDelta(Vector2(1000.0f, 1000.0f));
        object->AddComponent<CanvasRenderer>();
        graphic = object->AddComponent<GraphicProbe>();
        return raycaster;
    }
};

TEST_F(UiGraphicRaycasterTest, AnOverlayCanvasSortsByItsOrderAndHasNoEventCamera)
{
    GraphicProbe* graphic = nullptr;
    GraphicRaycaster* raycaster = CanvasWithGraphic(graphic);
    Canvas* canvas = raycaster->GetCanvas();
    ASSERT_EQ(canvas->GetRenderMode(), kRenderModeScreenSpaceOverlay);
    canvas->SetSortingOrder(5);
    EXPECT_EQ(raycaster->GetSortOrderPriority(), 5);
    EXPECT_EQ(raycaster->GetRenderOrderPriority(), canvas->GetRenderOrder());
    EXPECT_EQ(raycaster->GetEventCamera(), nullptr);
    EXPECT_TRUE(raycaster->GetIgnoreReversedGraphics());
    EXPECT_EQ(raycaster->GetBlockingObjects(), BlockingObjects::NoBlocking);
}

TEST_F(UiGraphicRaycasterTest, AGraphicThatNoBatchHasDrawnIsNeverReported)
{
    GraphicProbe* graphic = nullptr;
    GraphicRaycaster* raycaster = CanvasWithGraphic(graphic);
    auto* found = pravix::NewObject<GraphicRaycaster::GraphicList>();
    ASSERT_EQ(graphic->GetDepth(), -1) << "no batch has drawn it";
    GraphicRaycaster::CollectGraphicsUnderPoint(raycaster->GetCanvas(), nullptr, Vector2(0.0f, 0.0f), found);
    EXPECT_EQ(found->Count(), 0);

    auto* record = pravix::NewObject<PointerEventRecord>(nullptr);
    record->SetScreenPosition(Vector2(1.0f, 1.0f));
    auto* results = pravix::NewObject<RaycasterBase::ResultList>();
    raycaster->Raycast(record, results);
    EXPECT_EQ(results->Count(), 0);
}

} // namespace
} // namespace TessalyEngine::UI::testing
