#include <gtest/gtest.h>

#include <cmath>

#include "managed/engine/SpriteRenderer.h"
#include "managed/ui/raycasters/PhysicsQueryCache.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/system/EventSystem.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
// A camera over a 200 x 100 screen, where screen pixel (x, y) lies over world (x - 100, y - 50), seen
// from z = -10.
class UiPhysicsRaycasterTest : public UiTest
{
protected:
    UiPhysicsRaycasterTest()
    {
        camera = MakeCamera("camera", 0.0f);
        record->SetScreenPosition(Vector2(50.0f, 50.0f));
    }

    // A box under screen pixel (50, 50) whose front face lies the distance from the camera.
    GameObject* BoxAtDistance(const char* name, float distance)
    {
        return MakeBox(name, Vector3(-50.0f, 0.0f, -10.0f + distance + 1.0f), Vector3(1.0f, 1.0f, 1.0f));
    }

    Camera* camera = nullptr;
    pravix::Ref<PointerEventRecord> record = pravix::NewObject<PointerEventRecord>(nullptr);
    pravix::Ref<RaycasterBase::ResultList> results = pravix::NewObject<RaycasterBase::ResultList>();
};

TEST_F(UiPhysicsRaycasterTest, WithoutACameraOfItsOwnTheMainCameraCastsAndHitsComeNearestFirst)
{
    camera->SetTag(pravix::Str("MainCamera"));
    auto* raycaster = MakeWith<PhysicsRaycaster>("raycaster");
    EXPECT_EQ(raycaster->GetEventCamera(), camera);
    GameObject* far = BoxAtDistance("far", 5.0f);
    GameObject* near = BoxAtDistance("near", 2.0f);
    results->Add(RaycastResult());
    raycaster->Raycast(record, results);
    ASSERT_EQ(results->Count(), 3);
    EXPECT_EQ((*results)[1].GetGameObject(), near);
    EXPECT_EQ((*results)[1].index, 1.0f);
    EXPECT_EQ((*results)[2].GetGameObject(), far);
    // Measured along the ray from the near plane.
    EXPECT_NEAR((*results)[2].distance - (*results)[1].distance, 3.0f, 1e-4f);
    EXPECT_EQ((*results)[2].index, 2.0f);
    EXPECT_EQ((*results)[2].module.Get(), raycaster);
}

TEST_F(UiPhysicsRaycasterTest, CollidersOutsideTheEventMaskAreNotHit)
{
    auto* raycaster = camera->GetGameObject()->AddComponent<PhysicsRaycaster>();
    BoxAtDistance("hidden", 2.0f)->SetLayer(4);
    GameObject* seen = BoxAtDistance("seen", 3.0f);
    raycaster->SetEventMask(~(1 << 4));
    raycaster->Raycast(record, results);
    ASSERT_EQ(results->Count(), 1);
    EXPECT_EQ((*results)[0].GetGameObject(), seen);
}

TEST_F(UiPhysicsRaycasterTest, WithoutAnyCameraOrQueryNothingIsHit)
{
    BoxAtDistance("box", 2.0f);
    auto* raycaster = MakeWith<PhysicsRaycaster>("raycaster");
    EXPECT_EQ(raycaster->GetDepth(), 0xFFFFFF);
    EXPECT_EQ(raycaster->GetFinalEventMask(), -1);
    raycaster->Raycast(record, results);
    EXPECT_EQ(results->Count(), 0);

    auto* withCamera = camera->GetGameObject()->AddComponent<PhysicsRaycaster>();
    PhysicsQueryCache& queries = PhysicsQueryCache::GetInstance();
    const PhysicsQueryCache::RaycastAll3D query = queries.m_RaycastAll3D;
    queries.m_RaycastAll3D = nullptr;
    withCamera->Raycast(record, results);
    queries.m_RaycastAll3D = query;
    EXPECT_EQ(results->Count(), 0);
}

TEST_F(UiPhysicsRaycasterTest, TwoDimensionalHitsCarryTheSortingOfTheirSpriteRenderers)
{
    DefineFrontSortingLayer();
    auto* raycaster = camera->GetGameObject()->AddComponent<Physics2DRaycaster>();
    GameObject* plain = MakeCircle("plain", -50.0f, 0.0f, 3.0f);
    GameObject* sprite = MakeCircle("sprite", -50.0f, 0.0f, 3.0f);
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    renderer->SetSortingLayerName(pravix::Str("Front"));
    renderer->SetSortingOrder(3);
    raycaster->Raycast(record, results);
    ASSERT_EQ(results->Count(), 2);
    EXPECT_EQ((*results)[0].GetGameObject(), plain);
    EXPECT_EQ((*results)[0].sortingLayer, 0);
    EXPECT_EQ((*results)[0].sortingOrder, 0);
    EXPECT_EQ((*results)[1].GetGameObject(), sprite);
    EXPECT_EQ((*results)[1].sortingLayer, 7);
    EXPECT_EQ((*results)[1].sortingOrder, 3);
    // The later layer comes first, whatever the sorting orders.
    RaycastResult higherOrder = (*results)[0];
    higherOrder.sortingOrder = 9;
    EXPECT_EQ(EventSystem::CompareRaycastResults((*results)[1], higherOrder), -1);
    EXPECT_EQ((*results)[1].index, 1.0f);
    // From the camera at (0, 0, -10) to the hit at (-50, 0, 0).
    EXPECT_NEAR((*results)[1].distance, std::sqrt(2600.0f), 1e-3f);
}
} // namespace
} // namespace TessalyEngine::UI::testing
