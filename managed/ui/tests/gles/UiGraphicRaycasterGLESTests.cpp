#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managed/engine/Collider2D.h"
#include "managed/engine/Quaternion.h"
#include "managed/ui/graphics/Image.h"
#include "managed/ui/raycasters/GraphicRaycaster.h"
#include "managed/ui/raycasters/PhysicsQueryCache.h"
#include "managed/ui/tests/gles/UiCanvasDrawFixture.h"

namespace TessalyEngine::UI::testing
{
namespace
{
pravix::Ref<Collider2D> s_Blocker;

// The graphic raycaster over images the canvases have batched, so that each drawn one has its depth.
class UiGraphicRaycasterGLES : public UiCanvasDrawGLES
{
protected:
    ~UiGraphicRaycasterGLES() override { s_Blocker = nullptr; }

    static void Batch()
    {
        Canvas::SendWillRenderCanvases();
        ::UI::GetCanvasManager()->UpdateCanvases();
    }
    static std::vector<RaycastResult> Cast(GraphicRaycaster* raycaster, float x, float y)
    {
        auto* record = pravix::NewObject<PointerEventRecord>(nullptr);
        record->SetScreenPosition(Vector2(x, y));
        auto* results = pravix::NewObject<RaycasterBase::ResultList>();
        raycaster->Raycast(record, results);
        std::vector<RaycastResult> found;
        for (int32_t i = 0; i < results->Count(); i++)
            found.push_back((*results)[i]);
        return found;
    }
    static std::vector<std::string> NamesOf(const std::vector<RaycastResult>& results)
    {
        std::vector<std::string> names;
        for (const RaycastResult& result : results)
            names.push_back(result.GetGameObject()->GetName()->ToUTF8());
        return names;
    }
};

// On the overlay canvas (sorting order 4), eight drawn images take depths 0 to 7; those at 3 and 7 lie
// under the pointer with one that takes no raycasts and one that is culled.
TEST_F(UiGraphicRaycasterGLES, OverlayHitsComeHighestDepthFirstAtDistanceZero)
{
    m_Canvas->GetComponent<Canvas>()->SetSortingOrder(4);
    auto* raycaster = m_Canvas->AddComponent<GraphicRaycaster>();
    Image* images[8] = {};
    for (int i = 0; i < 8; i++)
        images[i] = i == 3 || i == 7 ? Place<Image>(30.0f, 50.0f, 20.0f, 20.0f)
                                     : Place<Image>(static_cast<float>(i) * 8.0f, 0.0f, 4.0f, 4.0f);
    Place<Image>(30.0f, 50.0f, 20.0f, 20.0f)->SetAcceptsRaycasts(false);
    Image* culled = Place<Image>(30.0f, 50.0f, 20.0f, 20.0f);
    culled->GetCanvasRenderer()->SetCull(true);
    Batch();
    ASSERT_EQ(images[3]->GetDepth(), 3);
    ASSERT_EQ(images[7]->GetDepth(), 7);
    ASSERT_EQ(culled->GetDepth(), -1);

    const std::vector<RaycastResult> results = Cast(raycaster, 40.0f, 60.0f);
    ASSERT_EQ(results.size(), 2u);
    Image* expected[2] = {images[7], images[3]};
    for (size_t i = 0; i < 2; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].GetGameObject(), expected[i]->GetGameObject());
        EXPECT_EQ(results[i].index, static_cast<float>(i));
        EXPECT_EQ(results[i].depth, expected[i]->GetDepth());
        EXPECT_EQ(results[i].distance, 0.0f);
        EXPECT_EQ(results[i].sortingOrder, 4);
        EXPECT_EQ(results[i].screenPosition.x, 40.0f);
        EXPECT_EQ(results[i].screenPosition.y, 60.0f);
    }
}

// One image centred under the pointer: turned away it is skipped only while reversed graphics are
// ignored, and a canvas on display 1, which no pointer here reaches, reports nothing.
TEST_F(UiGraphicRaycasterGLES, TurnedAwayGraphicsAndOtherDisplaysAreLeftOut)
{
    struct Case
    {
        const char* what;
        bool turned, skipTurned;
        int32_t display;
        size_t hits;
    };
    const Case cases[] = {{"facing the screen", false, true, 0, 1},
                          {"turned away, skipped", true, true, 0, 0},
                          {"turned away, kept", true, false, 0, 1},
                          {"on display 1", false, true, 1, 0}};
    auto* raycaster = m_Canvas->AddComponent<GraphicRaycaster>();
    Image* image = Place<Image>(40.0f, 60.0f, 20.0f, 20.0f);
    image->GetRectTransform()->SetPivot(Vector2(0.5f, 0.5f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        image->GetTransform()->SetLocalRotation(Quaternion::FromEuler(0.0f, c.turned ? 180.0f : 0.0f, 0.0f));
        raycaster->SetIgnoreReversedGraphics(c.skipTurned);
        SetTargetDisplay(raycaster->GetCanvas(), c.display);
        Batch();
        ASSERT_NE(image->GetDepth(), -1);
        EXPECT_EQ(Cast(raycaster, 40.0f, 60.0f).size(), c.hits);
    }
}

// A world canvas seen by the orthographic camera at z = -10 (screen pixel (100, 50) over the origin), with
// images at z = 0, 400 and 600. The 3D query reports a hit 5 away and the 2D one a hit halfway along the
// camera's clip range (about 500): the 2D hit replaces even the nearer 3D one.
TEST_F(UiGraphicRaycasterGLES, BlockingHitsStopTheRaycastAtTheirDistance)
{
    Camera* camera = MakeCamera("camera", 0.0f);
    GameObject* object = Make("world canvas");
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    SetRenderMode(canvas, kRenderModeWorldSpace);
    SetWorldCamera(canvas, camera);
    auto* raycaster = object->AddComponent<GraphicRaycaster>();
    for (const auto& [name, z] : {std::pair{"near", 0.0f}, std::pair{"middle", 400.0f}, std::pair{"far", 600.0f}})
    {
        Image* image = Place<Image>(-10.0f, -10.0f, 20.0f, 20.0f, object);
        image->GetGameObject()->SetName(pravix::Str(name));
        const Vector3 at = image->GetTransform()->GetLocalPosition();
        image->GetTransform()->SetLocalPosition(Vector3(at.x, at.y, z));
    }
    Batch();
    s_Blocker = MakeCircle("blocker", 0.0f, 0.0f, 1.0f)->GetComponent<Collider2D>();
    PhysicsQueryCache& physics = PhysicsQueryCache::GetInstance();
    const PhysicsQueryCache saved = physics;
    physics.m_Raycast3D = [](Ray, RaycastHit& hit, float, int32_t)
    {
        hit.distance = 5.0f;
        return true;
    };
    physics.m_Raycast2D = [](Vector2, Vector2, float, int32_t)
    {
        RaycastHit2D hit{};
        hit.fraction = 0.5f;
        hit.m_Collider = s_Blocker;
        return hit;
    };
    struct Case
    {
        BlockingObjects kinds;
        std::vector<std::string> hits;
    };
    const Case cases[] = {{BlockingObjects::NoBlocking, {"far", "middle", "near"}},
                          {BlockingObjects::Blocking3D, {}},
                          {BlockingObjects::Blocking2D, {"middle", "near"}},
                          {BlockingObjects::BlockingAll, {"middle", "near"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kinds));
        raycaster->SetBlockingObjects(c.kinds);
        EXPECT_EQ(NamesOf(Cast(raycaster, 100.0f, 50.0f)), c.hits);
    }
    physics = saved;
}
} // namespace
} // namespace TessalyEngine::UI::testing
