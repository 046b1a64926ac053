#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "managed/engine/Collider.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropContainer.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropItem.h"
#include "managed/game/uitoolkit/dragging/KiteDragAndDropRoot.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
namespace
{
std::vector<float> Xyz(TessalyEngine::Vector3 v)
{
    return {v.x, v.y, v.z};
}

using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

// An item over x 60–90 under a home object, and a bin over x 130–170, both across y 30–70 of the screen.
class DragAndDropTest : public UICameraTest
{
protected:
    DragAndDropTest()
    {
        MakeEventCamera("camera", 0.0f);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        home = Make("home");
        itemObject = MakeButton("item", 60.0f, 90.0f, 30.0f, 70.0f, 0, home);
        item = itemObject->AddComponent<KiteDragAndDropItem>();
        bin = MakeButton("bin", 130.0f, 170.0f, 30.0f, 70.0f);
        container = bin->AddComponent<KiteDragAndDropContainer>();
        container->Start();
    }
    ~DragAndDropTest() override { KiteDragAndDropRoot::dragRoot = nullptr; }

    // Hovers and presses the item at (80, 50) by 1.60 s.
    void Press()
    {
        item->Start();
        MoveMouse(80.0f, 50.0f);
        Frame(1.50);
        Frame(1.52);
        SetLeftButton(true);
        Frame(1.60);
    }
    void MoveTo(float x, float y, double at)
    {
        MoveMouse(x, y);
        Frame(at);
    }
    void Release(double at)
    {
        SetLeftButton(false);
        Frame(at);
    }
    Vector3 Local() { return itemObject->GetTransform()->GetLocalPosition(); }
    bool ColliderOn() { return itemObject->GetComponent<TessalyEngine::Collider>()->GetEnabled(); }

    GameObject* home = nullptr;
    GameObject* itemObject = nullptr;
    KiteDragAndDropItem* item = nullptr;
    GameObject* bin = nullptr;
    KiteDragAndDropContainer* container = nullptr;
};

TEST_F(DragAndDropTest, TheRestrictionDecidesWhichFirstMovesPickTheItemUp)
{
    struct Case
    {
        KiteDragRestriction restriction;
        float dx, dy;
        bool carried;
    };
    for (const Case& c :
         {Case{KiteDragRestriction::Horizontal, 5.0f, 5.0f, true},
          Case{KiteDragRestriction::Vertical, 5.0f, -5.0f, true},
          Case{KiteDragRestriction::Horizontal, 1.0f, 6.0f, false},
          Case{KiteDragRestriction::Vertical, 6.0f, 1.0f, false}, Case{KiteDragRestriction::None, 0.0f, 6.0f, true},
          Case{KiteDragRestriction::PressAndHold, 6.0f, 0.0f, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.restriction));
        item->dragRestriction = c.restriction;
        Press();
        MoveTo(80.0f + c.dx, 50.0f + c.dy, 1.62);
        EXPECT_EQ(item->IsCarried(), c.carried);
        // The same move that started the carry also carries it, by the screen delta.
        EXPECT_FLOAT_EQ(Local().x, c.carried ? -25.0f + c.dx : -25.0f);
        MoveTo(80.0f, 50.0f, 1.64);
        Release(1.66);
        EXPECT_FALSE(item->IsCarried());
        EXPECT_EQ(itemObject->GetTransform()->GetParent(), home->GetTransform());
        itemObject->GetTransform()->SetLocalPosition(Vector3(-25.0f, 0.0f, 0.0f));
        Frame(1.90);
    }
}

TEST_F(DragAndDropTest, UnderAFixedHeightRootTheItemMovesInTheRootsVirtualPixels)
{
    // 200 virtual pixels on the 100-pixel screen: two to each screen pixel.
    SetScreenSize(200, 100);
    auto* root = home->AddComponent<KiteRoot>();
    root->scalingStyle = KiteRoot::kFixedHeight;
    root->manualHeight = 200;
    root->minimumHeight = 100;
    Press();
    MoveTo(85.0f, 50.0f, 1.62);
    ASSERT_TRUE(item->IsCarried());
    EXPECT_FLOAT_EQ(Local().x, -15.0f);
    Release(1.64);
}

TEST_F(DragAndDropTest, AHeldItemIsCarriedOnTheFirstFramePastItsHoldDelayUnlessReleasedFirst)
{
    item->dragRestriction = KiteDragRestriction::PressAndHold;
    item->holdDelay = 0.5f;
    Press();
    MoveTo(90.0f, 50.0f, 1.80);
    EXPECT_FLOAT_EQ(Local().x, -25.0f) << "a drag before the carry moves nothing";
    Frame(2.08);
    item->Update();
    EXPECT_FALSE(item->IsCarried());
    Frame(2.12);
    item->Update();
    EXPECT_TRUE(item->IsCarried());
    MoveTo(95.0f, 46.0f, 2.14);
    EXPECT_EQ(Xyz(Local()), Xyz(Vector3(-20.0f, -4.0f, 0.0f)));
    Release(2.16);

    KiteDragAndDropItem* second = MakeButton("second", 10.0f, 40.0f, 30.0f, 70.0f)->AddComponent<KiteDragAndDropItem>();
    second->dragRestriction = KiteDragRestriction::PressAndHold;
    second->holdDelay = 0.5f;
    MoveTo(20.0f, 50.0f, 2.30);
    SetLeftButton(true);
    Frame(2.40);
    EXPECT_TRUE(second->IsPressed());
    Release(2.60);
    Frame(3.20);
    second->Update();
    EXPECT_FALSE(second->IsCarried());
}

TEST_F(DragAndDropTest, ACopyIsCarriedAndDestroyedOnTheDropWhileTheItemStaysReleased)
{
    item->dragsCopy = true;
    Press();
    Log().clear();
    MoveTo(90.0f, 50.0f, 1.62);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "item OnPress false"), Log().end());
    EXPECT_NE(std::find(Log().begin(), Log().end(), "item OnHover false"), Log().end());
    EXPECT_FALSE(item->IsCarried());
    EXPECT_FALSE(item->IsPressed());
    EXPECT_EQ(Local().x, -25.0f);
    ASSERT_EQ(home->GetTransform()->GetChildCount(), 2);
    Transform* copy = home->GetTransform()->GetChild(1);
    EXPECT_TRUE(copy->GetGameObject()->GetComponent<KiteDragAndDropItem>()->IsCarried());
    EXPECT_FLOAT_EQ(copy->GetLocalPosition().x, -15.0f) << "the copy takes the gesture on";

    MoveTo(150.0f, 50.0f, 1.64);
    Release(1.66);
    EXPECT_FALSE(Object::IsAlive(copy->GetGameObject()) && copy->GetParent() != nullptr);
    EXPECT_EQ(home->GetTransform()->GetChildCount(), 1);
    EXPECT_EQ(bin->GetTransform()->GetChildCount(), 0) << "no container receives a copy";
}

TEST_F(DragAndDropTest, DropsGoToTheContainerAtLocalZeroOrBackHomeKeepingTheWorldPosition)
{
    GameObject* rootObject = Make("drag root");
    rootObject->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    rootObject->AddComponent<KiteDragAndDropRoot>();
    container->dropParent = nullptr;

    Press();
    MoveTo(90.0f, 50.0f, 1.62);
    EXPECT_EQ(itemObject->GetTransform()->GetParent(), rootObject->GetTransform());
    EXPECT_EQ(Local().z, 0.0f);
    EXPECT_FALSE(ColliderOn());
    MoveTo(150.0f, 50.0f, 1.64);
    Release(1.66);
    EXPECT_EQ(itemObject->GetTransform()->GetParent(), bin->GetTransform()) << "the cleared drop parent";
    EXPECT_EQ(Local().z, 0.0f);
    EXPECT_TRUE(ColliderOn());

    // From the bin, dropped on nothing: back to its new home, the world z of the drag root kept.
    itemObject->GetTransform()->SetPosition(Vector3(-20.0f, 0.0f, 0.0f));
    MoveMouse(80.0f, 50.0f);
    Frame(1.80);
    SetLeftButton(true);
    Frame(1.82);
    MoveTo(80.0f, 90.0f, 1.84);
    Release(1.86);
    EXPECT_EQ(itemObject->GetTransform()->GetParent(), bin->GetTransform());
    EXPECT_FLOAT_EQ(itemObject->GetTransform()->GetPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(itemObject->GetTransform()->GetPosition().z, 5.0f);
}

TEST_F(DragAndDropTest, ADisabledCarriedItemDropsOnTheHoveredObjectWithItsColliderBack)
{
    Press();
    MoveTo(90.0f, 50.0f, 1.62);
    MoveTo(150.0f, 50.0f, 1.64);
    ASSERT_TRUE(item->IsCarried());
    // As from a handler of the carrying pointer's events: the bin is under it.
    UICamera::currentTouch = UICamera::GetMousePointer(0);
    ASSERT_EQ(UICamera::GetHoveredObject(), bin);
    item->SetEnabled(false);
    UICamera::currentTouch = nullptr;
    EXPECT_FALSE(item->IsCarried());
    EXPECT_EQ(itemObject->GetTransform()->GetParent(), bin->GetTransform());
    EXPECT_TRUE(ColliderOn());
}

TEST_F(DragAndDropTest, AHomeDestroyedDuringTheCarryLeavesTheItemWhereItIs)
{
    GameObject* rootObject = Make("drag root");
    rootObject->AddComponent<KiteDragAndDropRoot>();
    Press();
    MoveTo(90.0f, 50.0f, 1.62);
    Object::DestroyImmediate(home);
    home = nullptr;
    MoveTo(80.0f, 90.0f, 1.64);
    Release(1.66);
    EXPECT_EQ(itemObject->GetTransform()->GetParent(), rootObject->GetTransform());
    EXPECT_EQ(Xyz(itemObject->GetTransform()->GetPosition()), Xyz(Vector3(-25.0f, 40.0f, 0.0f)));
}
} // namespace
} // namespace Game
