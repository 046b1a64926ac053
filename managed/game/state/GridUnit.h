#pragma once
#include <cstdint>

#include <optional>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/services/GridUnitClass.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;
class GridCell;
class KiteSprite;
class KiteWidget;
class SpriteView;
class StrikeRecord;
class TeamMember;

// One unit on the battle board: its actions, its roster member (party units), its attack values and its
// view. Main thread only.
class GridUnit : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GridUnit, TessalyEngine::PravixBehaviour)
public:
    GridUnit();

    // A party-side unit of this id has no roster member: no member statistics, cooldowns in place of charge.
    static constexpr int32_t kMemberlessId = 15;

    // The unit's resolver, on its own game object, cached.
    ActionResolver* GetInfo();
    int32_t GetGroup();
    void SetGroup(int32_t group);
    // Standing, and not a memberless unit: what the team tests count.
    static bool IsAlive(GridUnit* unit);
    // 2 without a member, else the member's.
    int32_t GetSupportRadius();
    ActionScriptBase* GetSelectedAction();
    // Turns of charging left for the action, the unit's, when the unit has a member; the action's cooldown
    // otherwise.
    int32_t GetTurnsUntilReady(ActionScriptBase* action);
    // Turns the unit's model toward the board cell at (x, y), when the board has it: the other side's units
    // by a half turn, the others by mirroring.
    static void FaceTowardCell(GridUnit* unit, float x, float y);
    // The hub's menu: the action at the index becomes the selected one, prepared, with its targets shown.
    void SelectAction(int32_t index);

    // Fetches the unit's own transform.
    PRAVIX_MESSAGE(void, Awake);
    // Makes a freshly made unit ready: its effects, identifier, view, statistics (the other side's scaled
    // by the difficulty factors, a party unit's from its member), health bar and actions.
    void Setup();
    // The health bar kept in step with the health; the keys for the unit whose turn it is; the lethal marker
    // over a marked foe the whole alive party can fell this round.
    PRAVIX_MESSAGE(void, Update);
    // Shows or hides the health bar; pinned it stays shown.
    void SetBarVisible(bool show, bool pin);
    // The unit's identifier, "unit <n> <object name>" with n its place in the battle's set-up order (the
    // hub's unitsSetUp); the battle record gives a unit whose identifier another already holds one of
    // kIdLength characters of its own.
    static constexpr int32_t kIdLength = 30;
    static constexpr pravix::TextConstant<"difficultyHealth"> EnemyHealthFactorKey{};
    static constexpr pravix::TextConstant<"difficultyDefence"> EnemyThirdFactorKey{};
    static constexpr pravix::TextConstant<"difficultyAttack"> EnemyAttackFactorKey{};
    static constexpr pravix::TextConstant<"Hud/UnitBar"> HealthBarPath{};
    static constexpr pravix::TextConstant<"Frame"> BarFramePath{};
    static constexpr pravix::TextConstant<"FillB"> BarFillBPath{};
    static constexpr pravix::TextConstant<"Fill"> BarFillPath{};
    static constexpr pravix::TextConstant<"Act"> ActIconPath{};
    static constexpr pravix::TextConstant<"Move"> MoveIconPath{};
    static constexpr pravix::TextConstant<"Actions/Named/"> NamedActionPrefix{};
    static constexpr pravix::TextConstant<"(Clone)"> CopySuffix{};
    static constexpr pravix::TextConstant<"Hud/LethalMark"> LethalMarkPath{};
    // A unit of a flagged content index carries its bar lower.
    static constexpr float kBarHeight = 40.0f;
    static constexpr float kFlaggedBarHeight = 26.0f;
    static constexpr float kBarShowSeconds = 2.0f;
    static constexpr float kBarFillRate = 0.1f;
    static constexpr float kLethalMarkHeight = 20.0f;
    static constexpr float kLethalMarkSeconds = 6.1f;
    static constexpr int32_t kEscapeKey = 27;
    static constexpr int32_t kSpaceKey = 32;
    static constexpr int32_t kWaitControl = 18;
    // The wait command's keys this frame: Space released, or the current device's wait control pressed.
    static bool WaitPressed();

    // The board cell at (cellX, cellY) takes the kind; the occupant becomes the component's game object, or
    // none for none or a destroyed component.
    void SetCellKind(int32_t kind);
    void SetCellOccupant(TessalyEngine::Component* component);
    // The board's cell at the unit's place; null off the board, so reaching through it raises the
    // null-reference error.
    pravix::Ref<GridCell> GetCell();
    // The stand point of the unit's cell in the space of the unit's parent.
    TessalyEngine::Vector3 GetCellLocalPosition();
    // Moves the unit onto the cell at once: the old cell is freed, the new one held.
    void PlaceOnCell(float x, float y);
    // The board's record alone: the unit leaves its cell empty and free and holds the other; its transform
    // stays where it is (a walk or a blink has put it there).
    void TakeCell(TessalyEngine::Vector2 cell);
    // The same for a resumed battle, moveStart taken after the move.
    void RestoreOnCell(float x, float y);

    // Marks the cells the unit may move to now: within moveRange by path (twice that for an unmoved unit of
    // the other side, the outer ring as dash cells), and the free cells around standby allies in reach.
    void ShowMoveCells();
    void ClearMoveCells();
    void ClearTargetCells();
    // Each marker returns to the spawner's pool and shrinks away toward the free colour.
    void ClearMoveMarkers();
    void ClearTargetMarkers();
    // One marker on the cell (x, y), after the delay, for a party unit only; coloured by the given colour
    // or the cell's mark. Markers coloured by a move mark join moveMarkers, every other one targetMarkers.
    pravix::Routine MakeCellMarkerRoutine(bool keep, std::optional<TessalyEngine::Color> colour, float x, float y,
                                          float delay, float tweenValue);
    static pravix::Routine MakeWidgetRefreshRoutine(KiteWidget* widget);
    // A straight walk to a world (or parent-local) point at speed × the view's frame rate × 7 units a second;
    // mode 0 turns the unit along its way unless it is held. A view at 0 frames a second lands the unit at once.
    pravix::Routine MakeWalkRoutine(int32_t mode, float x, float y, float z, float speed);
    pravix::Routine MakeLocalWalkRoutine(int32_t mode, float x, float y, float z, float speed);
    // An arced jump that lasts 1 / (speed × the view's frame rate × 0.15) seconds whatever its length, with a
    // shadow below it and a landing effect; a view at 0 frames a second lands the unit at once.
    pravix::Routine MakeJumpRoutine(int32_t mode, float x, float y, float z, float speed);
    pravix::Routine MakeLocalJumpRoutine(int32_t mode, float x, float y, float z, float speed);
    // A leap to a world point: progress grows by speed × the view's frame rate × 0.15 a second whatever its
    // length, the model lifted by kDashHeight × t × (1 - t) at t of the way, with a trail under it while it
    // flies and a landing effect; mode 0 turns the unit along its way.
    pravix::Routine MakeDashRoutine(int32_t mode, float x, float y, float z, float speed);
    static constexpr pravix::TextConstant<"dash_trail"> DashTrailName{};
    static constexpr float kDashHeight = 100.0f;
    static constexpr pravix::TextConstant<"jump_shadow"> ShadowEffectName{};
    static constexpr pravix::TextConstant<"jump_landing"> LandingEffectName{};
    static constexpr pravix::TextConstant<"land"> LandingAnimationName{};
    static constexpr pravix::TextConstant<"GridUnit: a movement at rate 0 lands at once: "> ZeroRateText{};
    static constexpr float kWalkRateFactor = 7.0f;
    static constexpr float kJumpRateFactor = 0.15f;
    static constexpr float kJumpHeight = 25.0f;

    // Where the unit stands to use its selected action on (x, y): its own cell for a strip action or one in
    // range; a ranged unit of the other side the move cell farthest away within range (the first of equals);
    // others the reachable cell nearest the target, else their own cell.
    TessalyEngine::Vector2 ChooseStandPoint(float x, float y);
    static constexpr int32_t kStripTargetMode = 6;

    // The unit strikes back at the target with its counter action (its first for the party) when the target
    // stands within that action's range; both units' counter flags are clear again however it ends.
    pravix::Routine MakeCounterRoutine(GridUnit* target);
    static constexpr pravix::TextConstant<"counter"> CounterSound{};
    static constexpr pravix::TextConstant<"counter"> CounterEffect{};
    static constexpr float kCounterPause = 0.5f;

    // The unit falls: a marked unit of an enduring battle does not; a party unit stays on its cell, fallen,
    // out of standby, and (outside the intro) costs the stage's penalty; any other leaves its cell, fades
    // out and pays its reward. A fall in its own turn closes the turn and stops the unit's routines. Runs on
    // another behaviour than the unit (the resolver), whose routines the fall may stop.
    pravix::Routine MakeDefeatRoutine();
    static constexpr int32_t kEnduringMarkedMode = 6;
    static constexpr pravix::TextConstant<"endure"> EnduringAnimation{};
    static constexpr pravix::TextConstant<"voice_fall_"> FallVoicePrefix{};
    static constexpr pravix::TextConstant<"fall"> FallAnimation{};
    static constexpr pravix::TextConstant<"fallPenalty"> PenaltyTextKey{};
    static constexpr pravix::TextConstant<"{penalty}"> PenaltyPlaceholder{};
    static constexpr pravix::TextConstant<"memberFallen_"> FallenKeyPrefix{};
    static constexpr pravix::TextConstant<"_run_"> FallenKeyJoiner{};
    static constexpr pravix::TextConstant<"reward_"> RewardEffectPrefix{};
    static constexpr pravix::TextConstant<"_coins"> RewardEffectSuffix{};
    static constexpr int32_t kRewardFrames = 6;
    static constexpr float kFallFadeSeconds = 0.5f;
    // No trait of the unit forbids its counters.
    bool TraitsAllowCounter();

    // A memberless unit's cooldowns count down by one; others' charges grow by the amount.
    void AdvanceActionCounters(int32_t amount);
    // The turn closed: spent, not started, not commandable.
    void EndTurnFlags();

    static constexpr pravix::TextConstant<"GridUnit: showing move cells"> MoveCellsText{};
    static constexpr pravix::TextConstant<"GridUnit: clearing move markers"> MoveMarkersText{};
    // "GridUnit: <name> moves to <x>, <y>", logged when a commanded move has ended.
    static constexpr pravix::TextConstant<"GridUnit: "> MovedLogPrefix{};
    static constexpr pravix::TextConstant<" moves to "> MovedText{};
    // Support cells' markers are made anew; plain ones come from the spawner's pool.
    static constexpr pravix::TextConstant<"support_marker"> SupportMarkerName{};
    static constexpr pravix::TextConstant<"fx_marker_flat"> FlatMarkerSprite{};
    static constexpr pravix::TextConstant<"fx_marker_target"> TargetMarkerSprite{};
    // The depth of cell markers: below the unit views (depth 0 and up) they share a panel with, so that a
    // mark on a unit's cell, a target ring above all, never covers the unit.
    static constexpr int32_t kMarkerDepth = -1;
    static constexpr int32_t kMarkerFramesPerSecond = 10;

    // The unit's content index: the key of its display name and of the content lists' flagged indices.
    PRAVIX_FIELD(contentIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cellX, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(cellY, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(info, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
    // Used its action this turn.
    PRAVIX_FIELD(acted, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(moved, pravix::kFieldPublic, bool) = false;
    // The turn is used up: a second move, a move into the dash ring, or the end of the turn.
    PRAVIX_FIELD(done, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(turnStarted, pravix::kFieldPublic, bool) = false;
    // Another unit's counter against this one runs.
    PRAVIX_FIELD(countered, pravix::kFieldPublic, bool) = false;
    // This unit runs a counter.
    PRAVIX_FIELD(countering, pravix::kFieldPublic, bool) = false;
    // The joint assault's: the hits of the last one, and the unit's own hit sound (none: a numbered one) with
    // its delay.
    int32_t hitCount = 1;
    PRAVIX_FIELD(hitSoundName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(hitSoundDelay, pravix::kFieldPublic, float) = 0;
    // Takes commands now.
    PRAVIX_FIELD(commandable, pravix::kFieldPublic, bool) = false;
    // A click on an unmarked cell runs the selected action there.
    PRAVIX_FIELD(freeTarget, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(standby, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(selectedAction, pravix::kFieldPublic, int32_t) = 0;
    // The cells the unit may move to now.
    PRAVIX_FIELD(moveCells, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    // The cells the selected action may target now.
    PRAVIX_FIELD(targetCells, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    // Marker sprites on the target cells (the actions fill it) and on the move cells.
    PRAVIX_FIELD(targetMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(moveMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    // The unit's actions in menu order; the first is its basic action.
    PRAVIX_FIELD(actions, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>>);
    PRAVIX_FIELD(member, pravix::kFieldPublic, pravix::Ref<TeamMember>);
    PRAVIX_FIELD(memberId, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(attackValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(attackValueB, pravix::kFieldPublic, int32_t) = 0;
    // The second of the member's rates.
    PRAVIX_FIELD(rateA, pravix::kFieldPublic, float) = 0;
    // The chance to counter a strike, and the action a unit of the other sides counters with (-1: none).
    PRAVIX_FIELD(rateB, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(counterAction, pravix::kFieldPublic, int32_t) = -1;
    // Cells of diagonal distance the unit moves.
    PRAVIX_FIELD(moveRange, pravix::kFieldPublic, int32_t) = 3;
    // The move range of memberless units and of the other side.
    PRAVIX_FIELD(fixedMoveRange, pravix::kFieldPublic, int32_t) = 4;
    // Reactions to the unit's battle events still running.
    PRAVIX_FIELD(pendingReactions, pravix::kFieldPublic, int32_t) = 0;
    // The unit's own transform, which the movements animate.
    PRAVIX_FIELD(body, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    // The current movement: its rate, its progress from 0 to 1, and its ends in the parent's space (the cell
    // helpers store a world position in moveStart).
    PRAVIX_FIELD(moveRate, pravix::kFieldPublic, float) = 5.0f;
    PRAVIX_FIELD(moveProgress, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(moveTarget, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(moveStart, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(view, pravix::kFieldPublic, pravix::Ref<SpriteView>);
    // Control is off or a command runs.
    PRAVIX_FIELD(busy, pravix::kFieldPublic, bool) = false;
    // The timed effects' members of the unit.
    // The effect numbers 0 to 3 the unit carries.
    PRAVIX_FIELD(effectFlags, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(cursor, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // The walk's remaining steps (its first on top) and the cell it started from.
    PRAVIX_FIELD(path, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(standbyMarkA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(standbyMarkB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(lastCellX, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(lastCellY, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(idText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(tagText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The health bar and its parts; barFillB always shows barFill's amount.
    PRAVIX_FIELD(barFrame, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(barFillB, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(barFill, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(actIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(moveIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(barPinned, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(healthBar, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Seconds the bar stays up after a change.
    PRAVIX_FIELD(barTimer, pravix::kFieldPublic, float) = 0;
    // The action prefabs of a memberless unit.
    PRAVIX_FIELD(actionNames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    // 3 for the party's units, 1 for the others.
    PRAVIX_FIELD(rank, pravix::kFieldPublic, int32_t) = 0;
    // Over a foe the party can fell this round; the round and health it was judged for.
    PRAVIX_FIELD(lethalMark, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(lethalRound, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lethalValue, pravix::kFieldPublic, int32_t) = 0;
    // The stage's drop list: how generously the unit drops items when it falls; from 10 it drops three.
    PRAVIX_FIELD(dropLevel, pravix::kFieldPublic, int32_t) = 0;

    // The least of the command routines a charmed unit acts through (GridUnitCommandRoutines.cpp).
    // Selects the action at the index: prepared, its targets shown anew. A party unit's action that picks
    // its target itself (or aims at the unit's own cell) is used at once on its first target cell, else on
    // the unit's own; any other refreshes the feed's action menu.
    pravix::Routine MakeValueRoutine(int32_t index);
    // Starts the unit's turn once the reactions to its announcement end (given up, with an error, after
    // kReactionWaitFrames); a party unit is focused and selects its first action. Control follows, and with
    // it the wait the hub kept for a party unit from before control came (GameStateHub::KeepWaits).
    pravix::Routine MakeTurnStartRoutine();
    static constexpr int32_t kReactionWaitFrames = 3600;
    static constexpr pravix::TextConstant<"ready"> TurnStartAnimation{};
    static constexpr pravix::TextConstant<"turn_start"> TurnStartEffect{};
    // Hands control to the unit, or takes it away. A spent unit whose turn started and that no counter holds
    // closes its turn instead; with control the move cells and (an unacted party unit) the action's targets
    // are shown anew, and a unit of group 1 runs its computer turn, any other the control sound and cursor.
    pravix::Routine MakeFinishRoutine(bool control);
    // Closes the turn: cells cleared, the command menu hidden, every turn flag spent, control taken away.
    pravix::Routine MakeEndTurnRoutine();
    // Ends the turn in standby (the other side without it); a party unit among few spent ones first has the
    // director react. Ignored without control or while busy.
    pravix::Routine MakeWaitCommandRoutine();
    static constexpr int32_t kWaitReactionEvent = 12;
    static constexpr int32_t kQuietWaitCount = 3;
    // Standby on or off, with its markers, look and voice; the last of five alive party units to go into
    // standby strikes with its first action at the first of its targets every one of them reaches.
    pravix::Routine MakeStateRoutine(bool on, bool voice);
    static constexpr int32_t kTeamAttackSize = 5;
    static constexpr pravix::TextConstant<"guard"> StandbyAnimation{};
    static constexpr pravix::TextConstant<"brace"> StandbyAnimationB{};
    static constexpr pravix::TextConstant<"voice_standby_"> StandbyVoicePrefix{};
    static constexpr float kStandbyVoiceVolume = 0.7f;
    // Started by name: the standby marks over the unit (standbyMarkA) and on its cell (standbyMarkB).
    PRAVIX_MESSAGE(pravix::Routine, StandbyMarkerRoutine);
    static constexpr pravix::TextConstant<"StandbyMarkerRoutine"> StandbyMarkerRoutineName{};
    static constexpr pravix::TextConstant<"standby_mark"> StandbyMarkEffect{};
    static constexpr pravix::TextConstant<"standby_cell"> StandbyCellMarker{};
    static constexpr int32_t kStandbyMarkFrames = 17;
    static constexpr int32_t kStandbyMarkFramesPerSecond = 10;
    // Control taken away for another unit: the menu, cells and cursor go and the view rests.
    pravix::Routine MakeReleaseRoutine();
    // Started by name: the cursor effect under the unit, kept as cursor.
    PRAVIX_MESSAGE(pravix::Routine, CursorRoutine);
    static constexpr pravix::TextConstant<"CursorRoutine"> CursorRoutineName{};
    static constexpr pravix::TextConstant<"unit_cursor"> CursorEffectName{};
    static constexpr pravix::TextConstant<"unit_ready"> ControlSound{};
    static constexpr float kControlSoundVolume = 0.35f;
    static constexpr int32_t kCursorFramesPerSecond = 10;
    // With control: on a target cell the selected action (its use spends the action and the move unless it is
    // free), on a move cell the walk there (a second move or a dash cell spends the turn), elsewhere the
    // selected action when it takes any cell. A use's strike record is made here, from the cell, and goes down
    // to the use. Control is handed back at the end.
    pravix::Routine MakeCellCommandRoutine(TessalyEngine::Vector2 cell);
    static constexpr float kCommandPause = 0.3f;
    // An action of this name part gives, now and then, the used action its charge back.
    static constexpr pravix::TextConstant<"Recharge"> RechargeActionText{};
    static constexpr pravix::TextConstant<"rechargeNotice"> RechargeTextKey{};
    static constexpr float kRechargeChance = 0.25f;

    // With the camera following: the walk to the cell.
    pravix::Routine MakeMoveCommandRoutine(float x, float y);
    // Into the selected action's reach first when it moves to act, then its use on the strike's cell.
    pravix::Routine MakeApproachRoutine(StrikeRecord* strike);
    // Leaves the cell, walks the board's path step by step and takes the cell; through a support cell the
    // walk ends beside the supporter, who throws the unit onto it (a reward for the team). The hub's arrival
    // routine runs last.
    pravix::Routine MakeMoveToCellRoutine(float x, float y);
    static constexpr pravix::TextConstant<"unit_step"> StepSound{};
    static constexpr pravix::TextConstant<"support_launch"> LaunchSound{};
    static constexpr float kLaunchSoundVolume = 0.35f;
    static constexpr float kLaunchSoundDelay = 0.2f;
    static constexpr pravix::TextConstant<"walk"> WalkAnimation{};
    static constexpr pravix::TextConstant<"greet"> GreetAnimation{};
    static constexpr pravix::TextConstant<"launch"> LaunchAnimation{};
    static constexpr pravix::TextConstant<"jump"> JumpAnimation{};
    static constexpr pravix::TextConstant<"leap"> JumpAnimationB{};
    static constexpr pravix::TextConstant<"cheer"> CatchAnimation{};
    static constexpr pravix::TextConstant<"wave"> CatchAnimationB{};

    // Started by name on a unit the director aims it at: the first action selected and used on the target's
    // cell (GridUnitActOnUnit.cpp).
    PRAVIX_MESSAGE(pravix::Routine, ActOnUnit, GridUnit* target);

private:
    void DestroyCursor();
    void ShowCommandMenu(bool shown);
    void ApplyRechargeRule(ActionScriptBase* used);
    void LogMoved();
    void DestroyStandbyMarkers();
    void AddFlaggedEffect(int32_t flag);
    // Each trait's routine in turn, its run count reset first.
    pravix::Routine MakeTraitsRoutine();
    void PayFallPenalty();
    void ApplyStatistics();
    void BuildHealthBar();
    void BuildActions();
    void UpdateHealthBar();
    void UpdateKeys();
    void UpdateLethalMark();
};
} // namespace Game
