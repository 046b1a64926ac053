#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;
class GridUnit;
class KiteSpriteAnimation;
class TargetInfoView;
class KiteSpriteBase;
class KiteWidget;
class UILabel;

// The battle screen's heads-up display, one per battle scene: the text feed's popups and notices, queued
// so that those asked for in one frame appear one after another; the gauge of the hub's points; colour
// flashes and fades over a full-screen overlay; and the per-frame upkeep of the HUD. Every other script
// reaches it through Instance. Main thread only.
class MessageFeed : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MessageFeed, TessalyEngine::PravixBehaviour)
public:
    MessageFeed() = default;

    static constexpr pravix::TextConstant<"Lower"> LowerPanelPath{};
    static constexpr pravix::TextConstant<"Popups"> TextPopupParentPath{};
    static constexpr pravix::TextConstant<"Left"> LeftPanelPath{};
    static constexpr pravix::TextConstant<"Upper"> UpperPanelPath{};
    static constexpr pravix::TextConstant<"TargetInfo"> TargetInfoPath{};
    static constexpr pravix::TextConstant<"Popups/Text"> PopupPrefabPath{};
    static constexpr pravix::TextConstant<"[ffd040]"> StyledTextPrefix{};
    static constexpr pravix::TextConstant<"[ffffff]"> PlainTextPrefix{};
    static constexpr pravix::TextConstant<"[80ff80]"> NoticePrefix{};
    // The gauge label: the value and the maximum.
    static constexpr pravix::TextConstant<"{0}/{1}"> GaugeNumberFormat{};
    static constexpr pravix::TextConstant<"Hud/ActionSlot"> SlotPrefabPath{};
    static constexpr pravix::TextConstant<"Icon"> SlotIconPath{};
    static constexpr pravix::TextConstant<"Frame"> SlotFramePath{};
    static constexpr pravix::TextConstant<"Wait"> SlotWaitPath{};
    static constexpr pravix::TextConstant<"Hud/SlotMarker"> SelectionMarkerPath{};
    static constexpr pravix::TextConstant<"OnActionChosen"> ChooseActionMethod{};
    static constexpr pravix::TextConstant<"OnActionPicked"> PickActionMethod{};
    static constexpr pravix::TextConstant<"\n"> HintLineSeparator{};
    static constexpr pravix::TextConstant<": "> HintValueSeparator{};
    static constexpr pravix::TextConstant<"-"> HintRangeSeparator{};
    static constexpr pravix::TextConstant<"barPower"> PowerLabelKey{};
    static constexpr pravix::TextConstant<"barNote"> NoteKey{};
    static constexpr pravix::TextConstant<"barWaiting"> WaitingLabelKey{};
    static constexpr pravix::TextConstant<"barRecharge"> RechargeLabelKey{};
    static constexpr pravix::TextConstant<"barTurns"> TurnsKey{};
    static constexpr pravix::TextConstant<"{turns}"> TurnsPlaceholder{};
    static constexpr pravix::TextConstant<"rallyHint"> RallyHintKey{};
    static constexpr pravix::TextConstant<"rallyReady"> RallyReadyKey{};
    static constexpr pravix::TextConstant<"{name}"> PlayerNamePlaceholder{};
    static constexpr pravix::TextConstant<" "> RallyHintValueSeparator{};
    static constexpr pravix::TextConstant<"/"> RallyHintThresholdSeparator{};
    static constexpr pravix::TextConstant<"!"> RallyReadySearch{};
    static constexpr pravix::TextConstant<"!!"> RallyReadyReplacement{};
    static constexpr pravix::TextConstant<"RallyIdle"> RallyIdleSprite{};
    static constexpr pravix::TextConstant<"RallyReady"> RallyReadySound{};
    static constexpr pravix::TextConstant<"RallyRise"> RallyIntroPrefix{};
    static constexpr pravix::TextConstant<"RallyGlow"> RallyLoopPrefix{};
    static constexpr pravix::TextConstant<"ShowGaugeValue"> GaugeUpdateMethod{};
    static constexpr pravix::TextConstant<"ShrinkGauge"> GaugeStartMethod{};
    static constexpr pravix::TextConstant<"RestoreGauge"> GaugeCompleteMethod{};

    // The feed of the running scene; none before one awakes or after its scene goes, so a caller never
    // reaches a destroyed feed.
    static MessageFeed* Instance() { return TessalyEngine::Object::IsAlive(instance) ? instance.Get() : nullptr; }

    void ShowText(pravix::String* text, bool style);
    void ShowNotice(pravix::String* text);
    // Unstarted routines that add to the gauge: the amount rounded (halves to even), or as it is.
    pravix::Routine MakeTimedRoutine(float amount);
    pravix::Routine MakeRoutine(int32_t amount);
    // The unit the target panel shows; the grid cells set it for the opposing unit under the pointer.
    void SetInspectedUnit(GridUnit* unit);
    GridUnit* GetInspectedUnit();
    // The target panel's unit, or the valued object, under the pointer; none clears it. A feed without the
    // panel ignores them.
    void ShowUnitInfo(GridUnit* unit);
    void ShowObjectInfo(ActionResolver* info);
    // Resets the HUD for a new battle.
    void Init();

    // Called by name by the gauge's value tween.
    PRAVIX_MESSAGE(void, ShowGaugeValue, float value);
    PRAVIX_MESSAGE(void, ShrinkGauge);
    PRAVIX_MESSAGE(void, RestoreGauge);

    // Unstarted routines over the overlay. A flash drops an opaque colour out over the duration and leaves
    // the overlay off; a fade-in brings the colour up and leaves it on, opaque; a double flash comes up in
    // 0.25 s and drops out in 0.1 s. The alpha argument is kept by callers and not used.
    pravix::Routine MakeFlashRoutine(float duration, float red, float green, float blue, float alpha);
    pravix::Routine MakeFlashRoutineB(float duration, float red, float green, float blue, float alpha);
    pravix::Routine MakeFadeInRoutine(float duration, float red, float green, float blue, float alpha);
    pravix::Routine MakeFadeInRoutineB(float duration, float red, float green, float blue, float alpha);
    pravix::Routine MakeDoubleFlashRoutine(float red, float green, float blue, float alpha);

    // Shows the pulse panel with the flag and pulses it.
    TessalyEngine::GameObject* PulsePanel(bool flag);
    // Slides the panels to their shown or hidden places; the bars move away only when told so.
    void SetHudShown(bool shown, bool alsoBars, float duration);

    // The phase banner: bannerB in the other side's phase (the hub's input locked), else bannerA, shown
    // from its first frame for kBannerSeconds (MessageFeedBanner.cpp).
    pravix::Routine MakePhaseBannerRoutine();
    static constexpr pravix::TextConstant<"phase_banner"> BannerSound{};
    static constexpr float kBannerSeconds = 1.3f;
    static constexpr float kBannerVolume = 0.4f;
    static constexpr float kBannerSoundDelay = 0.12f;

    // The rally button's two looks.
    void ShowRallyIdleLook();
    pravix::Routine MakeRallyReadyRoutine();
    // The rally button, called by name: with the gauge at its threshold and an active unit not in its
    // special look, the button's collider goes off and the rally starts. The per-frame upkeep turns the
    // collider on again, so a press while a rally runs is refused here.
    PRAVIX_MESSAGE(void, OnRallyButton);
    // Nothing while the active unit's command runs. Otherwise the unit lets go, the party's standby units
    // step out, the button plays its rally, the HUD slides away while the hub's rally runs, and the party
    // ends in its special mode with the action bar, the units back in standby and the rally recorded for
    // the save slot and entry count.
    pravix::Routine MakeRallyRoutine();
    static constexpr pravix::TextConstant<"RallyCall"> RallySound{};
    static constexpr pravix::TextConstant<"RallyBurst"> RallyPrefix{};
    static constexpr pravix::TextConstant<"rallyUsed"> RallyRecordPrefix{};
    static constexpr pravix::TextConstant<"_"> RallyRecordSeparator{};
    static constexpr float kRallyPause = 0.1f;
    static constexpr float kRallyAnimationSeconds = 0.7f;
    static constexpr float kRallySoundVolume = 0.6f;
    // How fast the HUD comes back after a rally or strike scene that ended early.
    static constexpr float kHudReturnSeconds = 0.5f;

    // Started by name: marks the scene as running (until the next Init) and plays the strike scene. The
    // party gathers on the scene object's points around the first marked unit, large effects play, the
    // target takes kStrikeAmount, and every unit goes back to its cell.
    PRAVIX_MESSAGE(pravix::Routine, RunStrikeScene);
    static constexpr pravix::TextConstant<"RunStrikeScene"> StrikeSceneRoutineName{};
    pravix::Routine MakeStrikeSceneRoutine();
    static constexpr pravix::TextConstant<"Strike Scene"> StrikeSceneName{};
    static constexpr pravix::TextConstant<"strike_pose"> StrikePoseName{};
    static constexpr pravix::TextConstant<"strike_gather"> StrikeEffectA{};
    static constexpr pravix::TextConstant<"strike_burst"> StrikeEffectB{};
    static constexpr pravix::TextConstant<"strike_hit"> StrikeHitEffect{};
    static constexpr int32_t kStrikeAmount = 100;

    // Tints the unit widget with the active unit's colour and shows the action bar.
    void TintAndShowActionBar();
    // One slot for each shown action of the active unit but its first, while the team is in its special
    // mode; hiding destroys them. No active unit shows nothing.
    void SetActionBarShown(bool shown);
    static bool IsShownAction(ActionScriptBase* action);
    static bool IsSlotUsable(int32_t index);
    // Marks the slot of that position in the bar (from 1); marking any but the first stops the slots'
    // messages until the mark is cleared.
    void MarkSlotSelected(int32_t slot);
    void ClearSlotSelection();

    // The HUD's command buttons, called by name; each acts on the active unit, and without one raises the
    // null-reference error.
    PRAVIX_MESSAGE(void, OnEndTurnButton);
    PRAVIX_MESSAGE(void, OnStayButton);
    PRAVIX_MESSAGE(void, OnCancelButton);
    // The hub's undo of the active unit's move, run on the feed.
    PRAVIX_MESSAGE(void, OnUndoMoveButton);

    // Shows the confirm panel for the slot, or hides it for 0.
    void SetConfirmPanel(int32_t slot);
    void SetConfirmPanelIf(int32_t slot, bool condition);
    // Shows or hides the command menu, when the feed has one.
    void SetCommandMenu(bool shown);
    // With apply, the bar's selection follows the selected action: cleared for the first, else on its slot
    // when the bar has one. Without apply nothing changes.
    void RefreshActionMenu(int32_t index, bool apply);
    // The battle's result panel, active once shown.
    bool IsResultPanelShown();
    void ShowResultPanel(int32_t value);

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(slotAnchor, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(actionSlots, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(unitTint, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(actionBarShown, pravix::kFieldPublic, bool) = false;
    // The unit whose actions the shown slots hold: the bar's own state, never stored.
    PRAVIX_FIELD(actionBarUnit, pravix::kFieldPrivate, pravix::Ref<GridUnit>);
    // Its child component holds the chosen slot as a float.
    PRAVIX_FIELD(confirmPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectionMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(targetInfo, pravix::kFieldPublic, pravix::Ref<TargetInfoView>);
    PRAVIX_FIELD(upperPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(commandMenu, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(lowerPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(leftPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(textPopupParent, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(gaugeFill, pravix::kFieldPublic, pravix::Ref<KiteSpriteBase>);
    PRAVIX_FIELD(thresholdMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(thresholdMarkerMinX, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(thresholdMarkerMaxX, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rallyButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(gaugeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    // Scaled while the number counts; parent of notices.
    PRAVIX_FIELD(gaugeGroup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Disabled while idle.
    PRAVIX_FIELD(flashOverlay, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    // The running delays of the two feeds; they count down to a little below 0.
    PRAVIX_FIELD(textDelay, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(noticeDelay, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(lastText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(statusView, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(pulsePanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(bannerA, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(bannerB, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(shownGaugeValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(topBar, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(bottomBar, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fastForwardIndicator, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(hudShown, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(sceneRunning, pravix::kFieldPublic, bool) = false;
    // Foes the whole party can fell this round show the lethal marker.
    PRAVIX_FIELD(lethalMarkers, pravix::kFieldPublic, bool) = false;
    // Set while the rally routine runs, however it ends.
    PRAVIX_FIELD(rallyRunning, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(resultPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    pravix::Routine TextRoutine(float delay, bool style, pravix::String* text);
    pravix::Routine NoticeRoutine(float delay, pravix::String* text);
    pravix::Routine GaugeAddRoutine(int32_t amount);
    // Hides the rally button for a unit in its special look or of the other side, shows it for one of the
    // party, and chooses its look by the gauge.
    void UpdateRallyButton();
    // The rally hint while the gauge is short of the threshold, and once it is not.
    pravix::String* RallyHintNotReady();
    pravix::String* RallyHintReady();
    void UpdateRallyHint();
    // The hint last written and what it was made from (the gauge, the text it came from, the saved data the
    // player's name is read from): the frame rebuilds it only when one of them changed.
    pravix::Ref<pravix::String> m_RallyHint;
    pravix::Ref<pravix::String> m_RallyHintSource;
    pravix::Ref<pravix::Object> m_RallyHintStore;
    uint64_t m_RallyHintStoreChanges = 0;
    int32_t m_RallyHintValue = 0;
    int32_t m_RallyHintThreshold = 0;
    // The gauge group's scale as the scene gives it: the HUD's root is not in pixels, so the group carries
    // the pixel scale its notices are laid out in, and the counting shrink is taken from it and returns to it.
    TessalyEngine::Vector3 m_GaugeRestScale{1, 1, 1};
    TessalyEngine::GameObject* BuildSlot(GridUnit* unit, int32_t position);
    // The view's colour for a memberless unit, else its member's display colour.
    static TessalyEngine::Color UnitColour(GridUnit* unit);
    pravix::Routine GaugeBlinkRoutine();
    // Counts the label from one value to the other; a jump of more than 10 shrinks the gauge meanwhile.
    void StartGaugeTween(int32_t from, int32_t to);
    // A copy of the popup prefab's label, placed at the parent's origin.
    UILabel* MakePopup(TessalyEngine::GameObject* parent);
    static int32_t GaugeThreshold();
    static int32_t GaugeMax();

    // Clears rallyRunning however the rally ends, a stopped or failed routine included.
    struct RallyGuard
    {
        MessageFeed* feed;
        ~RallyGuard() { feed->rallyRunning = false; }
    };
    // A rally or strike scene that ends before its last step (stopped, or failed) leaves neither the
    // overlay over the battle nor the HUD away.
    struct SceneEndGuard
    {
        MessageFeed* feed;
        bool finished = false;
        ~SceneEndGuard()
        {
            if (!finished)
                feed->RecoverFromEarlyEnd();
        }
    };
    void RecoverFromEarlyEnd();

    static inline pravix::Ref<MessageFeed> instance;
};
} // namespace Game
