#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/MenuKeyWatcher.h"
#include "managed/game/world/MenuScaleMarker.h"
#include "managed/game/world/PauseMenu.h"
#include "managed/game/world/RecipePanel.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// The fixture's menu prefab has three entries and starts on the middle one.
class PauseMenus : public ::testing::Test
{
protected:
    PauseMenus()
    {
        SceneLoader::targetScene = nullptr;
        LoadEnglishTextTables();
        device = pravix::NewObject<HelmDevice>(Str("Pad"));
        for (int32_t code : {15, 16, 23})
            device->AddControl(code, Str("face"));
        HelmInputManager::SetCurrentDevice(device);
        Enter(nullptr);
    }
    ~PauseMenus() override
    {
        RecipePanel::busy = false;
        TessalyEngine::Time::SetTimeScale(1.0f);
    }

    // The scene, then a main camera with the interface root in it.
    void Enter(const char* scene)
    {
        if (scene != nullptr)
        {
            world.LoadScene(scene);
            world.Step();
        }
        PointerPicker::FocusList = nullptr;
        MakeInterfaceCamera();
    }

    PauseMenu* OpenMenu()
    {
        PauseMenu* menu = PauseMenu::Open();
        world.Step();
        return menu;
    }

    void Press(int32_t code)
    {
        for (bool down : {true, false})
        {
            tick++;
            device->ControlByType(code)->FeedState(down, tick, 0);
            device->ControlByType(code)->Commit();
            world.Step();
        }
    }
    void TapEscape()
    {
        GameTestWorld::HoldKey(27, true);
        world.Step();
        GameTestWorld::HoldKey(27, false);
        world.Step();
    }
    static PopupDialog* FrontDialog() { return pravix::As<PopupDialog>(PointerPicker::GetFocus()); }
    static GameObject* SaveScreen() { return GameObject::Find(Str("Save Screen(Clone)")); }

    GameTestWorld world;
    pravix::Ref<HelmDevice> device;
    uint64_t tick = 0;
};

TEST_F(PauseMenus, AHeldStickMovesTheSelectionOnceAndStopsAtTheEnds)
{
    pravix::Ref<PauseMenu> menu = OpenMenu();
    ASSERT_EQ(1, menu->selectedIndex);
    EXPECT_FLOAT_EQ(0.0f, PointerPicker::MenuSelectionPosition.y);
    HelmStick* stick = device->MostRecentStick();
    stick->SetY(1.0f);
    world.Step(10);
    EXPECT_EQ(0, menu->selectedIndex);
    EXPECT_FLOAT_EQ(10.0f, PointerPicker::MenuSelectionPosition.y);
    stick->SetY(0.95f);
    world.Step(3);
    EXPECT_EQ(0, menu->selectedIndex);
    // Back inside the dead zone, then up again: already the first.
    stick->SetY(0.5f);
    world.Step();
    stick->SetY(1.0f);
    world.Step(2);
    EXPECT_EQ(0, menu->selectedIndex);
    for (int32_t expected : {1, 2, 2})
    {
        stick->SetY(0.0f);
        world.Step();
        stick->SetY(-1.0f);
        world.Step(2);
        EXPECT_EQ(expected, menu->selectedIndex);
    }
    EXPECT_FLOAT_EQ(-10.0f, PointerPicker::MenuSelectionPosition.y);
}

TEST_F(PauseMenus, OpeningAgainClosesAndTheBackButtonCloses)
{
    ASSERT_NE(nullptr, OpenMenu());
    EXPECT_EQ(nullptr, PauseMenu::Open());
    world.Step();
    EXPECT_FALSE(Object::IsAlive(PauseMenu::instance));
    EXPECT_EQ(nullptr, PointerPicker::GetFocus());

    pravix::Ref<PauseMenu> menu = OpenMenu();
    Press(16);
    EXPECT_FALSE(Object::IsAlive(menu));
}

TEST_F(PauseMenus, WithAScaleMarkerTimeStandsStillAndTheMenuShrinksUntilItCloses)
{
    GameObject* hud = pravix::NewObject<GameObject>(Str("Hud"));
    GameObject* inner = pravix::NewObject<GameObject>(Str("Inner"));
    inner->GetTransform()->SetParent(hud->GetTransform());
    pravix::NewObject<GameObject>(Str("Marker"))->AddComponent<MenuScaleMarker>()->objectReference = inner;
    pravix::Ref<PauseMenu> menu = OpenMenu();
    EXPECT_EQ(0.0f, TessalyEngine::Time::GetTimeScale());
    EXPECT_FLOAT_EQ(0.75f, menu->GetTransform()->GetLocalScale().x);
    EXPECT_FALSE(hud->GetActiveSelf());
    menu->Close();
    world.Step();
    EXPECT_EQ(1.0f, TessalyEngine::Time::GetTimeScale());
    EXPECT_TRUE(hud->GetActiveSelf());
}

TEST_F(PauseMenus, UnsavedChangesInAMenuSceneAskToSaveBeforeTheTitle)
{
    GameDataStore::Instance()->SetInt(Str("touched"), 1);
    pravix::Ref<PauseMenu> menu = OpenMenu();
    menu->ConfirmToTitle();
    world.Step();
    ASSERT_NE(nullptr, FrontDialog());
    EXPECT_EQ("Save first?", Utf8(FrontDialog()->textLabel->GetText()));
    EXPECT_EQ("Cancel", Utf8((*FrontDialog()->optionLabels)[2]->GetText()));
    FrontDialog()->Choose(2);
    world.Step();
    EXPECT_EQ(nullptr, SceneLoader::targetScene.Get());
    EXPECT_EQ(nullptr, SaveScreen());

    menu->ConfirmToTitle();
    world.Step();
    FrontDialog()->Choose(0);
    world.Step(3);
    GameObject* save = SaveScreen();
    ASSERT_NE(nullptr, save);
    EXPECT_EQ(nullptr, SceneLoader::targetScene.Get());
    Object::Destroy(save);
    world.Step(2);
    EXPECT_EQ("Title", Utf8(SceneLoader::targetScene));
}

TEST_F(PauseMenus, LeavingAMenuSceneOnlyOpensTheSaveScreen)
{
    pravix::Ref<PauseMenu> menu = OpenMenu();
    menu->Leave();
    world.Step();
    EXPECT_EQ(nullptr, FrontDialog());
    GameObject* save = SaveScreen();
    ASSERT_NE(nullptr, save);
    Object::Destroy(save);
    world.Step(3);
    EXPECT_EQ(nullptr, SceneLoader::targetScene.Get());
    EXPECT_TRUE(Object::IsAlive(menu));
}

TEST_F(PauseMenus, LeavingABattleAsksFirstAndReturnsToTheHubWithTheStageNamesOfItsStart)
{
    Enter("Battle");
    StageProgress::SetName(pravix::Str("Before"), StageProgress::GetCurrentIndex());
    StageProgress::SetName(pravix::Str("Next"), StageProgress::GetCurrentIndex() + 1);
    GameStateHub::StoreStageNames();
    StageProgress::SetName(pravix::Str("Renamed in battle"), StageProgress::GetCurrentIndex());
    StageProgress::SetName(pravix::Str("Also renamed"), StageProgress::GetCurrentIndex() + 1);
    pravix::Ref<PauseMenu> menu = OpenMenu();
    EXPECT_TRUE(menu->inBattleScene);
    EXPECT_EQ("First battle", Utf8(menu->captionLabel->GetText()));
    menu->Leave();
    world.Step();
    ASSERT_NE(nullptr, FrontDialog());
    FrontDialog()->Choose(0);
    EXPECT_EQ("Menu", Utf8(SceneLoader::targetScene));
    EXPECT_EQ("Before", Utf8(StageProgress::GetCurrentName()));
    EXPECT_EQ("Next", Utf8(StageProgress::GetName(StageProgress::GetCurrentIndex() + 1)));
}

TEST(KeptStageNamesTest, NamesNeverStoredAreLeftAsTheyAre)
{
    GameTestWorld world;
    StageProgress::SetName(pravix::Str("Own"), StageProgress::GetCurrentIndex());
    GameStateHub::RestoreStageNames();
    EXPECT_EQ("Own", StageProgress::GetCurrentName()->ToUTF8());
}

TEST_F(PauseMenus, TheBackKeyClosesInBattleAndShowsTheHubsMainPanel)
{
    Enter("Battle");
    pravix::NewObject<GameObject>(Str("Watcher"))->AddComponent<MenuKeyWatcher>();
    world.Step();
    TapEscape();
    ASSERT_TRUE(Object::IsAlive(PauseMenu::instance));
    TapEscape();
    EXPECT_FALSE(Object::IsAlive(PauseMenu::instance));

    // Nothing opens while a crafting run is busy.
    RecipePanel::busy = true;
    TapEscape();
    EXPECT_FALSE(Object::IsAlive(PauseMenu::instance));
    RecipePanel::busy = false;

    Enter("Menu");
    pravix::NewObject<GameObject>(Str("Watcher"))->AddComponent<MenuKeyWatcher>();
    PanelRegistry* registry = pravix::NewObject<GameObject>(Str("Registry"))->AddComponent<PanelRegistry>();
    GameObject* main = pravix::NewObject<GameObject>(MenuKeyWatcher::MainPanel());
    main->SetActive(false);
    registry->panels->Add(MenuKeyWatcher::MainPanel(), main);
    world.Step();
    TapEscape();
    EXPECT_TRUE(main->GetActiveSelf());
    EXPECT_FALSE(Object::IsAlive(PauseMenu::instance));
    TapEscape();
    EXPECT_TRUE(Object::IsAlive(PauseMenu::instance));
}
} // namespace
} // namespace Game
