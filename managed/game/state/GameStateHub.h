#pragma once
#include <cstdint>
#include <optional>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/GameDataStore.h"

namespace Game
{
class ActionResolver;
class BoardObject;
class CountdownMarker;
class RoundActor;
class SpawnRule;
class GridUnit;
class HelmDevice;
class TeamMember;

// The state of one battle on the grid board, reached by the battle's scripts through Instance. One per
// battle scene, not kept across scene loads. Main thread only.
class GameStateHub : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameStateHub, TessalyEngine::PravixBehaviour)
public:
    GameStateHub();

    static pravix::String* ObjectName() { return pravix::Literal<"GameStateHub">(); }
    static pravix::String* MissingMemberText()
    {
        return pravix::Literal<"GameStateHub: no party unit of member id ">();
    }
    // The answer of SelectFirstEligible when nobody may act.
    static constexpr int32_t kNoneEligible = 2147483647;
    // FindNearestPartyUnit takes only units strictly nearer than this.
    static constexpr float kNearestBound = 100.0f;

    // The scene's hub; made on an object of its own when there is none.
    static GameStateHub* Instance();
    // The hub of the battle under way, or null: unlike Instance it makes none.
    static GameStateHub* Current();

    // The unit at activeIndex; none when the index is outside the list.
    GridUnit* GetActiveUnit();
    // A new list of the party's units.
    pravix::List<pravix::Ref<GridUnit>>* CopyUnits();
    // Present, not spent this turn (done, or acted and moved), active and standing.
    bool IsEligible(int32_t index);
    // The first eligible party index from start onward (backward), wrapping within the party. A party with
    // nobody eligible answers the start itself instead of scanning for ever.
    int32_t NextEligibleIndex(int32_t start);
    int32_t PreviousEligibleIndex(int32_t start);
    // The first eligible index of the whole list whose resolver is enabled, stored in activeIndex;
    // kNoneEligible, activeIndex kept, when there is none.
    int32_t SelectFirstEligible();
    // The first party unit of the member id, else -1 with an error line.
    int32_t IndexOfMemberId(int32_t memberId);
    // Every present, active unit of group 1 whose resolver is enabled.
    pravix::List<pravix::Ref<GridUnit>>* ListActiveSideOneUnits();
    // One of ListActiveSideOneUnits outside the content lists' marked units, at random; none when there is
    // none.
    GridUnit* PickRandomSideOneUnit();
    // The units of the unit's group, itself aside, on the occupied cells of the square of half-width radius
    // around its cell, column by column.
    pravix::List<pravix::Ref<GridUnit>>* FindSameSideAround(GridUnit* unit, int32_t radius);
    // The resolvers of the given group on the occupied cells of the square around (x, y), the point aside.
    pravix::List<pravix::Ref<ActionResolver>>* FindUnitsInSquare(int32_t group, int32_t radius, float x, float y);
    bool IsInputFree() { return !inputLocked; }
    // The party unit diagonally nearest the unit's cell, the earlier of equals; none at kNearestBound or more.
    GridUnit* FindNearestPartyUnit(GridUnit* unit);
    // The entry of units that is the unit itself, else none.
    GridUnit* FindListedUnit(GridUnit* unit);
    // Every party unit back to full health.
    void HealParty();
    // Every active unit behind the party takes kDefeatAmount from the active unit through its resolver, every
    // board object of the layout drops to 0 and the active unit waits. Reached by name from a UI binding.
    void DefeatNonPartyUnits();
    static constexpr int32_t kDefeatAmount = 9999;
    // The player profile's roster.
    static pravix::List<pravix::Ref<TeamMember>>* GetRoster();
    // The party's units; a memberless one only when its object's name holds the listed-guest text.
    pravix::List<pravix::Ref<GridUnit>>* ListPartyUnits();
    // The unit leaves the battle: out of the unit list (the party's count and the active index following)
    // and the spare units, its cell left to its caller.
    void LeaveBattle(GridUnit* unit);

    // Tweens the camera controller's camera to the wide or close size, on screens of form class 0 only.
    void ZoomCameraOut();
    void ZoomCameraIn();
    // The zoom tweens' update: the zoom camera's orthographic size.
    void ApplyZoom(float size);
    // A party view's highlight look (back to idle when on), while the first unit shows its alternate look
    // and the unit stands; indices outside 0 to 6 are ignored. The director's talk effects.
    void SetUnitHighlight(int32_t index, bool on);
    // The message feed's routine with 100.
    void ShowFeedRoutine();
    // Plays the named board object's animation from its first frame and ends when it stops; one that
    // loops (or a view at 0 frames a second) is let go after kAnimationWaitFrames with a warning.
    static pravix::Routine MakeBoardAnimationRoutine(pravix::String* name);
    // A unit reached (x, y): on a board-object cell, after 0.2 s, the first board object standing there runs
    // its routine for the unit on the hub.
    pravix::Routine MakeArrivalRoutine(GridUnit* unit, float x, float y);
    // Makes the unit the active one: the active unit is released and the unit's turn starts. Nothing while
    // a switch runs, for the active unit itself, or while the active unit takes no commands.
    pravix::Routine MakeSwitchUnitRoutine(GridUnit* unit);
    // The unit's turn, or that of the active unit another was switched to in it, is under way: what the
    // phase's wait on the unit's turn waits for.
    bool IsTurnRunning(GridUnit* unit);
    static constexpr float kArrivalPause = 0.2f;
    // The scene scripts' board commands: the cell (x, y), when there is one, closed (kind 0, hidden) or
    // opened (shown, kind 1); every widget under the named object fading to the alpha over 0.5 s.
    static pravix::Routine MakeCellSwitchRoutine(bool closed, float x, float y);
    static pravix::Routine MakeFadeObjectRoutine(pravix::String* objectName, float alpha);
    // A placement of a scene script's spawn entry and a named unit's focus: routines the script waits for
    // that hold what they were given (the placement its hub too) and end in their first step.
    pravix::Routine MakePlacementRoutine(int32_t value, int32_t order, pravix::Object* subject, bool flag,
                                         int32_t count, pravix::Object* place, float amount);
    static pravix::Routine MakeNamedFocusRoutine(pravix::String* unitName);
    // The camera to the cell of the board's focus point: the first two number fields of that scene object.
    static pravix::Routine MakePanToBoardFocusRoutine();

    // The director's unit commands (bodies in battle/). A kind is the director's character value; 9 names a
    // listed unit of the content lists and 15 a memberless unit by its content index. A command that finds
    // nobody logs what it looked for and ends.
    // The unit's view plays the animation, the routine waits its frames at 10 a second, then a next animation
    // (when named) loops and the seconds pass.
    pravix::Routine MakeUnitAnimationRoutine(int32_t kind, int32_t index, pravix::String* name, bool loop,
                                             int32_t framesPerSecond, pravix::String* nextName, float seconds);
    // Neither flag: the walk by path. Otherwise the unit leaves its cell with the vanish look, walks straight
    // to the cell's stand point unless snapped (the camera following when told), and takes the cell. Last it
    // faces the sign's way.
    pravix::Routine MakeMoveUnitRoutine(int32_t kind, bool facingSign, bool snap, bool walk, int32_t index, bool camera,
                                        float x, float y);
    // A hit or heal of the fraction of the unit's maximum, resolved with its number shown; nobody, nothing.
    pravix::Routine MakeHitFractionRoutine(int32_t character, float fraction);
    pravix::Routine MakeHealFractionRoutine(int32_t character, float fraction);
    // firstStage takes the flag; every party view but the memberless ones outside the transforming content
    // indices transforms, the last party index waited for.
    pravix::Routine MakeTransformPartyRoutine(bool flag);
    // The party walks to a row beginning two cells left of the named board object, the first unit leading
    // to the cell after the row with the camera on it.
    pravix::Routine MakePartyToPointRoutine(pravix::String* pointName, bool mirror);
    // The camera on the unit, which stands again at full health on its cell, then kRevivePause.
    pravix::Routine MakeReviveRoutine(GridUnit* unit);
    pravix::Routine MakeReviveListedRoutine(int32_t contentIndex);
    pravix::Routine MakeReviveMemberRoutine(int32_t character);
    pravix::Routine MakeReviveKindRoutine(int32_t character, int32_t contentIndex);
    // The listed unit of the name index blinks out (with a leave effect and sound when told) and leaves the
    // board and the lists.
    pravix::Routine MakeBlinkRemoveRoutine(int32_t nameIndex, bool effect);
    // The listed unit of the content index frozen (its cell blocked, its resolver off) or released.
    static pravix::Routine MakeBlockListedRoutine(int32_t contentIndex, bool hide);
    // Departures. The unit leaves through the named board point (the camera on the point, the walk there,
    // the point's routine) or vanishes on its cell in the member's colour; either way it is destroyed and
    // out of units (a party unit lowering partySize), then a random kLeavePauseMin to kLeavePauseMax.
    pravix::Routine MakeUnitLeaveRoutine(pravix::String* pointName, GridUnit* unit, bool vanish);
    pravix::Routine MakeMemberLeaveRoutine(pravix::String* pointName, int32_t character, bool vanish);
    pravix::Routine MakeSecondGroupLeaveRoutine(pravix::String* pointName, int32_t contentIndex, bool vanish);
    // The first listed unit leaves through the named point and the listed units.
    pravix::Routine MakeListedLeaveRoutine(pravix::String* pointName);
    // Every standing opposing unit leaves through its nearest board point (the first of equals), in turn.
    pravix::Routine MakeOpponentsLeaveRoutine();
    // Every active opposing unit vanishes on its cell, in turn.
    pravix::Routine MakeVanishOpponentsRoutine();
    // Every active listed unit of the content index vanishes, in list order.
    pravix::Routine MakeRemoveListedRoutine(int32_t contentIndex);
    // The unit walks to (x, y) and goes through the point, out of units (and, listed, out of the lists and
    // destroyed); a unit of group 0 lowers partySize.
    pravix::Routine MakeLeaveThroughPointRoutine(BoardObject* point, GridUnit* unit, float x, float y);
    static pravix::String* VanishEffectPrefix() { return pravix::Literal<"vanish_">(); }
    static pravix::String* VanishSoundPrefix() { return pravix::Literal<"unit_vanish_">(); }
    static pravix::String* MemberLeaveAnimation() { return pravix::Literal<"farewell">(); }
    static pravix::String* OpponentVanishEffect() { return pravix::Literal<"fade_out">(); }
    static pravix::String* ListedVanishEffect() { return pravix::Literal<"listed_out">(); }
    static pravix::String* ListedVanishSound() { return pravix::Literal<"listed_vanish">(); }
    static pravix::String* NoListedUnitText() { return pravix::Literal<"GameStateHub: no listed unit to leave">(); }
    static pravix::String* NoExitText() { return pravix::Literal<"GameStateHub: no board point near ">(); }
    static constexpr float kLeavePauseMin = 0.2f;
    static constexpr float kLeavePauseMax = 0.4f;
    static constexpr float kVanishSeconds = 0.5f;
    static constexpr float kOpponentVanishSeconds = 0.1f;
    static constexpr float kListedVanishSeconds = 0.2f;
    static constexpr int32_t kExitReach = 200;
    // Board changes. Keeping the units is the quick change; otherwise the opponents leave, the new layout
    // comes in behind a black fade (behind transitionObject and the camera's filters for a transition
    // board) with no units, and the camera pans to its centre.
    pravix::Routine MakeBoardChangeRoutine(pravix::String* layoutName, bool keepUnits);
    // Behind a short fade the layout changes under the units: the party and the standing opponents take
    // their cells on it again.
    pravix::Routine MakeQuickBoardChangeRoutine(pravix::String* layoutName);
    // The listed unit's introduction, an extra scene loaded beside the battle with the HUD hidden; a scene
    // stopped early is played again after the pulse panel. The first save slot shows its scene prefab first.
    pravix::Routine MakeUnitIntroRoutine(int32_t contentIndex);
    static pravix::String* FirstSlotScenePath() { return pravix::Literal<"Scenes/FirstSlotIntro">(); }
    static pravix::String* UnitIntroSceneName() { return pravix::Literal<"UnitIntro">(); }
    static pravix::String* UnitIntroPlayerName() { return pravix::Literal<"Intro Player">(); }
    static pravix::String* NoIntroNameText() { return pravix::Literal<"GameStateHub: no listed unit name at ">(); }
    static pravix::String* NoIntroPlayerText() { return pravix::Literal<"GameStateHub: the intro scene has no ">(); }
    static pravix::String* IntroLoadWaitText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the intro scene to load">();
    }
    static pravix::String* IntroPlayerWaitText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the intro scene's player to finish">();
    }
    static pravix::String* PulsePanelWaitText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the pulse panel to close">();
    }
    // The named prop of the layout plays its animation of the prefix (the camera on it), then the seconds.
    pravix::Routine MakeObjectAnimationRoutine(pravix::String* objectName, pravix::String* prefix, bool loop,
                                               int32_t framesPerSecond, float seconds);
    // The six boards changed to behind transitionObject and the main camera's first two filters.
    static bool IsTransitionBoard(pravix::String* layoutName);
    static pravix::String* FirstFrameSuffix() { return pravix::Literal<"_00">(); }
    static pravix::String* MissingPropText() { return pravix::Literal<": no prop of that name">(); }
    static constexpr float kBoardFadeSeconds = 0.5f;
    static constexpr float kQuickFadeSeconds = 0.1f;
    // The team's rally around the active unit: the opponents beside it are thrown back, the party is healed
    // and recharged and walks into a cross around it, the rally's reaction plays and, with rallyVoice, the
    // party transforms and the HUD slides in. Each wait for units to arrive ends after kRallyWaitFrames.
    pravix::Routine MakeRestRoutine();
    // Set, the rally speaks and ends in the party's special mode.
    bool rallyVoice = true;
    static constexpr int32_t kRallyEvent = 15;
    static constexpr float kThrowFactor = 2.5f;
    static constexpr int32_t kRallyWaitFrames = 600;
    static pravix::String* RallySound() { return pravix::Literal<"rally_horn">(); }
    static pravix::String* RallyVoicePrefix() { return pravix::Literal<"voice_rally_">(); }
    static pravix::String* RallyWaitText() { return pravix::Literal<"GameStateHub: the rally gave up waiting for ">(); }
    static pravix::String* FirstRallyScenePath() { return pravix::Literal<"Scenes/FirstRally">(); }
    static pravix::String* NoFirstRallySceneText()
    {
        return pravix::Literal<"GameStateHub: no first-rally scene at ">();
    }
    // Arrivals. The content lists' spawn routines at the named spawn point, waited for: a group of content
    // indices (the timed one waiting between its units), or a wave of the spawn table.
    pravix::Routine MakeGroupSpawnRoutine(pravix::String* pointName, int32_t kind, pravix::List<int32_t>* indices);
    pravix::Routine MakeTimedGroupSpawnRoutine(pravix::String* pointName, int32_t kind, pravix::List<int32_t>* indices);
    pravix::Routine MakeWaveRoutine(pravix::String* waveName);
    // The roster member of the character arrives at the point (firstStage taking the special flag while it is
    // clear); unless it walks in, it then moves to the cell to face. Every opposing unit turns to its nearest
    // party unit.
    pravix::Routine MakeMemberSpawnRoutine(pravix::String* pointName, int32_t character,
                                           std::optional<TessalyEngine::Vector2> face, bool facingSign,
                                           std::optional<bool> walkIn, bool specialFlag, bool entryFlag);
    // The second group's unit of the content index arrives at the point and, unless it walks in, moves to
    // the cell to face. The last flag is the director's and changes nothing here.
    pravix::Routine MakeSecondGroupSpawnRoutine(pravix::String* pointName, int32_t contentIndex,
                                                std::optional<TessalyEngine::Vector2> face, bool facingSign,
                                                std::optional<bool> walkIn, bool entryFlag, bool flagB);
    static pravix::String* NoFaceCellText()
    {
        return pravix::Literal<"GameStateHub: no cell to place the arrival on">();
    }
    static pravix::String* NoRosterMemberText()
    {
        return pravix::Literal<"GameStateHub: no roster member of member id ">();
    }
    // The index of the unit in units, -1 when it is not there.
    int32_t IndexOfUnit(GridUnit* unit);
    static bool IsTransformingIndex(int32_t contentIndex);
    static pravix::String* MissingCommandUnitText()
    {
        return pravix::Literal<"GameStateHub: no unit for the command ">();
    }
    static pravix::String* MissingPointText() { return pravix::Literal<": no board point of that name">(); }
    static pravix::String* MoveVanishAnimation() { return pravix::Literal<"vanish">(); }
    static pravix::String* RestoreAnimation() { return pravix::Literal<"restore">(); }
    static pravix::String* HitEffectName() { return pravix::Literal<"hit_spark">(); }
    static pravix::String* BlinkLeavePrefix() { return pravix::Literal<"leave_">(); }
    static pravix::String* BlinkLeaveSuffix() { return pravix::Literal<"_burst">(); }
    static pravix::String* BlinkLeaveSound() { return pravix::Literal<"unit_leave">(); }
    static constexpr float kRevivePause = 0.2f;
    static constexpr float kEffectFrameSeconds = 0.1f;

    static pravix::String* ZoomCameraName() { return pravix::Literal<"Battle Camera">(); }
    static pravix::String* ZoomMethod() { return pravix::Literal<"ApplyZoom">(); }
    static pravix::String* GuestText() { return pravix::Literal<"Guest">(); }
    static pravix::String* HighlightOnName() { return pravix::Literal<"talk_end">(); }
    static pravix::String* HighlightOffName() { return pravix::Literal<"talk">(); }
    static pravix::String* MissingAnimationText() { return pravix::Literal<": no board object of that name">(); }
    static pravix::String* MissingAnimatedPartText()
    {
        return pravix::Literal<"GameStateHub: the board object has no animated part: ">();
    }
    static pravix::String* LoopingAnimationText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the board animation of ">();
    }
    static constexpr float kZoomOutSize = 0.27f;
    static constexpr float kZoomInSize = 0.225f;
    static constexpr int32_t kAnimationWaitFrames = 600;

    // Registers the hub as the scene's.
    PRAVIX_MESSAGE(void, Awake);
    // The intro's fast-forward while the feed holds the focus; after the intro the stage's goal checks, the
    // keys and controls that switch the active unit, and the loss once no party unit stands, which stops the
    // round loop and shows the result panel.
    PRAVIX_MESSAGE(void, Update);
    static constexpr int32_t kTabKey = 9;
    static constexpr int32_t kReturnKey = 13;
    static constexpr int32_t kSpaceKey = 32;
    static constexpr int32_t kKeypadEnterKey = 271;
    static constexpr int32_t kFastForwardControl = 18;
    static constexpr int32_t kPreviousUnitControl = 21;
    static constexpr int32_t kNextUnitControl = 22;
    static constexpr float kTouchHoldSeconds = 0.7f;
    static constexpr float kFastForwardScale = 4.0f;
    static pravix::String* RoundLoopName() { return pravix::Literal<"MakeRoundLoop">(); }

    // The action bar's buttons. Choosing the selected action again confirms it back to the first action and
    // the move cells; another opens the menu for it. Either way the unit selects the result.
    void OnActionChosen(float choice);
    // Kept or already selected: a new choice closes the menu and selects it in place of the move cells.
    // Otherwise the menu closes and the unit goes back to its move cells and first action.
    void OnActionPicked(bool keep, int32_t choice);
    static pravix::String* ActionConfirmSound() { return pravix::Literal<"menu_confirm">(); }
    static constexpr float kMenuSoundVolume = 0.7f;

    // Every unit of the battle, the party's first.
    PRAVIX_FIELD(units, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridUnit>>>);
    // The party's units lead the unit list.
    PRAVIX_FIELD(partySize, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(activeIndex, pravix::kFieldPublic, int32_t) = 0;
    // The grid cells' path markers are spawned under it.
    PRAVIX_FIELD(markerTransform, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    // While set the player cannot switch the active unit: the other side's phase.
    PRAVIX_FIELD(inputLocked, pravix::kFieldPublic, bool) = false;
    // The campaign's first stage: shakes are stronger and typed text holds back the keys.
    PRAVIX_FIELD(firstStage, pravix::kFieldPublic, bool) = false;
    // The battle is won.
    PRAVIX_FIELD(battleFinished, pravix::kFieldPublic, bool) = false;
    // What the action being prepared would deal.
    PRAVIX_FIELD(preparedAmount, pravix::kFieldPublic, int32_t) = 0;
    // A volley has been used in this battle; a goal rule reads it.
    PRAVIX_FIELD(flaggedActionUsed, pravix::kFieldPublic, bool) = false;
    // The board objects that still count down to acting.
    PRAVIX_FIELD(countdownMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<CountdownMarker>>>);
    // The battle gauge's points.
    PRAVIX_FIELD(carriedValue, pravix::kFieldPublic, int32_t) = 0;
    // The stage of the current entry being played: the index into its per-stage lists.
    PRAVIX_FIELD(stageIndex, pravix::kFieldPublic, int32_t) = -1;
    // Until the battle start ends the intro, and while a cleared stage is shown.
    PRAVIX_FIELD(introRunning, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(sceneObjectA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(sceneObjectB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(battleValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(battleTime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(roundNumber, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(actionCount, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(resolveCount, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(counterA, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(counterB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(eventFlag, pravix::kFieldPublic, bool) = false;
    // Set by a mark that breaks the stage's rules, for the stage set-up to clear.
    PRAVIX_FIELD(ruleBreakFlag, pravix::kFieldPublic, bool) = false;
    // Opposing units fallen so far.
    PRAVIX_FIELD(defeatCount, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(restoreOnStageEnd, pravix::kFieldPublic, bool) = true;
    // Clear only while a cell click is handled.
    PRAVIX_FIELD(cellGuard, pravix::kFieldPublic, bool) = true;
    // Keeps two unit switches from overlapping.
    PRAVIX_FIELD(switchingUnit, pravix::kFieldPublic, bool) = false;
    // The battle is lost.
    PRAVIX_FIELD(battleOver, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(tuningA, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(tuningB, pravix::kFieldPublic, int32_t) = 15;
    PRAVIX_FIELD(tuningC, pravix::kFieldPublic, int32_t) = 20;
    PRAVIX_FIELD(tuningD, pravix::kFieldPublic, int32_t) = 25;
    PRAVIX_FIELD(tuningE, pravix::kFieldPublic, int32_t) = 40;
    PRAVIX_FIELD(startRealtime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(fastForwardUsed, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(transitionObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Seconds touches have been down during the intro.
    PRAVIX_FIELD(touchHoldTime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(spareUnits, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridUnit>>>);

    // The battle's flow (GameStateHubFlow.cpp, GameStateHubStages.cpp) and its record (GameStateHubRecord.cpp).
    // Prepares the battle: the intro's lock, the gauge, the stage names, the music, the board and the feed,
    // then starts the battle start. The result panel's restart calls it again.
    PRAVIX_MESSAGE(void, Start);
    // The current entry's battle state (GameStateHubEntrySetUp.cpp): the turn state, the stage names, the
    // entry's music and board.
    void SetUpEntry();
    // The entry's intro, 0.5 s, the first stage's goals begun, the director's opening, the stage objects,
    // the stage progression, the stage panel; then the record and the round loop. A battle the quit left with
    // its round's state goes straight into that round instead.
    pravix::Routine MakeBattleStartRoutine();
    // One round: the party's phase, the other side's, the countdowns and round actors; then a fresh copy of
    // itself by RoundLoopName. Started and stopped only by that name.
    PRAVIX_MESSAGE(pravix::Routine, MakeRoundLoop);
    // Nothing unless the stage is cleared (one frame then); a cleared stage goes to the next stage, or the
    // battle is won; a story entry moves on to its next entry.
    pravix::Routine MakeStageRoutine();
    // The entry a story entry moves on to: a next name ending in a digit as it stands, any other followed by
    // the current campaign stage's name.
    static pravix::String* NextStoryEntryName(pravix::String* next);
    // The reinforcements of a battle of the spawning mode, by its first spawn rule.
    pravix::Routine MakeRoundOpeningRoutine();
    // Every present unit's effects of the phase run; an effect that leaves no turn spends its unit's turn.
    pravix::Routine MakePhaseRoutine(int32_t phase);
    // Every countdown marker at no rounds left fires, in list order, one after the other.
    pravix::Routine MakeCountdownCheckRoutine();
    // The prefab over a black fade until its copy destroys itself (bounded); the fade always comes back.
    // Shown for a loss, the copy also goes once the battle is no longer lost (a retry or a restart), so the
    // battle taken up again is not hidden behind it.
    pravix::Routine MakeOverlayRoutine(TessalyEngine::GameObject* prefab, bool whileLost = false);
    // The active unit back on the cell its last move began from, free to act again; nothing unless it holds
    // control and has moved, or while another unit stands on that cell.
    pravix::Routine MakeUndoMoveRoutine();
    static pravix::Routine MakeWaitFrameRoutine();
    // Every party unit leaves standby and, with a roster member, charges its actions by its scaled stat.
    void ChargePartyActions();
    // The current and next campaign stage's names kept in the store across the battle, and put back.
    static void StoreStageNames();
    static void RestoreStageNames();
    // The battle's units, board objects, music and gauge into the store; and back after a lost battle.
    void SaveBattle();
    void ResumeBattle();
    // ResumeBattle's restore with the round loop starting at the given round, the units from the given record
    // (the stored battle record when none is given).
    void RestoreBattle(int32_t round, GameDataStore::IntMap* unitRecord = nullptr);
    // A battle left by the application's quit (GameStateHubResume.cpp): recorded as its current round began,
    // for the next launch, which resumes it in place of the fresh stage when the battle start reaches the
    // record. Nothing before the first round or after the battle's end.
    void RecordBattleInProgress();
    // True once when the store holds a record of this entry left at the stage the battle start has reached;
    // the mark is taken, so a later quit records afresh. A record of another entry or stage is dropped.
    // A record left in a later stage counts too: the stages before it were cleared in the earlier launch.
    // The round's state and the party's members come back too, null for a record written before they were
    // kept.
    bool TakeBattleInProgress(int32_t& stage, int32_t& round, pravix::Ref<GameDataStore::IntMap>& reinforcements,
                              pravix::Ref<GameDataStore::IntMap>& goals, pravix::Ref<GameDataStore::IntMap>& state,
                              pravix::Ref<GameDataStore::IntMap>& members);
    // A record of this entry with its round's state brings the party back itself, so the battle start need
    // not play the opening that brings it; an older one is taken after the opening, as it always was.
    bool HasRoundStateRecord();
    // The taken record played back: the stages before the recorded one are passed as cleared (their goals as
    // the record left them, their per-stage clearing entries used up), the reinforcements the quit left on the
    // board come again (by content index, under their recorded identifiers), then the battle is restored at
    // the round and every unit holds its cell.
    // The opening is not played again: its scripts up to the recorded stage are dropped, and the round loop
    // starts with the recorded round's state put back. A round begun under its stage's start (a later stage's
    // first) has the rest of that start run again over it.
    pravix::Routine MakeBattleResumeRoutine(int32_t stage, int32_t round, GameDataStore::IntMap* reinforcements,
                                            GameDataStore::IntMap* goals, GameDataStore::IntMap* state,
                                            GameDataStore::IntMap* members);
    // What the quit records is the battle as its current round began (GameStateHubRoundState.cpp): a round
    // played again from there, with the same draws, the foes' threat lists, the units' charges, cooldowns and
    // effects' counts, the goals' progress and the hub's counts, goes on as the run never left does.
    void RecordRoundStart();
    void ApplyRoundState(GameDataStore::IntMap* state);
    // The round loop's first step after a resume: the recorded state back (or a warning that the record has
    // none), then the resumed round and units in the log.
    void ResumeRecordedRound();
    // A countdown that had fired before the recorded round: its target as the break left it (gone, its cell
    // free, off the stage's list), without the break's reward, which the round's state already counts.
    void BreakTargetQuietly(CountdownMarker* marker);
    // The unit record SaveBattle stores, of the units present now; the round's state holds one too.
    GameDataStore::IntMap* MakeUnitRecord();
    // "<what> <id> on cell (x, y) with <health> of <maximum>".
    static pravix::String* UnitLine(pravix::String* what, GridUnit* unit);
    // The last round start's record, and the state a resume hands the round loop.
    pravix::Ref<GameDataStore::IntMap> roundState;
    pravix::Ref<GameDataStore::IntMap> roundReinforcements;
    pravix::Ref<GameDataStore::IntMap> roundMembers;
    pravix::Ref<GameDataStore::IntMap> roundEarlierGoals;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> roundUnitLines;
    pravix::Ref<GameDataStore::IntMap> pendingRoundState;
    // The stage SaveBattle last stored the record of.
    int32_t savedStage = -1;
    bool resumePending = false;
    // One stage passed as cleared on resuming: its goals take the recorded completion, the entry's clearing
    // list for the stage's kind its first entry off, as the stage-clear test takes it.
    void PassClearedStage(GameDataStore::IntMap* goals);
    // "GameStateHub: <what> <id> on cell (x, y) with <health> of <maximum>" for each present unit.
    void LogUnits(pravix::String* what);
    // The battle's end in the log: each present unit as LogUnits gives it, then each goal of the stages met.
    void LogOutcome();
    // Set-up order of the battle's units, the number in their launch-independent identifiers.
    int32_t unitsSetUp = 0;
    // The stage's listed board objects stand again with their cells' kind for the mode.
    void ResetStageObjects();
    // The round loop stops and every unit is spent; the party is restored when restoreOnStageEnd.
    void EndStage();
    // The battle mode's test of the current stage; a cleared stage's units are spent as EndStage spends them,
    // the round loop left to the stage progression.
    bool IsStageCleared();

    static pravix::String* StageNameKeyPattern() { return pravix::Literal<"battleStageName{0}">(); }
    static pravix::String* BattleKey() { return pravix::Literal<"battleRecord">(); }
    // The entry, stage and round of a battle left by the application's quit.
    static pravix::String* InProgressEntryKey() { return pravix::Literal<"battleInProgressEntry">(); }
    static pravix::String* InProgressStageKey() { return pravix::Literal<"battleInProgressStage">(); }
    static pravix::String* InProgressRoundKey() { return pravix::Literal<"battleInProgressRound">(); }
    // The opposing units that came as reinforcements: identifier to content index; and the set-up count.
    static pravix::String* InProgressReinforcementsKey() { return pravix::Literal<"battleInProgressReinforcements">(); }
    static pravix::String* InProgressSetUpKey() { return pravix::Literal<"battleInProgressSetUp">(); }
    // "<stage>:<goal>" to 1 for each completed goal of the stages before the recorded one, 0 otherwise.
    static pravix::String* InProgressGoalsKey() { return pravix::Literal<"battleInProgressGoals">(); }
    // The round's state (RecordRoundStart); a record without it resumes with fresh draws.
    static pravix::String* InProgressStateKey() { return pravix::Literal<"battleInProgressState">(); }
    // The party's units: identifier to the roster index of their member.
    static pravix::String* InProgressMembersKey() { return pravix::Literal<"battleInProgressMembers">(); }
    static pravix::String* RoundStateRoundKey() { return pravix::Literal<"round">(); }
    static pravix::String* RoundStateStageKey() { return pravix::Literal<"stage">(); }
    static pravix::String* RoundStateSetUpKey() { return pravix::Literal<"setUp">(); }
    static pravix::String* RoundStateRandomKey() { return pravix::Literal<"random">(); }
    static pravix::String* RoundStateGoalKey() { return pravix::Literal<"goal">(); }
    // The stage whose record SaveBattle had stored as the round began: a later stage's first round begins
    // before its stage's start has shown the goals and stored the record.
    static pravix::String* RoundStateSavedStageKey() { return pravix::Literal<"savedStage">(); }
    static pravix::String* UnitKeyPrefix() { return pravix::Literal<"unit:">(); }
    static pravix::String* UnitXSuffix() { return pravix::Literal<":x">(); }
    static pravix::String* UnitYSuffix() { return pravix::Literal<":y">(); }
    static pravix::String* UnitValueSuffix() { return pravix::Literal<":value">(); }
    static pravix::String* UnitLookSuffix() { return pravix::Literal<":look">(); }
    static pravix::String* BoardAnimationPrefix() { return pravix::Literal<"battleBoardAnimation:">(); }
    static pravix::String* MusicKey() { return pravix::Literal<"battleMusic">(); }
    static pravix::String* CarriedValueKey() { return pravix::Literal<"battleGauge">(); }
    static pravix::String* IntroMusicMarker() { return pravix::Literal<"Intro">(); }
    static pravix::String* LoopMusicMarker() { return pravix::Literal<"Loop">(); }
    static pravix::String* MusicSuffix() { return pravix::Literal<"Loop">(); }
    static pravix::String* AppearAnimation() { return pravix::Literal<"appear">(); }
    static pravix::String* RestoreEffectName() { return pravix::Literal<"restore">(); }
    static pravix::String* LeaderMarkText() { return pravix::Literal<"Leader">(); }
    static pravix::String* SceneObjectAName() { return pravix::Literal<"Battle Stage">(); }
    static pravix::String* SceneObjectBName() { return pravix::Literal<"Battle Hud">(); }
    static pravix::String* MarkerObjectName() { return pravix::Literal<"Battle Markers">(); }
    static pravix::String* IntroLogText() { return pravix::Literal<"GameStateHub: the entry's intro: ">(); }
    static pravix::String* RemovalEffectPrefix() { return pravix::Literal<"vanish_">(); }
    static constexpr float kIntroPause = 0.5f;
    static constexpr float kPhasePause = 0.15f;
    static constexpr float kTurnPause = 0.1f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kStageFadeOutSeconds = 0.2f;
    static constexpr float kStageEndPause = 0.5f;
    static constexpr int32_t kPhaseGaugeAmount = 5;
    static constexpr float kSpawnPauseMin = 0.4f;
    static constexpr float kSpawnPauseMax = 0.6f;
    static constexpr float kOverlayOffset = 1000.0f;
    // The longest the flow waits on a turn, a panel or an overlay before it logs what it waited for and
    // goes on: two minutes of frames at 50 a second.
    static constexpr int32_t kFlowWaitFrames = 6000;

    // Behaviours whose round routine the round loop runs once a round.
    PRAVIX_FIELD(roundActors, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<RoundActor>>>);
    // Stored with a victory's result.
    PRAVIX_FIELD(battleResultFlag, pravix::kFieldPublic, bool) = false;
    // Set by Instance on the hub it makes for an early caller, which has no battle scene to prepare.
    bool madeOnDemand = false;

    static pravix::String* TurnWaitText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the turn of ">();
    }
    static pravix::String* StagePanelWaitText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the stage panel to close">();
    }
    static pravix::String* OverlayWaitText()
    {
        return pravix::Literal<"GameStateHub: gave up waiting for the overlay to end: ">();
    }
    static pravix::String* NoSpawnRulesText() { return pravix::Literal<"GameStateHub: no spawn rules in entry ">(); }
    static pravix::String* NoSpawnPointsText() { return pravix::Literal<"GameStateHub: no spawn points in entry ">(); }
    // "GameStateHub: reinforcement of type <type> at <point>", logged as each reinforcement starts.
    static pravix::String* ReinforcementText() { return pravix::Literal<"GameStateHub: reinforcement of type ">(); }
    static pravix::String* ReinforcementPointText() { return pravix::Literal<" at ">(); }
    static pravix::String* NoFreeSpawnPointText()
    {
        return pravix::Literal<"GameStateHub: every spawn point's cell is taken; no more reinforcements this round">();
    }
    // The battle's course in the log: "GameStateHub: the battle starts", "GameStateHub: stage <n> begins" and
    // "... cleared" (n from 1), "GameStateHub: round <n>: the party's phase" and "... the opponents' phase",
    // "GameStateHub: the battle is won" and "... is lost".
    static pravix::String* BattleStartText() { return pravix::Literal<"GameStateHub: the battle starts">(); }
    static pravix::String* StageText() { return pravix::Literal<"GameStateHub: stage ">(); }
    static pravix::String* StageBeginsText() { return pravix::Literal<" begins">(); }
    static pravix::String* StageClearedText() { return pravix::Literal<" cleared">(); }
    static pravix::String* RoundText() { return pravix::Literal<"GameStateHub: round ">(); }
    static pravix::String* PartyPhaseText() { return pravix::Literal<": the party's phase">(); }
    static pravix::String* OpponentsPhaseText() { return pravix::Literal<": the opponents' phase">(); }
    static pravix::String* BattleWonText() { return pravix::Literal<"GameStateHub: the battle is won">(); }
    static pravix::String* BattleLostText() { return pravix::Literal<"GameStateHub: the battle is lost">(); }
    static pravix::String* RecordedUnitText() { return pravix::Literal<"GameStateHub: recorded">(); }
    static pravix::String* ResumedUnitText() { return pravix::Literal<"GameStateHub: resumed">(); }
    static pravix::String* FinalUnitText() { return pravix::Literal<"GameStateHub: at the end,">(); }
    // "GameStateHub: recorded round <n> of stage <s> for the next launch", "GameStateHub: resumed at round
    // <n> of stage <s>" (s from 1).
    static pravix::String* RecordedRoundText() { return pravix::Literal<"GameStateHub: recorded round ">(); }
    static pravix::String* ResumedRoundText() { return pravix::Literal<"GameStateHub: resumed at round ">(); }
    static pravix::String* OfStageText() { return pravix::Literal<" of stage ">(); }
    static pravix::String* NextLaunchText() { return pravix::Literal<" for the next launch">(); }
    static pravix::String* NoRoundStateText()
    {
        return pravix::Literal<"GameStateHub: the record holds no state of its round (an older save): the battle "
                               "resumes with fresh draws and the foes' aims anew">();
    }
    // "GameStateHub: round <n> of stage <s> starts at frame <f>" as each round begins, and "GameStateHub: the
    // phase starts at frame <f>" after each phase's line: where a replay stands in the battle.
    static pravix::String* RoundStartsText() { return pravix::Literal<" starts at frame ">(); }
    static pravix::String* PhaseFrameText() { return pravix::Literal<"GameStateHub: the phase starts at frame ">(); }
    // "GameStateHub: after round <n>, <id> on cell (x, y) with <health> of <maximum>" for each present unit.
    static pravix::String* AfterRoundText() { return pravix::Literal<"GameStateHub: after round ">(); }
    static pravix::String* BattleResumedText()
    {
        return pravix::Literal<"GameStateHub: the battle resumes from its record">();
    }
    static pravix::String* NoBreakableText()
    {
        return pravix::Literal<"GameStateHub: a countdown marker with nothing to break: ">();
    }

private:
    void BeginStageGoals();
    // Logs the text with the number between the prefix and the suffix.
    static void LogNumbered(pravix::String* prefix, int32_t number, pravix::String* suffix);
    // The rule's spawn points a reinforcement may take: none whose board cell holds a unit or that this
    // opening already chose. A name the board lacks stays, for the spawn routine to report.
    pravix::List<pravix::Ref<pravix::String>>* OpenSpawnPoints(SpawnRule* rule,
                                                               pravix::List<pravix::Ref<pravix::String>>* chosen);
    void ZoomIfCamera(bool in);
    // The feed's stage panel shown, and waited for until it hides itself.
    pravix::Routine ShowStagePanel();
    // The stage panel of the feed, shown revealing the stage's goals at its end and plainly at its start.
    TessalyEngine::GameObject* PrepareStagePanel(bool reveal);
    pravix::Routine WaitWhileShown(TessalyEngine::GameObject* panel, pravix::String* what = StagePanelWaitText());
    // While the unit's turn runs; a unit gone or switched off in its turn ends the wait, its flag cleared.
    pravix::Routine WaitForTurn(GridUnit* unit);
    pravix::Routine RunStoryEnd();
    pravix::Routine RunStageEnd();
    // The rest of a later stage's start, which its first round begins under: the stage's goals shown until
    // they are closed, then the stage's record stored and the HUD shown.
    pravix::Routine RunStageStart();
    void ClearOpposingSide();
    // Every unit spent for the rest of the stage; the party restored when restoreOnStageEnd.
    void SpendUnits();
    void StoreVictory();
    // The loss in the profile's result record, in place of whatever an earlier battle left there, for the
    // entry's closing scene to tell.
    void StoreDefeat();
    void RestoreUnit(GridUnit* unit);
    pravix::String* UnitKey(GridUnit* unit, pravix::String* part);

public:
    // The damage the party has taken, heals counting negative.
    int32_t sideZeroDamage = 0;
    // Board objects broken by hits.
    int32_t destroyedObjectCount = 0;

    // Raised each time a summon is inserted into the unit list.
    int32_t insertedUnits = 0;
    // The units of the joint assault under way, and how many joint assaults the battle has seen.
    int32_t attackerCount = 0;
    int32_t jointAttackCount = 0;
    // How many team strikes with supporters the battle has seen.
    int32_t teamStrikeCount = 0;

    // Set and read by the scene scripts: a value and a switch for the screens. Whether lines are typed and
    // wait for the player is the scene's to say.
    int32_t scriptValue = 0;
    bool scriptFlag = false;
    PRAVIX_FIELD(typedText, pravix::kFieldPublic, bool) = false;

private:
    void UpdateFastForward(HelmDevice* device);
    void CheckStageGoals();
    // Clears the switch flag however the switch ends, a stopped or failed routine included.
    struct SwitchGuard
    {
        GameStateHub* hub;
        ~SwitchGuard() { hub->switchingUnit = false; }
    };

    static inline pravix::Ref<GameStateHub> instance;
};
} // namespace Game
