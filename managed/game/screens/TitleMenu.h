#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ContentEntry;
class PickTarget;
class SpriteView;
class UILabel;

namespace TitleMenuText
{
inline constexpr pravix::TextConstant<"TitleTheme"> TitleMusic{};
inline constexpr pravix::TextConstant<"v"> VersionPrefix{};
inline constexpr pravix::TextConstant<"\n"> TextPrefix{};
inline constexpr pravix::TextConstant<"quitTitle"> QuitTitleKey{};
inline constexpr pravix::TextConstant<"quitBody"> QuitBodyKey{};
inline constexpr pravix::TextConstant<"quitOption"> QuitOptionKey{};
inline constexpr pravix::TextConstant<"cancelOption"> CancelOptionKey{};
inline constexpr pravix::TextConstant<"TitleMenu: quitting at the player's request"> QuitLogMessage{};
inline constexpr pravix::TextConstant<"ShowChosenMode"> ModeMessage{};
inline constexpr pravix::TextConstant<"North Road"> RouteName1{};
inline constexpr pravix::TextConstant<"River Road"> RouteName2{};
inline constexpr pravix::TextConstant<"Hill Road"> RouteName3{};
inline constexpr pravix::TextConstant<"https://www.tessaly.net/"> WebPageAddress{};
// The menu text table every localised text of the title menu comes from.
inline constexpr pravix::TextConstant<"Menu"> MenuTextTable{};
inline constexpr pravix::TextConstant<"SaveButton"> SaveButtonSprite{};
inline constexpr pravix::TextConstant<"SaveButtonSelected"> SelectedSaveButtonSprite{};
inline constexpr pravix::TextConstant<"mode_"> ModeKeyPrefix{};
inline constexpr pravix::TextConstant<"yyyy-MM-dd HH:mm"> SaveDateFormat{};
inline constexpr pravix::TextConstant<": "> LabelSeparator{};
inline constexpr pravix::TextConstant<"1 "> OneHourPrefix{};
inline constexpr pravix::TextConstant<"\n"> DeleteBodyPrefix{};
// Names of the member views' animations, as the unit atlases name their frames.
inline constexpr pravix::TextConstant<"walk"> FrontRowAnimation{};
inline constexpr pravix::TextConstant<"idle"> BackRowAnimation{};
inline constexpr pravix::TextConstant<"saveSlotCaption"> SlotCaptionKey{};
inline constexpr pravix::TextConstant<"saveProgressCaption"> ProgressCaptionKey{};
inline constexpr pravix::TextConstant<"saveDateCaption"> DateCaptionKey{};
inline constexpr pravix::TextConstant<"playTimeCaption"> PlayTimeCaptionKey{};
inline constexpr pravix::TextConstant<"playTimeUnderAnHour"> UnderAnHourKey{};
inline constexpr pravix::TextConstant<"playTimeOneHour"> OneHourKey{};
inline constexpr pravix::TextConstant<"playTimeHours"> HoursKey{};
inline constexpr pravix::TextConstant<"deleteTitle"> DeleteTitleKey{};
inline constexpr pravix::TextConstant<"deleteBody"> DeleteBodyKey{};
inline constexpr pravix::TextConstant<"deleteOption"> DeleteOptionKey{};
// The name a new game's first stage is given.
inline constexpr pravix::TextConstant<"Homeland"> DefaultSlotName{};
// A new game's first mission plays in the battle scene; every other start goes to the menu scene, the
// same two scenes a completed entry returns through.
inline constexpr pravix::TextConstant<"Battle"> FirstMissionScene{};
inline constexpr pravix::TextConstant<"Menu"> BaseScene{};
// A new game names its player, sets up its team and picks its leader here before its first mission.
inline constexpr pravix::TextConstant<"NewGame"> NewGameScene{};
} // namespace TitleMenuText

// The title scene's menu: the main buttons over two turning decorations, the new-game panel and, as its
// second state, the save-file screen, which shows one save file at a time. The main panel's active state
// is the menu's state. Touch drives it through the pointer picker; a controller moves a selection over
// the main buttons. Main thread only.
class TitleMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TitleMenu, TessalyEngine::PravixBehaviour)
public:
    using ComponentList = pravix::List<pravix::Ref<TessalyEngine::Component>>;
    using ViewList = pravix::List<pravix::Ref<SpriteView>>;

    TitleMenu() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    // The scene's buttons send these by name.
    PRAVIX_MESSAGE(void, OpenNewGamePanel);
    PRAVIX_MESSAGE(void, ChooseMode, int32_t mode);
    PRAVIX_MESSAGE(void, ConfirmNewGame);
    PRAVIX_MESSAGE(void, Continue);
    PRAVIX_MESSAGE(void, OpenOverlayScreen);
    PRAVIX_MESSAGE(void, ShowPanelA);
    PRAVIX_MESSAGE(void, ShowPanelB);
    PRAVIX_MESSAGE(void, QuitNow);
    PRAVIX_MESSAGE(void, OpenWebPage);
    PRAVIX_MESSAGE(void, OpenSaveScreen);
    PRAVIX_MESSAGE(void, OnQuitAnswered, int32_t option);

    PRAVIX_MESSAGE(void, SelectSaveFile, float index);
    PRAVIX_MESSAGE(void, OnDeleteAnswered, int32_t option);

    void EnterMainScreen();
    void PlaceMenuCursor();
    void SetSaveButtonsVisible(bool show);
    void AskQuit();
    void FinishNewGame();
    // The new game's set-up screens while its name entry is pending; else the battle the application's quit
    // left, else the first mission of a new game while it is open, in the battle scene; else the menu scene.
    static void StartPlaying();
    static ContentEntry* EntryInProgress();
    void ShowSaveScreen();
    // False when the file does not load: the texts stay and no button is marked.
    bool ShowSaveFile(float index);
    void StepSaveFile(int32_t step);
    void AskDeleteSave();

    static constexpr float kStickThreshold = 0.9f;
    static constexpr int32_t kBackKey = 27;
    static constexpr int32_t kShortcutKey = 307;
    static constexpr float kSpinnerTurnDegrees = 720.0f;
    static constexpr float kSpinnerSeconds = 60.0f;

    PRAVIX_FIELD(continueButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(emblem, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(mainPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(quitButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(spinnerA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(spinnerB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(saveButtons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<PickTarget>>>);
    PRAVIX_FIELD(newGamePanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panelB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(versionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(savePanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(saveNameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(saveDateLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(saveProgressLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(playTimeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(saveModeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(frontRowViews, pravix::kFieldPublic, pravix::Ref<ViewList>);
    PRAVIX_FIELD(backRowViews, pravix::kFieldPublic, pravix::Ref<ViewList>);
    PRAVIX_FIELD(pageArrows, pravix::kFieldPublic, pravix::Ref<pravix::Array<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(selectedSave, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(chosenMode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(selectedButton, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stickLatched, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(mainButtons, pravix::kFieldPublic, pravix::Ref<ComponentList>);

    // The menu text table's text of the key; empty when it has none.
    static pravix::String* MenuText(pravix::String* key);

private:
    TessalyEngine::GameObject* EmblemDecorationObject();
    void StartSpinner(TessalyEngine::GameObject* spinner, float degrees);
    void ShowContinueButton();
    void UpdateMainScreen();
    void UpdateSaveScreen();
    void ShowPageArrows();
    static void MarkSaveButton(PickTarget* button, bool marked);
    // Leaves out of saveFiles every file that does not load, each told by the store's notice and left on
    // disk as it is, so that Continue and the save screen offer only files the game can go on with.
    void KeepLoadableSaveFiles();
    void LogShownSave();

    bool m_SaveFilesChecked = false;
};
} // namespace Game
