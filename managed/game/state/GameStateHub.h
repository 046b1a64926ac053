#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class CountdownMarker;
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
    // and the unit stands; indices above 6 are ignored.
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
    static constexpr float kArrivalPause = 0.2f;
    // The scene scripts' board commands: the cell (x, y), when there is one, closed (kind 0, hidden) or
    // opened (shown, kind 1); every widget under the named object fading to the alpha over 0.5 s.
    static pravix::Routine MakeCellSwitchRoutine(bool closed, float x, float y);
    static pravix::Routine MakeFadeObjectRoutine(pravix::String* objectName, float alpha);

    static pravix::String* ZoomCameraName() { return pravix::Literal<"Battle Camera">(); }
    static pravix::String* ZoomMethod() { return pravix::Literal<"ApplyZoom">(); }
    static pravix::String* GuestText() { return pravix::Literal<"Guest">(); }
    static pravix::String* HighlightOnName() { return pravix::Literal<"cheer">(); }
    static pravix::String* HighlightOffName() { return pravix::Literal<"idle">(); }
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
    static pravix::String* RoundLoopName() { return pravix::Literal<"RoundLoop">(); }

    // The action bar's buttons. Choosing the selected action again confirms it back to the first action and
    // the move cells; another opens the menu for it. Either way the unit selects the result.
    void OnActionChosen(float choice);
    // Kept or already selected: a new choice closes the menu and selects it in place of the move cells.
    // Otherwise the menu closes and the unit goes back to its move cells and first action.
    void OnActionPicked(bool keep, int32_t choice);
    static pravix::String* ActionConfirmSound() { return pravix::Literal<"menu_confirm">(); }
    static constexpr float kMenuSoundVolume = 0.7f;

    // The names of the campaign's current and next stage, kept in the data store across a battle: stored as
    // it starts, put back when it is left, and only once they were stored.
    static void StoreStageNames();
    static void RestoreStageNames();
    static pravix::String* KeptStageNameFormat() { return pravix::Literal<"battleStageName{0}">(); }

    // Every unit of the battle, the party's first.
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units;
    // The party's units lead the unit list.
    int32_t partySize = 0;
    int32_t activeIndex = 0;
    // The grid cells' path markers are spawned under it.
    pravix::Ref<TessalyEngine::Transform> markerTransform;
    // While set the player cannot switch the active unit: the other side's phase.
    bool inputLocked = false;
    // The campaign's first stage: shakes are stronger and typed text holds back the keys.
    bool firstStage = false;
    // The battle is won.
    bool battleFinished = false;
    // What the action being prepared would deal.
    int32_t preparedAmount = 0;
    // A volley has been used in this battle; a goal rule reads it.
    bool flaggedActionUsed = false;
    // The board objects that still count down to acting.
    pravix::Ref<pravix::List<pravix::Ref<CountdownMarker>>> countdownMarkers;
    // The battle gauge's points.
    int32_t carriedValue = 0;
    // The stage of the current entry being played: the index into its per-stage lists.
    int32_t stageIndex = -1;
    // Until the battle start ends the intro, and while a cleared stage is shown.
    bool introRunning = true;
    pravix::Ref<TessalyEngine::GameObject> sceneObjectA;
    pravix::Ref<TessalyEngine::GameObject> sceneObjectB;
    int32_t battleValue = 0;
    float battleTime = 0;
    int32_t roundNumber = 1;
    int32_t actionCount = 0;
    int32_t resolveCount = 0;
    int32_t counterA = 0;
    int32_t counterB = 0;
    bool eventFlag = false;
    // Set by a mark that breaks the stage's rules, for the stage set-up to clear.
    bool ruleBreakFlag = false;
    // Opposing units fallen so far.
    int32_t defeatCount = 0;
    bool restoreOnStageEnd = true;
    // Clear only while a cell click is handled.
    bool cellGuard = true;
    // Keeps two unit switches from overlapping.
    bool switchingUnit = false;
    // The battle is lost.
    bool battleOver = false;
    int32_t tuningA = 6;
    int32_t tuningB = 15;
    int32_t tuningC = 20;
    int32_t tuningD = 25;
    int32_t tuningE = 40;
    float startRealtime = 0;
    bool fastForwardUsed = false;
    pravix::Ref<TessalyEngine::GameObject> transitionObject;
    // Seconds touches have been down during the intro.
    float touchHoldTime = 0;
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> spareUnits;

    // The damage the party has taken, heals counting negative.
    int32_t sideZeroDamage = 0;
    // Board objects broken by hits.
    int32_t destroyedObjectCount = 0;

    // Set and read by the scene scripts: a value and a switch for the screens, and whether lines are typed.
    int32_t scriptValue = 0;
    bool scriptFlag = false;
    bool typedText = false;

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
