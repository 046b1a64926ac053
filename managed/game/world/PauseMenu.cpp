#include "managed/game/world/PauseMenu.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/MenuScaleMarker.h"
#include "managed/game/world/OptionsMenu.h"
#include "managed/game/world/RecipePanel.h"
#include "managed/game/world/ScreenOverlay.h"

GAME_CLASS(PauseMenu, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
String* PauseText(const char* key)
{
    return LanguageSettings::Instance()->GetTextOr(pravix::Str(key), TextTableNames::General(), String::Empty());
}

bool AnyMenuScaleMarker()
{
    return Object::FindOneOfType<MenuScaleMarker>() != nullptr;
}

bool InFirstSlot()
{
    return PlayerProfile::GetCurrentSlot() == 0;
}

const char* BattleCaptionKey()
{
    return InFirstSlot() ? "pauseCaptionFirst" : "pauseCaption";
}

const char* BattleTextKey()
{
    return InFirstSlot() ? "pauseBattleText0" : "pauseBattleText1";
}

bool HasUnsavedChanges()
{
    return !GameDataStore::Instance()->isSaved;
}
} // namespace

PauseMenu* PauseMenu::Open()
{
    if (Object::IsAlive(instance))
    {
        instance->SendMessage(CloseMessage());
        return nullptr;
    }
    auto* menu = pravix::Cast<GameObject>(Object::Instantiate(TessalyEngine::Resources::Load(PrefabPath())));
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    menu->GetTransform()->SetParent(camera->GetTransform()->FindChildByPath(PopupDialog::InterfaceRootPath()));
    menu->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    menu->GetTransform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    instance = menu;
    if (MenuScaleMarker* marker = Object::FindOneOfType<MenuScaleMarker>())
    {
        TessalyEngine::Time::SetTimeScale(0.0f);
        menu->GetTransform()->SetLocalScale(Vector3(0.75f, 0.75f, 1.0f));
        if (Object::IsAlive(marker->objectReference))
        {
            if (TessalyEngine::Transform* parent = marker->objectReference->GetTransform()->GetParent())
            {
                hiddenObject = parent->GetGameObject();
                hiddenObject->SetActive(false);
            }
        }
    }
    return menu->GetComponent<PauseMenu>();
}

void PauseMenu::Start()
{
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = false;
    ShowSelection();
    inBattleScene = SceneRoles::IsActive(SceneRoles::BattleScene());
    inAfterBattleScene = SceneRoles::IsActive(SceneRoles::AfterBattleScene());
    if (inBattleScene)
        captionLabel->SetText(PauseText(BattleCaptionKey()));
    else if (inAfterBattleScene)
        captionLabel->SetText(PauseText("pauseCaptionResults"));
    else
        captionLabel->SetText(PauseText("pauseCaptionMenu"));
}

void PauseMenu::ShowSelection()
{
    if (entries.Get() != nullptr && selectedIndex >= 0 && selectedIndex < entries->Count())
        PointerPicker::MenuSelectionPosition = (*entries)[selectedIndex]->GetTransform()->GetPosition();
}

void PauseMenu::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = false;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmStick* stick = device != nullptr ? device->MostRecentStick() : nullptr;
    const float y = stick != nullptr ? stick->GetY() : 0.0f;
    if (y > 0.9f || y < -0.9f)
    {
        if (!stickLatched)
        {
            stickLatched = true;
            const int32_t last = entries.Get() != nullptr ? entries->Count() - 1 : 0;
            selectedIndex = y > 0.9f ? TessalyEngine::Mathf::MaxOf(selectedIndex - 1, 0)
                                     : TessalyEngine::Mathf::MinOf(selectedIndex + 1, last);
            ShowSelection();
        }
    }
    else
        stickLatched = false;
    HelmDeviceControl* back = device != nullptr ? device->ControlByType(16) : nullptr;
    if (back != nullptr && back->WasPressedThisTick())
        Close();
}

void PauseMenu::Close()
{
    if (AnyMenuScaleMarker())
        TessalyEngine::Time::SetTimeScale(1.0f);
    PointerPicker::RemoveFocus(this);
    PointerPicker::FocusClaimed = false;
    if (Object::IsAlive(hiddenObject))
        hiddenObject->SetActive(true);
    Object::Destroy(GetGameObject());
}

void PauseMenu::OnDestroy()
{
    instance = nullptr;
}

void PauseMenu::OpenOptions()
{
    OptionsMenu::Open();
}

void PauseMenu::Ask(const char* titleKey, const char* textKey, bool withCancel, const char* answer)
{
    auto* options = pravix::Array<pravix::Ref<String>>::New(withCancel ? 3 : 2);
    options->Data()[0] = PauseText("yes");
    options->Data()[1] = PauseText("no");
    if (withCancel)
        options->Data()[2] = PauseText("cancel");
    PopupDialog::Show(GetGameObject(), PauseText(titleKey), PauseText(textKey), options, pravix::Str(answer));
}

void PauseMenu::ConfirmToTitle()
{
    if (inBattleScene)
        Ask("pauseTitleBattle", InFirstSlot() ? "pauseLeaveText" : "pauseBattleText1", false, "OnToTitleAnswer");
    else if (HasUnsavedChanges() && !inAfterBattleScene)
        Ask("pauseSaveTitle", "pauseSaveText", true, "OnToTitleSaveAnswer");
    else
        Ask("pauseLeaveTitle", "pauseLeaveText", false, "OnToTitleAnswer");
}

void PauseMenu::ConfirmQuit()
{
    if (inBattleScene)
        Ask(InFirstSlot() ? "pauseCaptionFirst" : "pauseQuitBattleTitle", BattleTextKey(), false, "OnQuitAnswer");
    else if (HasUnsavedChanges() && !inAfterBattleScene)
        Ask("pauseSaveTitle", "pauseSaveText", true, "OnQuitSaveAnswer");
    else
        Ask("pauseLeaveTitle", "pauseLeaveText", false, "OnQuitAnswer");
}

void PauseMenu::Leave()
{
    if (inAfterBattleScene)
        Ask("pauseLeaveTitle", "pauseLeaveText", false, "OnToTitleAnswer");
    else if (inBattleScene)
        Ask(BattleCaptionKey(), BattleTextKey(), false, "OnLeaveAnswer");
    else
        StartCoroutine(LeaveAfterSaveRoutine(false, false));
}

void PauseMenu::QuitNow()
{
    TessalyEngine::Debug::WriteInfo(QuitMessage());
    TessalyEngine::Application::Quit();
}

void PauseMenu::OnToTitleAnswer(int32_t option)
{
    if (option == 0)
        SceneLoader::LoadScene(SceneRoles::TitleScene());
}

void PauseMenu::OnToTitleSaveAnswer(int32_t option)
{
    if (option == 0)
        StartCoroutine(LeaveAfterSaveRoutine(true, false));
    else if (option == 1)
        SceneLoader::LoadScene(SceneRoles::TitleScene());
}

void PauseMenu::OnQuitAnswer(int32_t option)
{
    if (option == 0)
        QuitNow();
}

void PauseMenu::OnQuitSaveAnswer(int32_t option)
{
    if (option == 0)
        StartCoroutine(LeaveAfterSaveRoutine(false, true));
    else if (option == 1)
        QuitNow();
}

void PauseMenu::OnLeaveAnswer(int32_t option)
{
    if (option != 0)
        return;
    if (!inBattleScene)
    {
        SceneLoader::LoadScene(SceneRoles::HubScene());
        return;
    }
    GameStateHub::RestoreStageNames();
    ContentEntry* entry = ContentDatabase::currentEntry;
    const bool story = Object::IsAlive(entry) && entry->GetName()->Contains(StoryMarker());
    SceneLoader::LoadScene(story ? SceneRoles::StoryScene() : SceneRoles::HubScene());
}

pravix::Routine PauseMenu::LeaveAfterSaveRoutine(bool toTitle, bool quit)
{
    auto* prefab = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(SaveScreenPath()));
    pravix::Ref<GameObject> screen = ScreenOverlay::Spawn(prefab);
    while (Object::IsAlive(screen))
        co_yield nullptr;
    if (toTitle)
        SceneLoader::LoadScene(SceneRoles::TitleScene());
    else if (quit)
        QuitNow();
}
} // namespace Game
