#include <gtest/gtest.h>

#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/events/PointerEventRecord.h"
#include "managed/ui/raycasters/PhysicsRaycaster.h"
#include "managed/ui/tests/UiTestWorld.h"

namespace TessalyEngine::UI::testing
{
namespace
{
using UiEventRecordTest = UiTest;

TEST_F(UiEventRecordTest, ANewPointerRecordStandsForTheLeftButtonWithNothingTargeted)
{
    auto* record = pravix::NewObject<PointerEventRecord>(nullptr);
    EXPECT_EQ(record->GetPointerId(), -1);
    EXPECT_EQ(record->GetButton(), PointerButton::Left);
    EXPECT_TRUE(record->GetUseDragThreshold());
    EXPECT_EQ(record->GetHoverTarget(), nullptr);
    EXPECT_EQ(record->GetPressTarget(), nullptr);
    EXPECT_EQ(record->GetDragTarget(), nullptr);
    ASSERT_NE(record->GetHovered(), nullptr);
    EXPECT_EQ(record->GetHovered()->Count(), 0);
    EXPECT_FALSE(record->IsMoving());
    record->SetMoveDelta(Vector2(0.0f, 1e-20f));
    EXPECT_TRUE(record->IsMoving());
}

TEST_F(UiEventRecordTest, PressTargetsMoveToTheLastPressTargetOnlyWhenTheyChange)
{
    auto* record = pravix::NewObject<PointerEventRecord>(nullptr);
    GameObject* button = Make("button");
    record->SetPressTarget(button);
    record->SetPressTarget(button);
    EXPECT_EQ(record->GetLastPressTarget(), nullptr);
    record->SetPressTarget(nullptr);
    EXPECT_EQ(record->GetPressTarget(), nullptr);
    EXPECT_EQ(record->GetLastPressTarget(), button);
}

TEST_F(UiEventRecordTest, DestroyedObjectsInvalidateResultsAndBehavioursKnowTheyAreGone)
{
    GameObject* camera = Make("raycaster");
    auto* raycaster = camera->AddComponent<PhysicsRaycaster>();
    GameObject* hit = Make("hit");
    RaycastResult result;
    result.module = raycaster;
    result.m_GameObject = hit;
    EXPECT_TRUE(result.IsValid());
    EXPECT_NE(result.ToString()->ToUTF8(), "");

    Object::DestroyImmediate(hit);
    EXPECT_FALSE(result.IsValid());
    EXPECT_EQ(result.ToString()->ToUTF8(), "");

    pravix::Ref<UiBehaviourBase> held = raycaster;
    EXPECT_FALSE(held->IsDestroyed());
    Object::DestroyImmediate(camera);
    EXPECT_TRUE(held->IsDestroyed());
}
} // namespace
} // namespace TessalyEngine::UI::testing
