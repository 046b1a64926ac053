#include "managed/game/world/OptionsMenu.h"

#include <initializer_list>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Application.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Screen.h"
#include "managed/engine/SocialFacade.h"
#include "managed/engine/Time.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/LanguageId.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/SceneRoles.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/widgets/KiteProgressBar.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/CameraDrift.h"
#include "managed/game/world/LabelTextPair.h"
#include "managed/game/world/MenuScaleMarker.h"

GAME_CLASS(OptionsMenu, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
String* OptionsText(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, OptionsMenu::TextTable(), String::Empty());
}

String* OptionsText(const char* key)
{
    return OptionsText(pravix::Str(key));
}

String* ModeText(String* modeName)
{
    return OptionsText(String::Concat(OptionsMenu::ModeKeyPrefix(), modeName));
}

// The stored mode as a value; a name of no mode counts as the first mode.
int32_t CurrentModeValue()
{
    String* name = GameDataStore::Instance()->GetString(GameModeSettings::ModeKey());
    for (int32_t mode = 0; mode <= 2; mode++)
    {
        if (GameModeSettings::NameOf(mode)->Equals(name))
            return mode;
    }
    return 0;
}

int32_t ParseModeName(String* name)
{
    for (int32_t mode = 0; mode <= 2; mode++)
    {
        if (name != nullptr && GameModeSettings::NameOf(mode)->Equals(name))
            return mode;
    }
    pravix::Throw(pravix::NewObject<pravix::FormatException>(
        String::Concat(pravix::Literal<"OptionsMenu: no game mode is named ">(), name)));
}

bool MenuScaleMarkerExists()
{
    return Object::FindOneOfType<MenuScaleMarker>() != nullptr;
}
} // namespace

OptionsMenu* OptionsMenu::Open()
{
    auto* copy = pravix::Cast<GameObject>(Object::Instantiate(TessalyEngine::Resources::Load(PrefabPath())));
    copy->SetName(copy->GetName()->Replace(CloneMark(), String::Empty()));
    TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain();
    copy->GetTransform()->SetParent(camera->GetTransform()->FindChildByPath(PopupDialog::InterfaceRootPath()));
    copy->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    copy->GetTransform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    // The copy awoke before it was placed, so the placement's scale undid its fit.
    OptionsMenu* menu = copy->GetComponent<OptionsMenu>();
    menu->FitToLayout();
    return menu;
}

String* OptionsMenu::AspectName(int32_t width, int32_t height)
{
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    if (Mathf::NearlyEqual(1.6f, ratio))
        return WideAspectName();
    if (Mathf::NearlyEqual(1.7777778f, ratio))
        return WiderAspectName();
    if (Mathf::NearlyEqual(1.5f, ratio))
        return ClassicAspectName();
    return OptionsText(OtherAspectKey());
}

void OptionsMenu::Awake()
{
    FitToLayout();
}

void OptionsMenu::FitToLayout()
{
    if (MenuScaleMarkerExists())
        GetTransform()->SetLocalScale(Vector3(0.75f, 0.75f, 1.0f));
}

void OptionsMenu::Start()
{
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = false;
    EventDelegate::Add(musicSlider->onChange, EventDelegate::Handler::Create(this, &OptionsMenu::OnMusicSlider));
    EventDelegate::Add(effectSlider->onChange, EventDelegate::Handler::Create(this, &OptionsMenu::OnEffectSlider));
    EventDelegate::Add(resolutionSlider->onChange,
                       EventDelegate::Handler::Create(this, &OptionsMenu::OnResolutionSlider));
    EventDelegate::Add(settingSlider->onChange, EventDelegate::Handler::Create(this, &OptionsMenu::OnSettingSlider));
    musicSlider->SetValue(GameAudio::GetMusicVolume() * kMusicShown);
    effectSlider->SetValue(GameAudio::GetEffectVolume() * kEffectShown);
    hideOnOpen->SetActive(false);
    showOnOpen->SetActive(true);
    fullScreen = TessalyEngine::Screen::GetFullScreen();
    ShowFullScreen();
    settingSlider->SetValue(TessalyEngine::PlayerPrefs::GetFloat(SettingKey(), 0.5f));
    if (TessalyEngine::Transform* button =
            GetTransform()->Find(LanguageIds::NameOf(LanguageSettings::GetSavedLanguage())))
        languageMarker->SetLocalPosition(Vector3::Add(button->GetLocalPosition(), Vector3(1.0f, -1.0f, 0.0f)));
    // Between battles the options are a scene of their own, so the hub's options screen counts as the hub.
    modeButton->SetActive(SceneRoles::IsActive(SceneRoles::HubScene()) ||
                          SceneRoles::IsActive(SceneRoles::HubOptionsScene()) ||
                          SceneRoles::IsActive(SceneRoles::BattleScene()));
    ShowModeTexts();
    RefreshSocialButtons();
    // The label names the entry the slider stands on from the start, not only once it has moved.
    if (resolutions->Count() > 0)
        OnResolutionSlider();
}

void OptionsMenu::ShowFullScreen()
{
    fullScreenLabel->SetText(OptionsText(fullScreen ? FullScreenOnKey() : FullScreenOffKey()));
    fullScreenMark->SetActive(fullScreen);
}

void OptionsMenu::ShowModeTexts()
{
    GameDataStore* store = GameDataStore::Instance();
    modeLabel->SetText(ModeText(store->GetString(GameModeSettings::ModeKey())));
    if (auto* pair = modeLabel->GetComponent<LabelTextPair>())
    {
        pair->secondText = ModeText(store->GetString(GameModeSettings::RecordedModeKey()));
        pair->firstText = OptionsText(ModeHintKey());
    }
}

void OptionsMenu::RefreshSocialButtons()
{
    TessalyEngine::SocialPlatforms::SocialFacade::GetLocalUser();
    socialHiddenA->SetActive(false);
    socialHiddenB->SetActive(false);
    socialShown->SetActive(true);
}

void OptionsMenu::OpenWebPage()
{
    TessalyEngine::Application::OpenURL(WebAddress());
}

void OptionsMenu::Update()
{
    if (PointerPicker::GetFocus() == this)
    {
        HelmDevice* device = HelmInputManager::CurrentDevice();
        HelmStick* stick = device != nullptr ? device->MostRecentStick() : nullptr;
        const float x = stick != nullptr ? stick->GetX() : 0.0f;
        // Pushing right lowers the setting.
        if (x > 0.9f || x < -0.9f)
        {
            settingSlider->SetValue(settingSlider->GetValue() + (x > 0.9f ? -kSettingStep : kSettingStep));
            TessalyEngine::PlayerPrefs::SetFloat(SettingKey(), settingSlider->GetValue());
        }
        if (TessalyEngine::Input::GetKeyUp(27))
        {
            Close();
            return;
        }
    }
    if (SceneRoles::IsActive(SceneRoles::TitleScene()))
    {
        if (cameraDrift.Get() == nullptr)
        {
            if (TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain())
                cameraDrift = camera->GetComponent<CameraDrift>();
        }
        else
            cameraDrift->value = Mathf::Interpolate(cameraDrift->value, 0.0f, TessalyEngine::Time::GetDeltaTime());
    }
}

void OptionsMenu::OnMusicSlider()
{
    GameAudio::SetMusicVolume(KiteProgressBar::current->GetValue() * kMusicStored);
}

void OptionsMenu::OnEffectSlider()
{
    // The slider shows the volume times 1.5, so it stores its value divided by the same.
    GameAudio::SetEffectVolume(KiteProgressBar::current->GetValue() / kEffectShown);
}

void OptionsMenu::OnSettingSlider()
{
    TessalyEngine::PlayerPrefs::SetFloat(SettingKey(), KiteProgressBar::current->GetValue());
}

void OptionsMenu::OnResolutionSlider()
{
    const int32_t n = resolutions->Count();
    resolutionIndex =
        Mathf::ClampRange(Mathf::RoundToInteger(resolutionSlider->GetValue() * static_cast<float>(n - 1)), 0, n - 1);
    ResolutionChoice* choice = (*resolutions)[resolutionIndex];
    resolutionLabel->SetText(
        JoinTexts({pravix::Int32::ToString(choice->width), SizeSeparator(), pravix::Int32::ToString(choice->height),
                   AspectSeparator(), AspectName(choice->width, choice->height)}));
}

void OptionsMenu::ToggleFullScreen()
{
    fullScreen = !fullScreen;
    ShowFullScreen();
}

void OptionsMenu::OnApplyAnswer(int32_t option)
{
    if (option == 0)
    {
        ResolutionChoice* choice = (*resolutions)[resolutionIndex];
        TessalyEngine::Screen::SetResolution(choice->width, choice->height, fullScreen);
    }
    Close();
}

void OptionsMenu::Close()
{
    HideSubPanel();
    PointerPicker::RemoveFocus(this);
    if (cameraDrift.Get() != nullptr)
        cameraDrift->value = 1.0f;
    Object::Destroy(GetGameObject());
}

void OptionsMenu::ShowSubPanel()
{
    subPanel->GetGameObject()->SetActive(true);
    if (MenuScaleMarkerExists())
        subPanel->SetLocalScale(Vector3(0.8f, 0.8f, 1.0f));
}

void OptionsMenu::HideSubPanel()
{
    subPanel->GetGameObject()->SetActive(false);
}

void OptionsMenu::RequestLanguage(String* name)
{
    pendingLanguage = name;
    PopupDialog::Show(GetGameObject(), OptionsText("languageTitle"), OptionsText("languageText"),
                      TextArray({OptionsText("yes"), OptionsText("no")}), LanguageAnswerMessage());
}

void OptionsMenu::OnLanguageAnswer(int32_t option)
{
    if (option != 0)
        return;
    LanguageId language = LanguageId::None;
    if (pendingLanguage.Get() == nullptr || !LanguageIds::TryFind(pendingLanguage, language))
        pravix::Throw(pravix::NewObject<pravix::FormatException>(
            String::Concat(pravix::Literal<"OptionsMenu: no language is named ">(), pendingLanguage)));
    LanguageSettings::SetAndSaveLanguage(language);
    // Opened from a pause menu that stopped time, the first scene would start frozen: its waits would never end.
    TessalyEngine::Time::SetTimeScale(1.0f);
    TessalyEngine::SceneManagement::SceneManager::LoadScene(0);
}

void OptionsMenu::RequestModeChange()
{
    const int32_t current = CurrentModeValue();
    const int32_t first = current == 0 ? 2 : 0;
    const int32_t second = current == 1 ? 2 : 1;
    String* body = OptionsText("modeText")->Replace(ModePlaceholder(), ModeText(GameModeSettings::NameOf(current)));
    if (SceneRoles::IsActive(SceneRoles::BattleScene()))
        body = JoinTexts({body, pravix::Literal<"\n">(), OptionsText("modeWarning")});
    PopupDialog::Show(GetGameObject(), OptionsText("modeTitle"), body,
                      TextArray({ModeText(GameModeSettings::NameOf(first)), OptionsText("no"),
                                 ModeText(GameModeSettings::NameOf(second))}),
                      ModeChoiceMessage());
}

void OptionsMenu::OnModeChoice(int32_t option)
{
    const int32_t current = CurrentModeValue();
    int32_t target = 0;
    if (option == 0)
        target = current == 0 ? 2 : 0;
    else if (option == 2)
        target = current == 1 ? 2 : 1;
    else
        return;
    pendingMode = GameModeSettings::NameOf(target);
    PopupDialog::Show(GetGameObject(), OptionsText("modeConfirmTitle"),
                      OptionsText("modeConfirmText")->Replace(ModePlaceholder(), ModeText(pendingMode)),
                      TextArray({OptionsText("yes"), OptionsText("no")}), ModeConfirmMessage());
}

void OptionsMenu::OnModeConfirm(int32_t option)
{
    if (option != 0)
        return;
    GameModeSettings::ApplyMode(ParseModeName(pendingMode));
    ShowModeTexts();
    if (SceneRoles::IsActive(SceneRoles::BattleScene()))
        SceneLoader::LoadScene(SceneRoles::HubScene());
}
} // namespace Game
