#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/ChoiceMenu.h"
#include "managed/game/battle/PanelSwitchButton.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

// A menu of three items one unit apart down the screen, on a pad of the current device.
class ChoiceMenus : public ::testing::Test
{
protected:
    ChoiceMenus()
    {
        PointerPicker::FocusList = nullptr;
        device = pravix::NewObject<HelmDevice>(pravix::Str("Pad"));
        device->AddControl(ChoiceMenu::kCloseControl, pravix::Str("face"));
        HelmInputManager::SetCurrentDevice(device);
        GameObject* object = pravix::NewObject<GameObject>(pravix::Str("Menu"));
        menu = object->AddComponent<ChoiceMenu>();
        menu->descriptionLabel = pravix::NewObject<GameObject>(pravix::Str("Label"))->AddComponent<UILabel>();
        for (int i = 0; i < 3; i++)
        {
            GameObject* item = pravix::NewObject<GameObject>(pravix::Str("Item"));
            item->AddComponent<KiteButtonColor>();
            // The item's widget on a child: a widget outside a panel moves under a panel of its own.
            GameObject* widget = pravix::NewObject<GameObject>(pravix::Str("Widget"));
            widget->GetTransform()->SetParent(item->GetTransform());
            widget->AddComponent<KiteSprite>();
            menu->items->Add(item->GetTransform());
        }
        world.Step();
        // Placed once the widgets have settled under their panels.
        for (int i = 0; i < 3; i++)
            (*menu->items)[i]->GetTransform()->SetPosition(Vector3(0, -float(i), 0));
    }
    ~ChoiceMenus() override { HelmInputManager::SetCurrentDevice(nullptr); }

    void Stick(float y)
    {
        device->MostRecentStick()->SetY(y);
        world.Step();
    }
    float ItemRed(int32_t item) { return (*menu->items)[item]->GetComponentInChildren<KiteSprite>(true)->GetColor().r; }
    Vector3 Pointer() const { return PointerPicker::MenuSelectionPosition; }

    GameTestWorld world;
    pravix::Ref<HelmDevice> device;
    ChoiceMenu* menu = nullptr;
};

TEST_F(ChoiceMenus, AtStartThePointerSitsOnTheFirstItemWhichIsHighlighted)
{
    EXPECT_EQ(PointerPicker::GetFocus(), menu);
    EXPECT_FALSE(PointerPicker::FocusClaimed);
    EXPECT_TRUE(PointerPicker::MenuSelectionActive);
    EXPECT_EQ(Pointer().x, 0.0f);
    EXPECT_EQ(Pointer().y, 0.0f);
    EXPECT_FLOAT_EQ(ItemRed(0), 0.91f);
    EXPECT_FLOAT_EQ(ItemRed(1), 0.76f);
}

// A push moves the index once until the stick comes back; the index stays in range; after a move the
// pointer is 0.22 right of the item; moves leave the highlight alone.
TEST_F(ChoiceMenus, TheStickMovesOncePerPushWithinTheItems)
{
    Stick(-1.0f);
    Stick(-1.0f);
    EXPECT_EQ(menu->index, 1);
    EXPECT_FLOAT_EQ(Pointer().x, 0.22f);
    EXPECT_FLOAT_EQ(Pointer().y, -1.0f);
    Stick(0.5f);
    Stick(-0.95f);
    Stick(0.0f);
    Stick(-0.95f);
    EXPECT_EQ(menu->index, 2) << "the last item holds";
    for (int i = 0; i < 4; i++)
    {
        Stick(0.0f);
        Stick(0.95f);
    }
    EXPECT_EQ(menu->index, 0);
    EXPECT_FLOAT_EQ(Pointer().x, 0.22f) << "pushing up at the first item still moves the pointer";
    EXPECT_FLOAT_EQ(Pointer().y, 0.0f);
    EXPECT_FLOAT_EQ(ItemRed(0), 0.91f) << "only ShowChoice highlights";
    menu->ShowChoice(1);
    EXPECT_FLOAT_EQ(ItemRed(2), 0.91f);
    EXPECT_FLOAT_EQ(ItemRed(0), 0.76f);
}

TEST_F(ChoiceMenus, TheCloseControlClosesTheMenuWhichLeavesTheFocus)
{
    HelmDeviceControl* close = device->ControlByType(ChoiceMenu::kCloseControl);
    close->FeedState(true, 100, 0);
    close->Commit();
    world.Step();
    EXPECT_FALSE(menu->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
}
// On the title scene the main camera's Arcade filter fades toward 0 by the frame time each frame while the
// menu runs, and is back at 1 when the menu goes.
TEST(ChoiceMenuTitle, OnTheTitleSceneTheMenuFadesTheArcadeFilterOut)
{
    GameTestWorld world;
    world.LoadScene("Title");
    PointerPicker::FocusList = nullptr;
    pravix::Ref<HelmDevice> device = pravix::NewObject<HelmDevice>(pravix::Str("Pad"));
    HelmInputManager::SetCurrentDevice(device);
    GameObject* camera = pravix::NewObject<GameObject>(pravix::Str("Main Camera"));
    camera->AddComponent<TessalyEngine::Camera>();
    camera->SetTag(pravix::Str("MainCamera"));
    TvFilterArcade* arcade = camera->AddComponent<TvFilterArcade>();
    ChoiceMenu* menu = pravix::NewObject<GameObject>(pravix::Str("Menu"))->AddComponent<ChoiceMenu>();
    menu->descriptionLabel = pravix::NewObject<GameObject>(pravix::Str("Label"))->AddComponent<UILabel>();
    GameObject* item = pravix::NewObject<GameObject>(pravix::Str("Item"));
    item->AddComponent<KiteButtonColor>();
    item->AddComponent<KiteSprite>();
    menu->items->Add(item->GetTransform());
    world.Step();
    double expected = arcade->fade;
    for (int frame = 0; frame < 5; frame++)
    {
        world.Step();
        expected -= expected * TessalyEngine::Time::GetDeltaTime();
    }
    EXPECT_LT(arcade->fade, 1.0f);
    EXPECT_NEAR(arcade->fade, expected, 1e-4);
    menu->SetEnabled(false);
    EXPECT_EQ(arcade->fade, 1.0f);
    HelmInputManager::SetCurrentDevice(nullptr);
}
TEST(PanelSwitchButtonTest, ItClosesOrSwapsItselfForTheNextPanel)
{
    GameTestWorld world;
    PanelRegistry* registry = pravix::NewObject<GameObject>(pravix::Str("Registry"))->AddComponent<PanelRegistry>();
    PanelRegistry::instance = registry;
    registry->panels = pravix::NewObject<PanelRegistry::PanelTable>();
    GameObject* next = pravix::NewObject<GameObject>(PanelSwitchButton::NextPanelName());
    next->SetActive(false);
    registry->panels->Add(PanelSwitchButton::NextPanelName(), next);
    PanelSwitchButton* swap = pravix::NewObject<GameObject>(pravix::Str("Swap"))->AddComponent<PanelSwitchButton>();
    PanelSwitchButton* close = pravix::NewObject<GameObject>(pravix::Str("Close"))->AddComponent<PanelSwitchButton>();
    swap->SwitchPanel();
    close->Close();
    EXPECT_TRUE(next->GetActiveSelf());
    EXPECT_FALSE(swap->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(close->GetGameObject()->GetActiveSelf());
    PanelRegistry::instance = nullptr;
}
} // namespace
} // namespace Game
