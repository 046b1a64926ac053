#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/tests/InterfaceCamera.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/tests/EnglishTextTables.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/LabelTextPair.h"
#include "managed/game/world/OptionsMenu.h"
#include "managed/game/world/tests/ChildObjects.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// The options screen as its prefab holds it, opened over a world with a main camera, the interface root
// and a pad with a left stick.
class OptionsMenus : public ::testing::Test
{
protected:
    OptionsMenus()
    {
        PointerPicker::FocusList = nullptr;
        SceneLoader::targetScene = nullptr;
        LoadEnglishTextTables();
        MakeInterfaceCamera();
        device = pravix::NewObject<HelmDevice>(Str("Pad"));
        HelmInputManager::SetCurrentDevice(device);
    }

    // A scene load takes the camera with it.
    static void MakeCamera() { MakeInterfaceCamera(); }

    OptionsMenu* Build(std::initializer_list<std::pair<int32_t, int32_t>> sizes = {{1280, 800}})
    {
        GameObject* screen = pravix::NewObject<GameObject>(Str("Options"));
        screen->SetActive(false);
        menu = screen->AddComponent<OptionsMenu>();
        menu->musicSlider = Child<KiteProgressBar>(screen, "Music");
        menu->effectSlider = Child<KiteProgressBar>(screen, "Effects");
        menu->resolutionSlider = Child<KiteProgressBar>(screen, "Resolution");
        menu->settingSlider = Child<KiteProgressBar>(screen, "Setting");
        menu->resolutionLabel = Child<UILabel>(screen, "ResolutionText");
        menu->fullScreenLabel = Child<UILabel>(screen, "FullScreenText");
        menu->modeLabel = Child<UILabel>(screen, "ModeText");
        menu->modeLabel->GetGameObject()->AddComponent<LabelTextPair>();
        menu->hideOnOpen = ChildObject(screen, "Hide");
        menu->showOnOpen = ChildObject(screen, "Show");
        menu->fullScreenMark = ChildObject(screen, "Mark");
        menu->socialHiddenA = ChildObject(screen, "SocialA");
        menu->socialHiddenB = ChildObject(screen, "SocialB");
        menu->socialShown = ChildObject(screen, "Social");
        menu->modeButton = ChildObject(screen, "Mode");
        menu->languageMarker = ChildObject(screen, "Marker")->GetTransform();
        menu->subPanel = ChildObject(screen, "More")->GetTransform();
        ChildObject(screen, "en")->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(5.0f, 7.0f, 0.0f));
        menu->resolutions = pravix::NewObject<OptionsMenu::ResolutionList>();
        for (const auto& [width, height] : sizes)
        {
            auto* choice = pravix::NewObject<ResolutionChoice>();
            choice->width = width;
            choice->height = height;
            menu->resolutions->Add(choice);
        }
        screen->SetActive(true);
        world.Step();
        return menu;
    }

    static PopupDialog* FrontDialog() { return pravix::As<PopupDialog>(PointerPicker::GetFocus()); }
    void TapEscape()
    {
        GameTestWorld::HoldKey(27, true);
        world.Step();
        GameTestWorld::HoldKey(27, false);
        world.Step();
    }

    GameTestWorld world;
    pravix::Ref<HelmDevice> device;
    pravix::Ref<OptionsMenu> menu;
};

TEST_F(OptionsMenus, VolumeSlidersShowAndStoreTheVolumes)
{
    GameAudio::SetMusicVolume(0.5f);
    GameAudio::SetEffectVolume(0.5f);
    Build();
    EXPECT_FLOAT_EQ(1.0f, menu->musicSlider->GetValue());
    EXPECT_FLOAT_EQ(0.75f, menu->effectSlider->GetValue());
    EXPECT_FLOAT_EQ(0.5f, GameAudio::GetMusicVolume());

    menu->musicSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(0.2f, GameAudio::GetMusicVolume());
    menu->musicSlider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(0.4f, GameAudio::GetMusicVolume());
    // The effect slider gives back the volume it shows.
    menu->effectSlider->SetValue(0.3f);
    menu->effectSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(0.5f, GameAudio::GetEffectVolume());

    EXPECT_FALSE(menu->hideOnOpen->GetActiveSelf());
    EXPECT_TRUE(menu->showOnOpen->GetActiveSelf());
    EXPECT_TRUE(menu->socialShown->GetActiveSelf());
    EXPECT_FALSE(menu->socialHiddenA->GetActiveSelf());
    EXPECT_FLOAT_EQ(6.0f, menu->languageMarker->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(6.0f, menu->languageMarker->GetLocalPosition().y);
    EXPECT_FALSE(menu->modeButton->GetActiveSelf());
}

TEST_F(OptionsMenus, TheModeRowShowsBetweenBattlesAndInBattleOnly)
{
    const struct
    {
        const char* scene;
        bool shown;
    } cases[] = {{"Menu", true}, {"Options", true}, {"Battle", true}, {"Inn", false}};
    for (const auto& c : cases)
    {
        world.LoadScene(c.scene);
        world.Step();
        MakeCamera();
        Build();
        EXPECT_EQ(c.shown, menu->modeButton->GetActiveSelf()) << c.scene;
    }
}

TEST_F(OptionsMenus, ResolutionsAreNamedByTheirAspect)
{
    Build({{1280, 800}});
    for (float position : {0.0f, 0.4f, 1.0f})
    {
        menu->resolutionSlider->SetValue(position);
        menu->OnResolutionSlider();
        EXPECT_EQ(0, menu->resolutionIndex) << position;
        EXPECT_EQ("1280x800 16:10", Utf8(menu->resolutionLabel->GetText()));
    }
    Object::DestroyImmediate(menu->GetGameObject());

    Build({{1280, 800}, {1920, 1080}, {960, 640}, {1024, 768}});
    struct Case
    {
        float position;
        int32_t index;
        const char* label;
    };
    for (const Case& c : {Case{0.0f, 0, "1280x800 16:10"}, Case{0.34f, 1, "1920x1080 16:9"},
                          Case{0.66f, 2, "960x640 3:2"}, Case{1.0f, 3, "1024x768 other"}})
    {
        menu->resolutionSlider->SetValue(c.position);
        menu->OnResolutionSlider();
        EXPECT_EQ(c.index, menu->resolutionIndex) << c.position;
        EXPECT_EQ(c.label, Utf8(menu->resolutionLabel->GetText()));
    }
}

TEST_F(OptionsMenus, ScreenChangesWaitForTheApplyAnswer)
{
    Build({{1280, 800}, {1024, 768}});
    const bool before = TessalyEngine::Screen::GetFullScreen();
    const int32_t requested = GameTestWorld::RequestedResolution().width;
    menu->ToggleFullScreen();
    EXPECT_EQ(before ? "OFF" : "ON", Utf8(menu->fullScreenLabel->GetText()));
    EXPECT_EQ(!before, menu->fullScreenMark->GetActiveSelf());
    menu->resolutionSlider->SetValue(1.0f);
    menu->OnResolutionSlider();
    EXPECT_EQ(requested, GameTestWorld::RequestedResolution().width);

    menu->OnApplyAnswer(0);
    EXPECT_EQ(1024, GameTestWorld::RequestedResolution().width);
    EXPECT_EQ(768, GameTestWorld::RequestedResolution().height);
    EXPECT_EQ(before ? 0 : 1, GameTestWorld::RequestedResolution().fullScreen);
    world.Step();
    EXPECT_FALSE(Object::IsAlive(menu));
}

TEST_F(OptionsMenus, TheStickHeldRightLowersTheSettingToItsFloor)
{
    Build();
    ASSERT_FLOAT_EQ(0.5f, menu->settingSlider->GetValue());
    ASSERT_NE(nullptr, device->MostRecentStick());
    device->MostRecentStick()->SetX(1.0f);
    world.Step();
    EXPECT_NEAR(0.45f, menu->settingSlider->GetValue(), 1e-5f);
    world.Step(12);
    EXPECT_FLOAT_EQ(0.0f, menu->settingSlider->GetValue());
    EXPECT_FLOAT_EQ(0.0f, TessalyEngine::PlayerPrefs::GetFloat(OptionsMenu::SettingKey(), 1.0f));
    device->MostRecentStick()->SetX(-1.0f);
    world.Step(2);
    EXPECT_NEAR(0.1f, menu->settingSlider->GetValue(), 1e-5f);
}

TEST_F(OptionsMenus, EscapeClosesOnlyWhileTheMenuHasTheFocus)
{
    Build();
    menu->RequestModeChange();
    world.Step();
    ASSERT_NE(nullptr, FrontDialog());
    TapEscape();
    EXPECT_TRUE(Object::IsAlive(menu));
    if (PopupDialog* dialog = FrontDialog())
        dialog->Choose(1);
    world.Step();
    ASSERT_EQ(menu.Get(), PointerPicker::GetFocus());
    TapEscape();
    EXPECT_FALSE(Object::IsAlive(menu));
    EXPECT_EQ(nullptr, PointerPicker::GetFocus());
}

TEST_F(OptionsMenus, AModeIsConfirmedBeforeItAppliesAndABattleReturnsToTheHub)
{
    world.LoadScene("Battle");
    world.Step();
    MakeCamera();
    ASSERT_TRUE(SceneRoles::IsActive(SceneRoles::BattleScene()));
    GameDataStore::Instance()->SetString(GameModeSettings::ModeKey(), GameModeSettings::NameOf(0));
    Build();
    EXPECT_TRUE(menu->modeButton->GetActiveSelf());
    EXPECT_EQ("Relaxed", Utf8(menu->modeLabel->GetText()));

    menu->RequestModeChange();
    world.Step();
    PopupDialog* choice = FrontDialog();
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ("Now: Relaxed\nThe battle ends.", Utf8(choice->textLabel->GetText()));
    EXPECT_EQ("Standard", Utf8((*choice->optionLabels)[0]->GetText()));
    EXPECT_EQ("Demanding", Utf8((*choice->optionLabels)[2]->GetText()));
    // The middle option is no.
    choice->Choose(1);
    world.Step();
    EXPECT_EQ(menu.Get(), PointerPicker::GetFocus());
    EXPECT_EQ("Relaxed", Utf8(GameDataStore::Instance()->GetString(GameModeSettings::ModeKey())));

    menu->RequestModeChange();
    world.Step();
    FrontDialog()->Choose(0);
    world.Step();
    ASSERT_NE(nullptr, FrontDialog());
    EXPECT_EQ("Play Standard?", Utf8(FrontDialog()->textLabel->GetText()));
    EXPECT_EQ(nullptr, SceneLoader::targetScene.Get());
    FrontDialog()->Choose(0);
    EXPECT_EQ("Standard", Utf8(GameDataStore::Instance()->GetString(GameModeSettings::ModeKey())));
    EXPECT_EQ("Standard", Utf8(menu->modeLabel->GetText()));
    EXPECT_EQ("Menu", Utf8(SceneLoader::targetScene));
}

TEST_F(OptionsMenus, AConfirmedLanguageIsSavedAndTheFirstSceneReloads)
{
    // The scene the world starts in is the build's first.
    const std::string first = Utf8(SceneRoles::ActiveScene());
    world.LoadScene("Inn");
    world.Step();
    MakeCamera();
    Build();
    menu->RequestLanguage(Str("fr"));
    world.Step();
    FrontDialog()->Choose(1);
    world.Step(2);
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage());
    EXPECT_EQ("Inn", Utf8(SceneRoles::ActiveScene()));

    // Opened over a pause menu that stopped time, the reloaded scene runs at the usual pace.
    TessalyEngine::Time::SetTimeScale(0.0f);
    menu->RequestLanguage(Str("fr"));
    world.Step();
    FrontDialog()->Choose(0);
    world.Step(2);
    EXPECT_EQ(1.0f, TessalyEngine::Time::GetTimeScale());
    EXPECT_EQ(LanguageId::French, LanguageManager::GetLanguage());
    EXPECT_EQ(LanguageId::French, LanguageSettings::GetSavedLanguage());
    EXPECT_EQ(first, Utf8(SceneRoles::ActiveScene()));
}

// A name that is no language is refused: nothing is saved and no scene loads.
TEST_F(OptionsMenus, ALanguageNameThatIsNoLanguageIsRefused)
{
    world.LoadScene("Inn");
    world.Step();
    MakeCamera();
    Build();
    menu->pendingLanguage = Str("klingon");
    EXPECT_THROW(menu->OnLanguageAnswer(0), pravix::FormatException*);
    world.Step(2);
    EXPECT_EQ(LanguageId::English, LanguageManager::GetLanguage());
    EXPECT_EQ(LanguageId::English, LanguageSettings::GetSavedLanguage());
    EXPECT_EQ("Inn", Utf8(SceneRoles::ActiveScene()));
    EXPECT_TRUE(Object::IsAlive(menu));
}
} // namespace
} // namespace Game
