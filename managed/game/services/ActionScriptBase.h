#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/GridUnitClass.h"
#include "managed/game/services/StatBlock.h"

namespace Game
{
class ActionResolver;
class GameItem;
class GridCell;
class GridUnit;
class StrikeRecord;

// The base of a member's scripted actions: what the profile's bonus sum and the item texts read of it.
class ActionScriptBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActionScriptBase, TessalyEngine::PravixBehaviour)
public:
    ActionScriptBase() = default;

    using UnitList = pravix::List<pravix::Ref<GridUnit>>;
    using CellList = pravix::List<TessalyEngine::Vector2>;

    // Its texts in the action table, under its game object's name.
    static constexpr pravix::TextConstant<"Description"> DescriptionSuffix{};
    pravix::String* GetLocalizedName();
    pravix::String* GetLocalizedDescription();
    // The charge needed: the cost scaled by the granting item's bonus, halves to even.
    int32_t GetScaledValue();
    float GetCostBonus();

    // The base amount a weapon action scales.
    PRAVIX_FIELD(alternateValue, pravix::kFieldPublic, int32_t) = 0;
    // In the member's active set.
    PRAVIX_FIELD(equipped, pravix::kFieldPublic, bool) = false;
    // The stage index from which the action can be used.
    PRAVIX_FIELD(unlockLevel, pravix::kFieldPublic, int32_t) = 0;
    // Added to the profile's bonus sum while the action is equipped and unlocked.
    PRAVIX_FIELD(stats, pravix::kFieldPublic, pravix::Ref<StatBlock>);
    // The charge needed before the action can be used.
    PRAVIX_FIELD(chargeCost, pravix::kFieldPublic, int32_t) = 1;
    // The item that grants the action, or none.
    PRAVIX_FIELD(sourceItem, pravix::kFieldPublic, pravix::Ref<GameItem>);
    // The icon's sprite name.
    PRAVIX_FIELD(iconName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(charge, pravix::kFieldPublic, int32_t) = 0;
    // Set on use; the turns left until the action is ready again, 0 when it is.
    PRAVIX_FIELD(cooldownTurns, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldown, pravix::kFieldPublic, int32_t) = 0;
    // The unit that owns the action.
    PRAVIX_FIELD(owner, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    // The HUD's action bar: 0 shows the action; the rightmost is the highest order; a note line in its hint.
    PRAVIX_FIELD(hiddenFromBar, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(barOrder, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hasNote, pravix::kFieldPublic, bool) = false;

    // The scripted strikes' members of the base: the action's own script and the use under way, as the
    // perform frame leaves them for it.
    // The action's own script for the strike, unstarted; the base's ends at once.
    virtual pravix::Routine MakeActionRoutine(StrikeRecord* strike);
    // The record of the aim the members hold, for a script run outside a use (a reaction's).
    StrikeRecord* CurrentStrike();
    // The target members filled from the record, whose rolls and target the scripts read through them.
    void TakeStrike(StrikeRecord* strike);
    PRAVIX_FIELD(canBeDodged, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(canCritical, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(canBeCountered, pravix::kFieldPublic, bool) = false;
    // The board cell the use aims at; a script that moves on to other cells moves it, not the record's.
    TessalyEngine::Vector2 targetCell;
    bool countered = false;
    bool dodged = false;
    bool critical = false;
    // The occupant of the target cell, none when it has none.
    pravix::Ref<ActionResolver> targetInfo;
    pravix::Ref<GridUnit> targetUnit;
    // The owner's marked cells, in the order they were marked.
    CellList* MarkedCells();
    // How the action's targets are marked (0-14); 6 aims a strip from the owner's own cell.
    PRAVIX_FIELD(targetMode, pravix::kFieldPublic, int32_t) = 0;
    // Targeting range in cells.
    PRAVIX_FIELD(range, pravix::kFieldPublic, float) = 0;

    // The units a script walks to cells of its own choosing (a gathering's, a formation's onto the owner's
    // target cells), kept after the use.
    pravix::Ref<UnitList> linkedUnits;

    // The timed effects' members of the base.
    // The action's state code.
    PRAVIX_FIELD(actionState, pravix::kFieldPublic, int32_t) = 0;

    // Charge, cooldown and use.
    // 1 picks the first target at once on selection (not for a strip action).
    PRAVIX_FIELD(autoTarget, pravix::kFieldPublic, int32_t) = 0;
    // Targets the owner could reach by moving first are marked too.
    PRAVIX_FIELD(moveAndAct, pravix::kFieldPublic, bool) = false;
    // Using it leaves the owner's action and move unspent.
    PRAVIX_FIELD(free, pravix::kFieldPublic, bool) = false;
    // 0 charged, 1 passive.
    PRAVIX_FIELD(actionKind, pravix::kFieldPublic, int32_t) = 0;
    // The charge starts at 0 at unit set-up instead of full.
    PRAVIX_FIELD(startsUncharged, pravix::kFieldPublic, bool) = false;
    // The cell under the pointer while aiming.
    TessalyEngine::Vector2 hoverCell;
    bool IsUnlocked();
    // The damage shown while aiming: the owner's mean attack value, halves to even, for party units only.
    virtual int32_t GetPreviewDamage();
    virtual int32_t GetAlternateValue() { return 0; }
    // The player picked the action: the owner's marks cleared (its move cells kept for a move-and-act
    // action) and the aiming damage shown.
    virtual void OnSelected();
    void TickCooldown();
    bool IsCooldownOver() { return cooldown == 0; }
    bool UsesCellTargetMode() { return targetMode < 7; }
    // One whole use on the strike's cell: the charge spent, the target found and the three rolls written to
    // the record, the turn, the action's own script, the critical's pause, the goals told. A script that fails
    // is logged and the use still ends, so that the turn waiting on it goes on.
    virtual pravix::Routine MakePerformRoutine(StrikeRecord* strike);
    pravix::Routine MakeDodgeRollRoutine(StrikeRecord* strike);
    pravix::Routine MakeCriticalRollRoutine(StrikeRecord* strike);
    pravix::Routine MakeCounterRollRoutine(StrikeRecord* strike);
    static constexpr pravix::TextConstant<"An action's script failed: "> FailedScriptText{};
    static constexpr pravix::TextConstant<"An action's script still runs after its use gave up on it: ">
        UnfinishedScriptText{};
    static constexpr float kScriptLimitSeconds = 120.0f;
    static constexpr float kCriticalZoom = 0.284f;
    static constexpr float kCriticalPause = 0.4f;
    static constexpr float kAfterCriticalZoom = 0.3f;
    static constexpr float kAfterCriticalPause = 0.2f;
    // A critical's hold: the camera zooms to the size, on the action, while the strike waits the seconds.
    pravix::Routine MakeZoomPauseRoutine(float size, float seconds);

    // Target marking: the owner's target set filled for the action's mode and range.
    enum TargetMode : int32_t
    {
        kHostilesInRange = 0,
        kLineOfSight = 1,
        kAllHostiles = 2,
        kReachableCells = 5,
        kStripAim = 6,
        kAlliesInRange = 7,
        kOwnCell = 10,
        kOpenCells = 11,
        kSpecialCells = 12,
        kConeAim = 13,
        kOtherAlliesInRange = 14,
    };
    void ShowTargets(bool showMarkers, bool);
    void MarkTargetsForMode(bool showMarkers, float markRange);
    virtual void MarkHostilesInRange(bool markTargets, bool tint, float markRange);
    virtual void MarkAllHostileUnits();
    virtual void MarkAlliesInRange(bool tint, bool excludeSelf, float markRange);
    virtual void MarkOpenCellsInRange(bool markTargets, bool tint, float markRange);
    virtual void MarkSpecialCellsInRange(float markRange);
    void MarkReachableCellsInRange(float markRange);
    void MarkOwnCell();
    void MarkTargetsAfterMove();
    // Foes within ten cells whose line from the owner's cell crosses no held or blocked cell's collider.
    void MarkLineOfSightTargets();
    static constexpr int32_t kLineOfSightReach = 10;
    // Each frame while the action is selected and the owner has not acted: the band (three wide) or the cone
    // (widening by one cell a side each row) of `range` rows toward the pointer's quadrant around the owner,
    // marked anew only when the pointer moves into another quadrant.
    pravix::Routine MakeStripAimRoutine();
    pravix::Routine MakeConeAimRoutine();
    void StartStripAimRoutine();
    void StartConeAimRoutine();
    // The substring of an action's object name that lets open-cell marking reach past the owner's walk.
    static constexpr pravix::TextConstant<"[reach]"> ReachTag{};
    static constexpr float kOpenCellReachBonus = 1.5f;
    static constexpr float kTintAlpha = 0.8f;

    // Movement shared by the scripts.
    // The last open cell of up to count steps from `to` away from `from` (rounded, halves to even).
    static TessalyEngine::Vector2 TraceKnockbackCell(int32_t count, TessalyEngine::Vector2 from,
                                                     TessalyEngine::Vector2 to);
    // Pushes a standing, movable, undodged and uncountered target of group 0 or 1 away from the owner.
    pravix::Routine MakeKnockbackRoutine(ActionResolver* target, int32_t distance);
    // Walks a standing, movable unit to the free cell nearest the target cell around the owner; none left it.
    pravix::Routine MakePullRoutine(GridUnit* unit);
    // A unit's whole ranged basic attack on the occupant of (x, y) with its own rolls: a chained strike
    // (chain above 0) loses a fifth of the evasion a step, all of it from the fourth, and never criticals or
    // pushes; a display-only strike shows the hit and hands over nothing; a dodge gives the action back its
    // base charge cost.
    pravix::Routine MakeRangedAttackDisplayRoutine(GridUnit* attacker, int32_t damage, int32_t displayOnly,
                                                   int32_t chain, UnitList* list, float x, float y);
    // The close form: a swing with the weapon's sprite; the target may counter, and does when the strike was
    // dodged or countered, or came in a chain.
    pravix::Routine MakeMeleeAttackDisplayRoutine(GridUnit* attacker, int32_t damage, int32_t displayOnly,
                                                  int32_t chain, UnitList* list, float x, float y);
    static constexpr pravix::TextConstant<"swing"> SwingAnimation{};
    static constexpr pravix::TextConstant<"swing_"> SwingSoundPrefix{};
    static constexpr pravix::TextConstant<"strike"> StrikeSound{};
    static constexpr pravix::TextConstant<"Effects/Projectile"> ProjectilePath{};
    static constexpr pravix::TextConstant<"projectile"> DefaultProjectileSprite{};
    static constexpr pravix::TextConstant<"throw"> ThrowAnimation{};
    static constexpr pravix::TextConstant<"throw_"> ThrowSoundPrefix{};
    static constexpr pravix::TextConstant<"flight"> FlightSound{};
    static constexpr float kChainEvasionFactor = 0.8f;
    static constexpr int32_t kChainWithoutEvasion = 4;
    // The action's basic attack display: the ranged one beyond a cell's reach, the close one otherwise; the
    // team strikes play their own.
    virtual pravix::Routine MakeAttackDisplayRoutine(GridUnit* attacker, int32_t damage, int32_t displayOnly,
                                                     int32_t chain, UnitList* list, float x, float y);
    // A supporter's share of this action's use, ended in its first step: the attacker's weapon action (its
    // own copy of what its slot-2 item grants) adds its power roll to this action's charge and plays its
    // display, shown only, when both reach alike (both beyond one cell or both one cell); otherwise this
    // action's own display plays for the attacker's plain roll. The weapon action is spent either way.
    pravix::Routine MakeLinkedAttackRoutine(GridUnit* attacker, float x, float y);
    // The weapon action's power roll: its value grown by its item's power share, scaled by the member's two
    // weapon bonuses, plus the attacker's attack roll.
    static int32_t RollWeaponPower(ActionScriptBase* weapon, GridUnit* attacker);
    // Half way toward the target cell's stand point and back to the owner's own cell.
    pravix::Routine MakeOwnerLungeRoutine();
    pravix::Routine MakeLungeRoutine(GridUnit* unit);
    pravix::Routine MakeReturnRoutine();
    pravix::Routine MakeReturnToCellRoutine(GridUnit* unit);
    static constexpr pravix::TextConstant<"lunge"> LungeEffectName{};
    static constexpr pravix::TextConstant<"return"> ReturnEffectName{};
    static constexpr pravix::TextConstant<"landing"> LandingEffectName{};
    static constexpr pravix::TextConstant<"knockback"> KnockbackSound{};
    // The substring of iconName that turns a push in the owner's row or column sideways.
    static constexpr pravix::TextConstant<"[side]"> SidePushTag{};
    static constexpr float kKnockbackSpeed = 3.5f;
    static constexpr float kPullSpeed = 6.0f;

    // Each linked unit but the owner, not yet moved and off the target set, walks the board's path to the next
    // target cell nobody holds (as many as there are such cells); waits until every one stands on its cell.
    pravix::Routine MakeMoveUnitsToTargetsRoutine();

    // Summoning.
    // Entry `index` of the summon list appears on the free cell (x, y) as a unit of group 1: copied from its
    // prefab under the hub's unit parent, set up, holding the cell, its widgets on. The summons of the actions
    // and of the computer's logic share it.
    static GridUnit* PlaceListedUnit(int32_t index, float x, float y);
    // The camera's pan to the cell, the placed unit's appearance, its facing toward the computer's target,
    // and its place in the turn list at the current turn, spent until its next turn; then 0.5 s unless
    // skipFinalWait.
    pravix::Routine MakeSummonRoutine(int32_t index, bool skipFinalWait, float x, float y);
    // The summon onto the free cell nearest the point; a full board skips it with a warning.
    pravix::Routine MakeSummonNearRoutine(int32_t index, bool skipFinalWait, TessalyEngine::Vector2 point);
    // The owner's cell moved by Range(xLow, xHigh) and then Range(yLow, yHigh).
    TessalyEngine::Vector2 RollScatterPoint(int32_t xLow, int32_t xHigh, int32_t yLow, int32_t yHigh);
    // targetCell becomes the free cell nearest it; it stays on a full board.
    void AimAtFreeCell();
    // A summoned unit whose atlas has its own appear frames (prefix + its name + suffix) plays them; the
    // others fade in under the plain effect.
    static constexpr pravix::TextConstant<"appear_"> AppearPrefix{};
    static constexpr pravix::TextConstant<"_00"> AppearFrameSuffix{};
    static constexpr pravix::TextConstant<"appear"> PlainAppearEffect{};
    static constexpr pravix::TextConstant<"summon_flash"> SummonEffectName{};
    static constexpr pravix::TextConstant<"summon"> SummonSound{};
    static constexpr pravix::TextConstant<"No free cell for a summon of "> NoSummonCellText{};
    static constexpr pravix::TextConstant<"No free cell to pull "> NoPullCellText{};
    static constexpr float kSummonFadeSeconds = 0.5f;
    static constexpr float kSummonSoundVolume = 0.3f;
    static constexpr float kSummonPause = 0.5f;

    // Reaction markers.
    // Whether the action answers others' strikes: its object name holds the reaction tag.
    static bool IsReactionAction(ActionScriptBase* action);
    // The unit's first reaction action, or none.
    static ActionScriptBase* FindReactionAction(GridUnit* unit);
    // The party units in standby whose charged reaction covers the cell aimed at (the hovered one when
    // useHoverCell): each is switched out of standby (reactWithState) or gets a marker over its head.
    UnitList* CollectReactingUnits(bool reactWithState, bool useHoverCell);
    // Removes the markers and returns every standby unit with a reaction to its idle.
    void ClearReactionMarkers();
    // The markers spawned for the current check; created on first use.
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>> markerObjects;
    static constexpr pravix::TextConstant<"[reaction]"> ReactionTag{};
    static constexpr pravix::TextConstant<"Effects/ReactionMarker"> ReactionMarkerPath{};
    static constexpr pravix::TextConstant<"ready"> ReadyEffectName{};
    static constexpr pravix::TextConstant<"ready_alt"> AltReadyEffectName{};
    static constexpr float kReactionMarkerRise = 0.08f;

private:
    void Mark(TessalyEngine::Vector2 key, bool withMarker);
    // The key joins the targets; shown, its cell is lit and marked.
    void TakeTarget(TessalyEngine::Vector2 key, GridCell* cell, bool shown);
    // Every cell within the range of home that is neither blocked nor a target already, for the visit.
    template <class Visit> void ForEachUntargetedCellInRange(TessalyEngine::Vector2 home, float markRange, Visit visit);
    void StartMarker(TessalyEngine::Vector2 key, bool tinted);
    void FreshTargetSet();
    bool HasTarget(TessalyEngine::Vector2 key);
    void MarkAfterMove(bool allies);
    void ReportUseToGoals();
    pravix::Routine MakeAimRoutine(bool cone);
    // The evasion of a display's target, worn down by the chain, and whether it dodges.
    bool RollDisplayDodge(ActionResolver* target, int32_t chain);
    TessalyEngine::GameObject* SpawnWeaponSprite(GridUnit* attacker);
    pravix::Routine RunGuarded(pravix::IEnumerator* script);
    pravix::Routine RunScript(StrikeRecord* strike);
    bool scriptRunning = false;
    // Clears scriptRunning however the script's coroutine ends.
    struct ScriptEndGuard
    {
        ActionScriptBase* action;
        ~ScriptEndGuard() { action->scriptRunning = false; }
    };
};
} // namespace Game
