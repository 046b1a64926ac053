#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/world/ResolutionChoice.h"

namespace Game
{
class CameraDrift;
class KiteProgressBar;
class UILabel;

// The options screen: the two volumes and the further setting are stored as their sliders move; the
// resolution and full screen wait for the apply answer; a new language reloads the first scene and a new
// game mode made in battle returns to the hub. It answers the stick and Escape only while it has the focus.
class OptionsMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(OptionsMenu, TessalyEngine::PravixBehaviour)
public:
    using ResolutionList = pravix::List<pravix::Ref<ResolutionChoice>>;

    OptionsMenu() = default;

    static constexpr pravix::TextConstant<"Menus/Options"> PrefabPath{};
    static constexpr pravix::TextConstant<"(Clone)"> CloneMark{};
    static constexpr pravix::TextConstant<"https://example.com/tessaly"> WebAddress{};
    // The text table of the screen's labels and dialogs.
    static constexpr pravix::TextConstant<"Options"> TextTable{};
    static constexpr pravix::TextConstant<"optionSetting"> SettingKey{};
    static constexpr pravix::TextConstant<"fullScreenOn"> FullScreenOnKey{};
    static constexpr pravix::TextConstant<"fullScreenOff"> FullScreenOffKey{};
    static constexpr pravix::TextConstant<"x"> SizeSeparator{};
    static constexpr pravix::TextConstant<" "> AspectSeparator{};
    static constexpr pravix::TextConstant<"16:10"> WideAspectName{};
    static constexpr pravix::TextConstant<"16:9"> WiderAspectName{};
    static constexpr pravix::TextConstant<"3:2"> ClassicAspectName{};
    // The other aspects are named in the player's language.
    static constexpr pravix::TextConstant<"aspectOther"> OtherAspectKey{};
    // Mode n's name text is under this prefix and the mode's name.
    static constexpr pravix::TextConstant<"mode"> ModeKeyPrefix{};
    static constexpr pravix::TextConstant<"modeHint"> ModeHintKey{};
    static constexpr pravix::TextConstant<"{mode}"> ModePlaceholder{};
    static constexpr pravix::TextConstant<"OnLanguageAnswer"> LanguageAnswerMessage{};
    static constexpr pravix::TextConstant<"OnModeChoice"> ModeChoiceMessage{};
    static constexpr pravix::TextConstant<"OnModeConfirm"> ModeConfirmMessage{};
    static constexpr float kMusicShown = 2.5f;
    static constexpr float kMusicStored = 0.4f;
    static constexpr float kEffectShown = 1.5f;
    static constexpr float kSettingStep = 0.05f;

    // The menu under the interface root of the main camera.
    static OptionsMenu* Open();
    // The aspect name of a width and height.
    static pravix::String* AspectName(int32_t width, int32_t height);

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    void FitToLayout();
    PRAVIX_MESSAGE(void, OpenWebPage);
    void RefreshSocialButtons();
    PRAVIX_MESSAGE(void, OnMusicSlider);
    PRAVIX_MESSAGE(void, OnEffectSlider);
    PRAVIX_MESSAGE(void, OnSettingSlider);
    PRAVIX_MESSAGE(void, OnResolutionSlider);
    PRAVIX_MESSAGE(void, ToggleFullScreen);
    PRAVIX_MESSAGE(void, OnApplyAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnCloseButton) { Close(); }
    void Close();
    PRAVIX_MESSAGE(void, ShowSubPanel);
    void HideSubPanel();
    PRAVIX_MESSAGE(void, RequestLanguage, pravix::String* name);
    PRAVIX_MESSAGE(void, OnLanguageAnswer, int32_t option);
    PRAVIX_MESSAGE(void, RequestModeChange);
    PRAVIX_MESSAGE(void, OnModeChoice, int32_t option);
    PRAVIX_MESSAGE(void, OnModeConfirm, int32_t option);

    PRAVIX_FIELD(musicSlider, pravix::kFieldPublic, pravix::Ref<KiteProgressBar>);
    PRAVIX_FIELD(effectSlider, pravix::kFieldPublic, pravix::Ref<KiteProgressBar>);
    PRAVIX_FIELD(hideOnOpen, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(showOnOpen, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(resolutionSlider, pravix::kFieldPublic, pravix::Ref<KiteProgressBar>);
    PRAVIX_FIELD(resolutionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(fullScreenMark, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fullScreenLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(socialHiddenA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(socialHiddenB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(socialShown, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(settingSlider, pravix::kFieldPublic, pravix::Ref<KiteProgressBar>);
    PRAVIX_FIELD(modeButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(modeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(languageMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(subPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(resolutions, pravix::kFieldPublic, pravix::Ref<ResolutionList>);
    PRAVIX_FIELD(resolutionIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(fullScreen, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(pendingLanguage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pendingMode, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(cameraDrift, pravix::kFieldPublic, pravix::Ref<CameraDrift>);

private:
    void ShowFullScreen();
    void ShowModeTexts();
};
} // namespace Game
