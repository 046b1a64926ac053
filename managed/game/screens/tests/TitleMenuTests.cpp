#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Application.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/PlayerNameEntryScreen.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmManager.h"
#include "managed/game/screens/EmblemDecoration.h"
#include "managed/game/screens/TitleMenu.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/ScreenFlow.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// A pad with the first stick's vertical axis and the buttons the save-file screen reads, held by the test.
class MenuPad : public HelmDevice
{
    PRAVIX_OBJECT(MenuPad, HelmDevice)
public:
    MenuPad() : HelmDevice(pravix::Str("Menu Pad"))
    {
        for (int32_t code : {1, 2, 15, 16, 17, 21, 22})
            AddControl(code, HelmControlTypeName(code));
    }
    void Update(uint64_t tick, float) override
    {
        FeedValue(1, stickY > 0 ? stickY : 0.0f, tick);
        FeedValue(2, stickY < 0 ? -stickY : 0.0f, tick);
        for (int32_t code : {15, 16, 17, 21, 22})
            FeedValue(code, held[code] ? 1.0f : 0.0f, tick);
    }
    float stickY = 0;
    bool held[kHelmControlTypeCount] = {};
};
} // namespace Game

GAME_CLASS(MenuPad, Game::HelmDevice) {}

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class TitleMenuTest : public ::testing::Test
{
protected:
    TitleMenuTest()
    {
        PointerPicker::FocusList = nullptr;
        GameObject* eye = New("Eye");
        eye->SetTag(Str("MainCamera"));
        eye->AddComponent<TessalyEngine::Camera>();
        New(PopupDialog::InterfaceRootPath()->ToUTF8().c_str(), eye);
        New("Input")->AddComponent<HelmManager>();
        pad = pravix::NewObject<MenuPad>();
        HelmInputManager::AttachDevice(pad);
        HelmInputManager::SetCurrentDevice(pad);
    }
    ~TitleMenuTest() override
    {
        SceneLoader::targetScene = nullptr;
        SceneLoader::pendingEntry = nullptr;
        HelmInputManager::DetachDevice(pad);
        PointerPicker::FocusList = nullptr;
    }

    // A save file of its own written by the store, with the player's name and minutes played.
    std::string WriteSave(const char* name, int32_t minutes)
    {
        GameDataStore* store = GameDataStore::Instance();
        store->NewGame();
        PlayerProfile::SetOwnName(Str(name));
        store->SetInt(GameDataStore::PlayTimeKey(), minutes);
        store->SetString(GameDataStore::ClockStartKey(), pravix::DateTime::Now().ToString(GameDataStore::DateFormat()));
        EXPECT_TRUE(store->Save(false));
        const std::string path = store->currentPath->ToUTF8();
        names[path] = name;
        return path;
    }
    // The name of the save file at that place of the store's list.
    std::string NameAt(int32_t index) { return names[(*GameDataStore::Instance()->saveFiles)[index]->ToUTF8()]; }

    // The title scene's menu as the scene builds it, woken and started.
    void BuildMenu(int32_t saveButtonCount = 3)
    {
        GameObject* holder = New("Title");
        holder->SetActive(false);
        menu = holder->AddComponent<TitleMenu>();
        menu->mainPanel = New("Main", holder);
        menu->continueButton = New("Continue", menu->mainPanel);
        menu->mainButtons = pravix::New<TitleMenu::ComponentList>();
        menu->mainButtons->Add(menu->continueButton->GetTransform());
        for (const char* name : {"New Game", "Options", "Quit"})
            menu->mainButtons->Add(New(name, menu->mainPanel)->GetTransform());
        menu->quitButton = (*menu->mainButtons)[3]->GetGameObject();
        menu->emblem = New("Emblem", holder);
        menu->emblem->AddComponent<EmblemDecoration>()->decoration = New("Decoration", menu->emblem);
        menu->spinnerA = New("Spinner A", holder);
        menu->spinnerB = New("Spinner B", holder);
        menu->newGamePanel = New("New Game Panel", holder);
        menu->newGamePanel->SetActive(false);
        menu->panelA = New("Panel A", holder);
        menu->panelB = New("Panel B", holder);
        menu->panelB->SetActive(false);
        menu->versionLabel = New("Version", holder)->AddComponent<UILabel>();
        menu->savePanel = New("Saves", holder);
        menu->saveButtons = pravix::New<pravix::List<pravix::Ref<PickTarget>>>();
        for (int32_t i = 0; i < saveButtonCount; i++)
        {
            GameObject* button = New("Save Button", menu->savePanel);
            button->AddComponent<KiteSprite>();
            button->AddComponent<KiteSpriteAnimation>()->SetEnabled(false);
            button->AddComponent<TessalyEngine::BoxCollider>();
            menu->saveButtons->Add(button->AddComponent<PickTarget>());
        }
        menu->saveNameLabel = New("Save Name", menu->savePanel)->AddComponent<UILabel>();
        menu->saveDateLabel = New("Save Date", menu->savePanel)->AddComponent<UILabel>();
        menu->saveProgressLabel = New("Save Progress", menu->savePanel)->AddComponent<UILabel>();
        menu->playTimeLabel = New("Play Time", menu->savePanel)->AddComponent<UILabel>();
        menu->saveModeLabel = New("Save Mode", menu->savePanel)->AddComponent<UILabel>();
        menu->frontRowViews = pravix::New<TitleMenu::ViewList>();
        menu->backRowViews = pravix::New<TitleMenu::ViewList>();
        // The fixture's members have no trait prefab, so the rows draw in their views' default atlas; the back
        // row's idle plays as the members' resting idle.
        auto* atlas = New("Rows Atlas")->AddComponent<KiteAtlas>();
        for (pravix::String* animation : {TitleMenuText::FrontRowAnimation(), SpriteView::RestingIdleName()})
            for (const char* frame : {"_00", "_01"})
            {
                auto* data = pravix::NewObject<KiteSpriteData>();
                data->name = pravix::String::Concat(animation, Str(frame));
                atlas->spriteList->Add(data);
            }
        for (int32_t k = 0; k < 5; k++)
        {
            for (TitleMenu::ViewList* row : {menu->frontRowViews.Get(), menu->backRowViews.Get()})
            {
                SpriteView* view = New(row == menu->frontRowViews.Get() ? "Front" : "Back", menu->savePanel)
                                       ->AddComponent<SpriteView>();
                view->defaultAtlas = atlas;
                row->Add(view);
            }
        }
        menu->pageArrows = pravix::Array<pravix::Ref<GameObject>>::New(2);
        menu->pageArrows->Data()[0] = New("Previous", menu->savePanel);
        menu->pageArrows->Data()[1] = New("Next", menu->savePanel);
        holder->SetActive(true);
        world.Step(2);
    }

    void Stick(float y)
    {
        pad->stickY = y;
        world.Step(2);
    }
    void TapKey(int32_t key)
    {
        GameTestWorld::HoldKey(key, true);
        world.Step();
        GameTestWorld::HoldKey(key, false);
        world.Step();
    }
    void PressButton(int32_t code)
    {
        pad->held[code] = true;
        world.Step(2);
        pad->held[code] = false;
        world.Step(2);
    }
    static std::string Target()
    {
        return SceneLoader::targetScene.Get() != nullptr ? SceneLoader::targetScene->ToUTF8() : "";
    }
    static std::string Pending()
    {
        return SceneLoader::pendingEntry.Get() != nullptr
                   ? SceneLoader::pendingEntry->GetGameObject()->GetName()->ToUTF8()
                   : "";
    }
    // The new-game panel opened, a mode chosen and the game confirmed.
    void StartNewGame(int32_t mode)
    {
        SceneLoader::targetScene = nullptr;
        SceneLoader::pendingEntry = nullptr;
        ContentDatabase::CompletedEntries()->Clear();
        menu->OpenNewGamePanel();
        menu->ChooseMode(mode);
        menu->ConfirmNewGame();
    }
    static int32_t Dialogs()
    {
        int32_t count = 0;
        for (const pravix::Ref<PopupDialog>& dialog : *TessalyEngine::Object::FindAllOfType<PopupDialog>())
            count += TessalyEngine::Object::IsAlive(dialog.Get()) ? 1 : 0;
        return count;
    }
    bool Marked(int32_t index)
    {
        return !(*menu->saveButtons)[index]->GetComponent<TessalyEngine::BoxCollider>()->GetEnabled();
    }

    GameTestWorld world;
    pravix::Ref<MenuPad> pad;
    pravix::Ref<TitleMenu> menu;
    std::map<std::string, std::string> names;
};

TEST_F(TitleMenuTest, WithoutSaveFilesTheSelectionSkipsTheHiddenContinueButton)
{
    BuildMenu();
    EXPECT_FALSE(menu->continueButton->GetActiveSelf());
    EXPECT_EQ(menu->selectedButton, 1);
    EXPECT_TRUE(TessalyEngine::Object::AreSame(PointerPicker::GetFocus(), menu));
    Stick(1.0f);
    EXPECT_EQ(menu->selectedButton, 3) << "up from the first shown button wraps to the last";
    Stick(0.0f);
    Stick(-1.0f);
    EXPECT_EQ(menu->selectedButton, 3) << "down from the last stays";
    Stick(0.0f);
    Stick(1.0f);
    EXPECT_EQ(menu->selectedButton, 2);
}

TEST_F(TitleMenuTest, AHeldStickMovesOnceAndUpFromTheContinueButtonStays)
{
    WriteSave("Ada", 0);
    BuildMenu();
    EXPECT_TRUE(menu->continueButton->GetActiveSelf());
    EXPECT_EQ(menu->selectedButton, 0);
    Stick(1.0f);
    EXPECT_EQ(menu->selectedButton, 0);
    Stick(0.0f);
    pad->stickY = -0.95f;
    world.Step(20);
    EXPECT_EQ(menu->selectedButton, 1) << "a held stick moves once";
    Stick(0.5f);
    Stick(-0.95f);
    EXPECT_EQ(menu->selectedButton, 2) << "back at rest, the stick moves again";
}

TEST_F(TitleMenuTest, TheBackKeyAsksOnceAndClosesTheNewGamePanel)
{
    BuildMenu();
    TapKey(27);
    EXPECT_EQ(Dialogs(), 1);
    // The dialog answers the same release itself, but it still counts as open in that frame.
    GameTestWorld::HoldKey(27, true);
    world.Step();
    GameTestWorld::HoldKey(27, false);
    for (int32_t frame = 0; frame < 3; frame++)
    {
        world.Step();
        EXPECT_LE(Dialogs(), 1) << "an open dialog is not asked for again";
    }

    for (const pravix::Ref<PopupDialog>& dialog : *TessalyEngine::Object::FindAllOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
    menu->OpenNewGamePanel();
    TapKey(27);
    EXPECT_FALSE(menu->newGamePanel->GetActiveSelf());
    EXPECT_EQ(Dialogs(), 1) << "the focused menu asks to quit with the same release";
}

TEST_F(TitleMenuTest, ShortcutsOpenTheNewGamePanelAtAStartOnlyWithTheirModifier)
{
    BuildMenu();
    GameDataStore* store = GameDataStore::Instance();
    store->newGameStartName = Str("unchanged");
    TapKey(50);
    EXPECT_FALSE(menu->newGamePanel->GetActiveSelf());
    GameTestWorld::HoldKey(307, true);
    world.Step();
    TapKey(55);
    GameTestWorld::HoldKey(307, false);
    world.Step();
    EXPECT_TRUE(menu->newGamePanel->GetActiveSelf());
    EXPECT_EQ(store->newGameStartIndex, 4);
    EXPECT_EQ(store->newGameStartName->ToUTF8(), TitleMenuText::RouteName3()->ToUTF8());
}

TEST_F(TitleMenuTest, OnAPhoneTheQuitButtonGoesInTheFirstFrameAndTheSpinnersKeepTurning)
{
    ASSERT_TRUE(TessalyEngine::Application::GetIsMobilePlatform()) << "the headless player is a phone";
    BuildMenu();
    EXPECT_FALSE(menu->quitButton->GetActiveSelf());
    world.Step(GameTestWorld::kFramesPerSecond * 120);
    for (GameObject* spinner : {menu->spinnerA.Get(), menu->spinnerB.Get()})
    {
        const float before = spinner->GetTransform()->GetEulerAngles().z;
        world.Step(5);
        EXPECT_NE(spinner->GetTransform()->GetEulerAngles().z, before) << spinner->GetName()->ToUTF8();
    }
}

TEST_F(TitleMenuTest, OneSaveFileHidesThePageArrowsAndPagingStaysOnIt)
{
    WriteSave("Ada", 0);
    BuildMenu();
    menu->OpenSaveScreen();
    world.Step();
    EXPECT_FALSE((*menu->pageArrows)[0]->GetActiveSelf());
    EXPECT_EQ(Text(menu->saveNameLabel), "Ada");
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE((*menu->saveButtons)[1]->GetGameObject()->GetActiveSelf()) << "a button per file only";
    for (int32_t step : {1, -1})
    {
        menu->StepSaveFile(step);
        EXPECT_EQ(menu->selectedSave, 0);
        EXPECT_TRUE(Marked(0));
    }
}

TEST_F(TitleMenuTest, PagingCyclesThroughThreeFiles)
{
    for (const char* name : {"Ada", "Bo", "Cy"})
        WriteSave(name, 0);
    BuildMenu();
    menu->OpenSaveScreen();
    world.Step();
    EXPECT_TRUE((*menu->pageArrows)[1]->GetActiveSelf());
    menu->SelectSaveFile(2.0f);
    EXPECT_EQ(Text(menu->saveNameLabel), NameAt(2));
    EXPECT_TRUE(Marked(2));
    PressButton(22);
    EXPECT_EQ(menu->selectedSave, 0);
    EXPECT_EQ(Text(menu->saveNameLabel), NameAt(0));
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(2));
    PressButton(21);
    EXPECT_EQ(menu->selectedSave, 2);
}

TEST_F(TitleMenuTest, DeletingTheOnlyFileReturnsToTheMainScreenWithoutContinue)
{
    WriteSave("Ada", 0);
    BuildMenu();
    menu->OpenSaveScreen();
    for (int32_t answer : {1, 2})
    {
        menu->OnDeleteAnswered(answer);
        EXPECT_EQ(GameDataStore::Instance()->saveFiles->Count(), 1) << answer;
        EXPECT_FALSE(menu->mainPanel->GetActiveSelf()) << answer;
    }
    menu->OnDeleteAnswered(0);
    EXPECT_TRUE(menu->mainPanel->GetActiveSelf());
    EXPECT_FALSE(menu->continueButton->GetActiveSelf());
    EXPECT_FALSE(menu->savePanel->GetActiveSelf());
    EXPECT_EQ(menu->selectedButton, 1);
}

TEST_F(TitleMenuTest, DeletingTheMiddleOfThreeFilesShowsTheFirst)
{
    for (const char* name : {"Ada", "Bo", "Cy"})
        WriteSave(name, 0);
    BuildMenu();
    menu->OpenSaveScreen();
    menu->SelectSaveFile(1.0f);
    const std::string deleted = NameAt(1);
    const std::string first = NameAt(0);
    menu->OnDeleteAnswered(0);
    EXPECT_EQ(GameDataStore::Instance()->saveFiles->Count(), 2);
    EXPECT_EQ(menu->selectedSave, 0);
    EXPECT_EQ(Text(menu->saveNameLabel), first);
    EXPECT_NE(first, deleted);
    EXPECT_FALSE((*menu->saveButtons)[2]->GetGameObject()->GetActiveSelf());
}

TEST_F(TitleMenuTest, PlayTimeReadsAsUnderAnHourOneHourOrWholeHours)
{
    // The menu text table is not in this bundle, so every localised text is empty and what is left shows
    // which form was chosen: nothing, the one-hour prefix, or the hours and the separator.
    const std::string caption = TitleMenuText::LabelSeparator()->ToUTF8();
    const std::map<int32_t, std::string> expected = {
        {59, caption},
        {119, caption + TitleMenuText::OneHourPrefix()->ToUTF8()},
        {150, caption + "2" + GameText::ValueSeparator()->ToUTF8()},
    };
    for (const auto& [minutes, text] : expected)
        WriteSave(std::to_string(minutes).c_str(), minutes);
    BuildMenu();
    menu->OpenSaveScreen();
    for (int32_t i = 0; i < 3; i++)
    {
        menu->SelectSaveFile(static_cast<float>(i));
        const int32_t minutes = std::stoi(NameAt(i));
        EXPECT_EQ(Text(menu->playTimeLabel), expected.at(minutes)) << minutes;
    }
}

TEST_F(TitleMenuTest, AnUnreadableFileKeepsTheTextsAndMarksNoButton)
{
    for (const char* name : {"Ada", "Bo"})
        WriteSave(name, 0);
    BuildMenu();
    menu->OpenSaveScreen();
    menu->SelectSaveFile(0.0f);
    const std::string shown = Text(menu->saveNameLabel);
    const std::string damaged = (*GameDataStore::Instance()->saveFiles)[1]->ToUTF8();
    std::ofstream(damaged, std::ios::trunc) << "not a save file";
    ExpectLoggedLine("GameDataStore: could not load the save file " + damaged + ": it has no save marker");
    EXPECT_FALSE(menu->ShowSaveFile(1.0f));
    EXPECT_EQ(Text(menu->saveNameLabel), shown);
    EXPECT_FALSE(Marked(0)) << "the file shown before is unmarked";
    EXPECT_FALSE(Marked(1));
    for (const pravix::Ref<PopupDialog>& dialog : *TessalyEngine::Object::FindAllOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
}

// The title offers only the files it can continue: one that does not load is told as the title opens and
// left on disk as it is, out of the list; with none that loads there is no Continue.
TEST_F(TitleMenuTest, FilesThatDoNotLoadAreToldAndLeftOutAndContinueNeedsOneThatLoads)
{
    const std::string good = WriteSave("Ada", 0);
    const std::string bad = WriteSave("Bo", 0);
    std::ofstream(bad, std::ios::trunc) << "not a save file";
    ExpectLoggedLine("GameDataStore: could not load the save file " + bad + ": it has no save marker");
    BuildMenu();
    GameDataStore* store = GameDataStore::Instance();
    ASSERT_EQ(store->saveFiles->Count(), 1);
    EXPECT_EQ((*store->saveFiles)[0]->ToUTF8(), good);
    EXPECT_TRUE(menu->continueButton->GetActiveSelf());
    EXPECT_EQ(TessalyEngine::Object::FindAllOfType<PopupDialog>()->Length(), 1) << "one notice, for the bad file";
    menu->OpenSaveScreen();
    EXPECT_EQ(Text(menu->saveNameLabel), "Ada");
    EXPECT_FALSE(menu->pageArrows->Data()[0]->GetActiveSelf()) << "nothing to page to";
    menu->Start();
    EXPECT_EQ(TessalyEngine::Object::FindAllOfType<PopupDialog>()->Length(), 1) << "told once, as the title opens";
    for (const pravix::Ref<PopupDialog>& dialog : *TessalyEngine::Object::FindAllOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
    std::ifstream kept(bad);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save file");

    std::ofstream(good, std::ios::trunc) << "not a save file either";
    ExpectLoggedLine("GameDataStore: could not load the save file " + good + ": it has no save marker");
    BuildMenu();
    EXPECT_EQ(store->saveFiles->Count(), 0);
    EXPECT_FALSE(menu->continueButton->GetActiveSelf()) << "no file to continue";
    for (const pravix::Ref<PopupDialog>& dialog : *TessalyEngine::Object::FindAllOfType<PopupDialog>())
        TessalyEngine::Object::DestroyImmediate(dialog->GetGameObject());
}

TEST_F(TitleMenuTest, FilesPastTheLastButtonStillShowAndADateShowsInTheSaveFormat)
{
    for (const char* name : {"Ada", "Bo", "Cy"})
        WriteSave(name, 0);
    BuildMenu(2);
    menu->OpenSaveScreen();
    EXPECT_TRUE(menu->ShowSaveFile(2.0f));
    EXPECT_EQ(Text(menu->saveNameLabel), NameAt(2));
    EXPECT_FALSE(Marked(0));
    EXPECT_FALSE(Marked(1));
    EXPECT_EQ(Text(menu->saveDateLabel).size(), TitleMenuText::LabelSeparator()->ToUTF8().size() + 16)
        << Text(menu->saveDateLabel);
    PressButton(22);
    EXPECT_EQ(menu->selectedSave, 0);
    EXPECT_TRUE(Marked(0));
}

// A new game sets up its player and team first, and a file left during the set-up takes it up again; once the
// team is confirmed, the first mission begins in the battle scene with the stage's first entry.
TEST_F(TitleMenuTest, ANewGameSetsUpItsTeamBeforeItsFirstMissionInTheBattleScene)
{
    BuildMenu();
    const std::string before =
        GameDataStore::Instance()->currentPath ? GameDataStore::Instance()->currentPath->ToUTF8() : "";
    StartNewGame(static_cast<int32_t>(GameMode::Standard));
    GameDataStore* store = GameDataStore::Instance();
    EXPECT_FALSE(menu->newGamePanel->GetActiveSelf());
    EXPECT_NE(store->currentPath->ToUTF8(), before) << "a new save file";
    EXPECT_EQ(store->GetString(GameModeSettings::ModeKey())->ToUTF8(), "Standard");
    EXPECT_EQ(StageProgress::GetName(0)->ToUTF8(), TitleMenuText::DefaultSlotName()->ToUTF8());
    EXPECT_EQ(Target(), "NewGame");
    EXPECT_EQ(Pending(), "");

    SceneLoader::targetScene = nullptr;
    menu->Continue();
    EXPECT_EQ(Target(), "NewGame") << "the set-up is not done";

    store->SetBool(PlayerNameEntryScreen::PendingKey(), false);
    SceneLoader::targetScene = nullptr;
    menu->Continue();
    EXPECT_EQ(Target(), "Battle");
    EXPECT_EQ(Pending(), "Landing");
}

// Each start loads the loading scene at the next frame, which takes the title with it: one start a test.
TEST_F(TitleMenuTest, ALaterStartGoesToTheMenuSceneOnceItsTeamIsSetUp)
{
    BuildMenu();
    GameDataStore* store = GameDataStore::Instance();
    menu->OpenNewGamePanel();
    store->newGameStartIndex = 2;
    SceneLoader::targetScene = nullptr;
    menu->ConfirmNewGame();
    EXPECT_EQ(Target(), "NewGame");
    store->SetBool(PlayerNameEntryScreen::PendingKey(), false);
    menu->Continue();
    EXPECT_EQ(Target(), "Menu") << "past the first stage there is no first mission";
    EXPECT_EQ(Pending(), "");
}

TEST_F(TitleMenuTest, AFileWhoseFirstMissionIsBehindItContinuesToTheMenuScene)
{
    GameDataStore* store = GameDataStore::Instance();
    store->NewGame();
    store->SetBool(GameDataStore::StartFirstEntryKey(), false);
    ASSERT_TRUE(store->Save(false));
    BuildMenu();
    menu->OpenSaveScreen();
    SceneLoader::targetScene = nullptr;
    pad->held[15] = true;
    ASSERT_TRUE(world.StepUntil([] { return !Target().empty(); }, 5));
    pad->held[15] = false;
    EXPECT_EQ(Target(), "Menu");
    EXPECT_EQ(Pending(), "");
}

// The new-game flag outlives the first mission: with it won there is nothing to start directly, and the
// game goes on between battles.
TEST_F(TitleMenuTest, AFirstMissionAlreadyWonContinuesToTheMenuScene)
{
    BuildMenu();
    SceneLoader::targetScene = nullptr;
    GameDataStore::Instance()->NewGame();
    ContentDatabase::CompletedEntries()->Clear();
    ContentDatabase::CompletedEntries()->Add(Str("Landing"));
    ContentDatabase::SaveCompletedEntries();
    menu->Continue();
    EXPECT_EQ(Target(), "Menu");
    EXPECT_EQ(Pending(), "");
    ContentDatabase::CompletedEntries()->Clear();
}

// A battle the application's quit left goes on in its entry, past the first mission too.
TEST_F(TitleMenuTest, ABattleLeftByTheQuitContinuesInItsEntryWhereverItStands)
{
    BuildMenu();
    GameDataStore* store = GameDataStore::Instance();
    store->NewGame();
    store->SetBool(GameDataStore::StartFirstEntryKey(), false);
    store->SetString(GameStateHub::InProgressEntryKey(), Str("Landing"));
    SceneLoader::targetScene = nullptr;
    menu->Continue();
    EXPECT_EQ(Target(), "Battle");
    EXPECT_EQ(Pending(), "Landing");
}

// A won battle left in its after-battle screens (the application quit there) has not finished its stage yet:
// the game goes on in those screens, whose last finishes it, and from the menu once it has.
TEST_F(TitleMenuTest, ABattleWonButLeftInItsAfterBattleScreensContinuesInThemUntilTheStageIsFinished)
{
    BuildMenu();
    GameDataStore* store = GameDataStore::Instance();
    store->NewGame();
    store->SetBool(GameDataStore::StartFirstEntryKey(), false);
    ContentDatabase::CompletedEntries()->Clear();
    auto* won = pravix::NewObject<TessalyEngine::GameObject>(Str("Pass"))->AddComponent<ContentEntry>();
    won->subEntryKinds->Add(0);
    ContentDatabase::SetCurrentEntry(won);
    ContentDatabase::CompleteCurrentEntry();
    ASSERT_EQ(Target(), "Results");
    ASSERT_TRUE(store->Save(false));
    ASSERT_TRUE(store->Load(store->currentPath));

    SceneLoader::targetScene = nullptr;
    menu->Continue();
    EXPECT_EQ(Target(), "Results");
    EXPECT_EQ(Pending(), "");

    store->DeleteKey(GameDataStore::AfterBattlePendingKey());
    SceneLoader::targetScene = nullptr;
    menu->Continue();
    EXPECT_EQ(Target(), "Menu");
    ContentDatabase::CompletedEntries()->Clear();
}

TEST_F(TitleMenuTest, TheOverlayScreenOpensAtTheOriginOfTheCamerasInterfaceRoot)
{
    BuildMenu();
    menu->OpenOverlayScreen();
    GameObject* screen = GameObject::Find(Str("Overlay Screen(Clone)"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTransform()->GetParent()->GetName()->ToUTF8(), PopupDialog::InterfaceRootPath()->ToUTF8());
    const TessalyEngine::Vector3 at = screen->GetTransform()->GetLocalPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
}
} // namespace
} // namespace Game
