#include "managed/game/screens/TitleMenu.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/PlayerNameEntryScreen.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/EmblemDecoration.h"
#include "managed/game/services/BuildInfo.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/ScreenFlow.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(TitleMenu, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Input;
using TessalyEngine::Vector3;

namespace
{
constexpr float kMusicDelay = 0.8f;
constexpr int32_t kSpinnerLoopKind = 1;
constexpr int32_t kSpinnerEaseCode = 21;

// The start index and route name each shortcut key sets; no name leaves the slot name as it is.
struct StartShortcut
{
    int32_t key;
    int32_t startIndex;
    String* (*routeName)();
};

const StartShortcut kStartShortcuts[] = {
    {50, 1, nullptr},
    {51, 2, nullptr},
    {52, 3, nullptr},
    {53, 4, TitleMenuText::RouteName1},
    {54, 4, TitleMenuText::RouteName2},
    {55, 4, TitleMenuText::RouteName3},
    {56, 5, TitleMenuText::RouteName1},
    {57, 5, TitleMenuText::RouteName2},
    {48, 5, TitleMenuText::RouteName3},
};
} // namespace

String* TitleMenu::MenuText(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, TitleMenuText::MenuTextTable(), String::Empty());
}

GameObject* TitleMenu::EmblemDecorationObject()
{
    return emblem->GetComponent<EmblemDecoration>()->decoration.Get();
}

void TitleMenu::Awake()
{
    GameAudio::Instance()->PlayMusic(TitleMenuText::TitleMusic(), kMusicDelay);
    savePanel->SetActive(false);
    mainPanel->SetActive(true);
    for (int32_t i = 0; i < saveButtons->Count(); i++)
        (*saveButtons)[i]->numberArgument = static_cast<float>(i);
    SetSaveButtonsVisible(false);
    GameDataStore::Instance()->Initialize();
}

void TitleMenu::ShowContinueButton()
{
    const bool hasFiles = GameDataStore::Instance()->HasSaveFiles();
    continueButton->SetActive(hasFiles);
    selectedButton = hasFiles ? 0 : 1;
}

void TitleMenu::StartSpinner(GameObject* spinner, float degrees)
{
    TweenEngine::StartRotate(spinner,
                             TweenEngine::MakeArgs({TweenText::AxisZ(), pravix::BoxValue(static_cast<int32_t>(degrees)),
                                                    TweenText::Duration(), pravix::BoxValue(kSpinnerSeconds),
                                                    TweenText::LoopKind(), pravix::BoxValue(kSpinnerLoopKind),
                                                    TweenText::EaseCode(), pravix::BoxValue(kSpinnerEaseCode)}));
}

void TitleMenu::KeepLoadableSaveFiles()
{
    // The notices speak the player's language: its tables are read before the first file is.
    LanguageSettings::Instance();
    GameDataStore* store = GameDataStore::Instance();
    for (int32_t i = store->saveFiles->Count() - 1; i >= 0; i--)
        if (!store->LoadByIndex(i))
            store->saveFiles->RemoveAt(i);
}

void TitleMenu::Start()
{
    // Once, as the title opens: Start also brings the player back from the save screen.
    if (!m_SaveFilesChecked)
    {
        m_SaveFilesChecked = true;
        KeepLoadableSaveFiles();
    }
    ShowContinueButton();
    savePanel->SetActive(false);
    mainPanel->SetActive(true);
    TweenEngine::StartScale(emblem, Vector3(1, 1, 1), 1.0f);
    EmblemDecorationObject()->SetActive(true);
    StartSpinner(spinnerA, kSpinnerTurnDegrees);
    SetSaveButtonsVisible(false);
    EnterMainScreen();
}

void TitleMenu::EnterMainScreen()
{
    StartSpinner(spinnerA, kSpinnerTurnDegrees);
    StartSpinner(spinnerB, -kSpinnerTurnDegrees);
    ShowContinueButton();
    PointerPicker::PushFocus(this);
    PlaceMenuCursor();
    panelA->SetActive(false);
    versionLabel->SetText(String::Concat(TitleMenuText::VersionPrefix(), BuildInfo::versionText()));
    if (TessalyEngine::Collider* collider = versionLabel->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(false);
}

void TitleMenu::PlaceMenuCursor()
{
    PointerPicker::MenuSelectionActive = true;
    Vector3 at = (*mainButtons)[selectedButton]->GetTransform()->GetPosition();
    at.x += 0.22f;
    PointerPicker::MenuSelectionPosition = at;
}

void TitleMenu::SetSaveButtonsVisible(bool show)
{
    GameDataStore::StringList* files = GameDataStore::Instance()->saveFiles.Get();
    const int32_t fileCount = files != nullptr ? files->Count() : 0;
    for (int32_t i = 0; i < saveButtons->Count(); i++)
        (*saveButtons)[i]->GetGameObject()->SetActive(show && i < fileCount);
}

void TitleMenu::OnDisable()
{
    PointerPicker::RemoveFocus(this);
}

void TitleMenu::Update()
{
    const bool offDesktop = TessalyEngine::Application::GetIsMobilePlatform() ||
                            TessalyEngine::Application::GetIsConsolePlatform() ||
                            TessalyEngine::Application::GetIsWebPlayer();
    if (quitButton->GetActiveSelf() && offDesktop)
        quitButton->SetActive(false);
    else if (!quitButton->GetActiveSelf())
    {
        const int32_t platform = TessalyEngine::Application::GetPlatform();
        if (platform == 13 || platform == 1 || platform == 2)
            quitButton->SetActive(true);
    }

    if (TessalyEngine::Object::AreSame(PointerPicker::GetFocus(), this))
    {
        if (mainPanel->GetActiveSelf())
            UpdateMainScreen();
        else
            UpdateSaveScreen();
    }
    if (newGamePanel->GetActiveSelf() && Input::GetKeyUp(kBackKey))
        newGamePanel->SetActive(false);
}

void TitleMenu::UpdateMainScreen()
{
    PointerPicker::FocusClaimed = false;
    PointerPicker::MenuSelectionActive = true;

    const bool hasFiles = GameDataStore::Instance()->HasSaveFiles();
    const int32_t last = mainButtons->Count() - 1;
    const float v = HelmInputManager::CurrentDevice()->LeftStickY()->Value();
    if (v > kStickThreshold && !stickLatched)
    {
        stickLatched = true;
        selectedButton = selectedButton - 1 > 0 ? selectedButton - 1 : 0;
        if (!hasFiles && selectedButton == 0)
            selectedButton = last;
        PlaceMenuCursor();
    }
    else if (v < -kStickThreshold && !stickLatched)
    {
        stickLatched = true;
        selectedButton = selectedButton + 1 < last ? selectedButton + 1 : last;
        if (!hasFiles && selectedButton == 0)
            selectedButton = 1;
        PlaceMenuCursor();
    }
    else if (v >= -kStickThreshold && v <= kStickThreshold)
        stickLatched = false;

    if (Input::GetKeyUp(kBackKey) &&
        !TessalyEngine::Object::IsAlive(TessalyEngine::Object::FindOneOfType<PopupDialog>()))
        AskQuit();

    if (!Input::GetKey(kShortcutKey))
        return;
    for (const StartShortcut& shortcut : kStartShortcuts)
    {
        if (!Input::GetKeyDown(shortcut.key))
            continue;
        OpenNewGamePanel();
        GameDataStore* store = GameDataStore::Instance();
        store->newGameStartIndex = shortcut.startIndex;
        if (shortcut.routeName != nullptr)
            store->newGameStartName = shortcut.routeName();
        return;
    }
}

void TitleMenu::OpenNewGamePanel()
{
    GameDataStore::Instance()->newGameStartIndex = 0;
    newGamePanel->SetActive(true);
}

void TitleMenu::ChooseMode(int32_t mode)
{
    chosenMode = mode;
    newGamePanel->SendMessage(TitleMenuText::ModeMessage(), pravix::BoxValue(mode), TessalyEngine::kRequireReceiver);
}

void TitleMenu::ConfirmNewGame()
{
    newGamePanel->SetActive(false);
    GameDataStore::Instance()->NewGame();
    GameModeSettings::ApplyMode(chosenMode);
    FinishNewGame();
}

void TitleMenu::FinishNewGame()
{
    StageProgress::SetName(TitleMenuText::DefaultSlotName(), 0);
    GameDataStore::Instance()->SetBool(PlayerNameEntryScreen::PendingKey(), true);
    StartPlaying();
}

void TitleMenu::Continue()
{
    StartPlaying();
}

void TitleMenu::StartPlaying()
{
    GameDataStore* store = GameDataStore::Instance();
    // Until the team is confirmed, a continued game takes up its set-up where it was left.
    if (store->GetBoolOr(PlayerNameEntryScreen::PendingKey(), false))
    {
        SceneLoader::LoadScene(TitleMenuText::NewGameScene());
        return;
    }
    if (store->GetBoolOr(GameDataStore::AfterBattlePendingKey(), false))
    {
        SceneLoader::LoadScene(SceneRoles::AfterBattleScene());
        return;
    }
    const bool firstMission = store->GetBoolOr(GameDataStore::StartFirstEntryKey(), false) &&
                              store->GetIntOr(GameDataStore::StageIndexKey(), 0) <= 0;
    ContentEntry* entry = nullptr;
    if (firstMission || store->HasKey(GameStateHub::InProgressEntryKey()))
    {
        StageProgress::LoadCurrent();
        entry = EntryInProgress();
    }
    if (entry == nullptr && firstMission)
    {
        ContentDatabase::EntryList* entries = ContentDatabase::GetAvailableEntries();
        if (entries->Count() > 0)
            entry = (*entries)[0];
    }
    // The new-game flag outlives the first mission: once it is won there is nothing to start directly, and
    // the game goes on between battles.
    if (entry == nullptr)
    {
        SceneLoader::LoadScene(TitleMenuText::BaseScene());
        return;
    }
    SceneLoader::pendingEntry = entry;
    SceneLoader::LoadScene(TitleMenuText::FirstMissionScene());
}

// A battle left by the application's quit goes on in its own entry, even where a choice made in it has since
// renamed the stage, so that its entry is no longer among the open ones.
ContentEntry* TitleMenu::EntryInProgress()
{
    GameDataStore* store = GameDataStore::Instance();
    CampaignStage* stage = StageProgress::Current();
    if (!store->HasKey(GameStateHub::InProgressEntryKey()) || stage == nullptr)
        return nullptr;
    String* name = store->GetStringOr(GameStateHub::InProgressEntryKey(), String::Empty());
    for (int32_t i = 0; i < stage->entries->Count(); i++)
    {
        ContentEntry* entry = (*stage->entries)[i];
        if (entry->GetGameObject()->GetName()->Equals(name))
            return entry;
    }
    return nullptr;
}

void TitleMenu::OpenOverlayScreen()
{
    ScreenFlow::OpenOverlayScreen();
}

void TitleMenu::AskQuit()
{
    auto* options = TextArray({MenuText(TitleMenuText::QuitOptionKey()), MenuText(TitleMenuText::CancelOptionKey())});
    PopupDialog::Show(GetGameObject(), MenuText(TitleMenuText::QuitTitleKey()),
                      String::Concat(TitleMenuText::TextPrefix(), MenuText(TitleMenuText::QuitBodyKey())), options,
                      pravix::Literal<"OnQuitAnswered">());
}

void TitleMenu::OnQuitAnswered(int32_t option)
{
    if (option > 0)
        return;
    TessalyEngine::Debug::WriteInfo(TitleMenuText::QuitLogMessage());
    TessalyEngine::Application::Quit();
}

void TitleMenu::QuitNow()
{
    TessalyEngine::Application::Quit();
}

void TitleMenu::ShowPanelA()
{
    panelA->SetActive(true);
}

void TitleMenu::ShowPanelB()
{
    panelB->SetActive(true);
}

void TitleMenu::OpenWebPage()
{
    TessalyEngine::Application::OpenURL(TitleMenuText::WebPageAddress());
}
} // namespace Game
