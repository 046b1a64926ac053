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
//
// One class, declared by its families: this header holds what the battle scene stores (its fields, in the
// order its data keeps them, each with who sets it) and the hub's own making; each family's routines, and the
// state only they keep, are in the header of the family, beside the files that define them:
//   GameStateHubUnits.h         the unit list and its questions, turns, the action bar, leaving, the rally
//   GameStateHubRounds.h        the battle's start, rounds and phases, reinforcements, stages, each frame
//   GameStateHubRecords.h       the battle saved, restored, left by a quit and resumed; the round's state
//   GameStateHubScripts.h       the routines the director's scene-script steps wait for
//   GameStateHubBoard.h         board objects' animations, board changes, the layout's props
//   GameStateHubPresentation.h  the camera's zoom, the talk highlights, the feed
class GameStateHub : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameStateHub, TessalyEngine::PravixBehaviour)
public:
    GameStateHub();

    static constexpr pravix::TextConstant<"GameStateHub"> ObjectName{};
    // The scene's hub; made on an object of its own when there is none.
    static GameStateHub* Instance();
    // The hub of the battle under way, or null: unlike Instance it makes none.
    static GameStateHub* Current();
    // Registers the hub as the scene's.
    PRAVIX_MESSAGE(void, Awake);
    // Set by Instance on the hub it makes for an early caller, which has no battle scene to prepare.
    bool madeOnDemand = false;

    // Every unit of the battle, the party's first: the scene and the board's loading fill it, arrivals and
    // summons add to it, departures and leaving take from it.
    PRAVIX_FIELD(units, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridUnit>>>);
    // The party's units lead the unit list: counted by the board's loading and the party's arrivals, lowered by
    // departures and leaving.
    PRAVIX_FIELD(partySize, pravix::kFieldPublic, int32_t) = 0;
    // The unit whose turn it is: moved by the turns, the round loop, leaving and the summons.
    PRAVIX_FIELD(activeIndex, pravix::kFieldPublic, int32_t) = 0;
    // The grid cells' path markers are spawned under it; found by the battle's start.
    PRAVIX_FIELD(markerTransform, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    // While set the player cannot switch the active unit: the other side's phase. Set by the round loop and the
    // entry's set-up.
    PRAVIX_FIELD(inputLocked, pravix::kFieldPublic, bool) = false;
    // The campaign's first stage: shakes are stronger and typed text holds back the keys. Set by the entry's
    // set-up, the round's record, the director's marking steps and the party's arrivals.
    PRAVIX_FIELD(firstStage, pravix::kFieldPublic, bool) = false;
    // The battle is won: set by the stage routine.
    PRAVIX_FIELD(battleFinished, pravix::kFieldPublic, bool) = false;
    // What the action being prepared would deal: set by the actions.
    PRAVIX_FIELD(preparedAmount, pravix::kFieldPublic, int32_t) = 0;
    // A volley has been used in this battle: set by the area strikes, read by a goal rule.
    PRAVIX_FIELD(flaggedActionUsed, pravix::kFieldPublic, bool) = false;
    // The board objects that still count down to acting: the breakable targets and the round's record.
    PRAVIX_FIELD(countdownMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<CountdownMarker>>>);
    // The battle gauge's points: the feed's gauge, the entry's set-up and the battle's record.
    PRAVIX_FIELD(carriedValue, pravix::kFieldPublic, int32_t) = 0;
    // The stage of the current entry being played: the index into its per-stage lists. Set by the rounds and
    // stages, the entry's set-up, the resume and the stage progression.
    PRAVIX_FIELD(stageIndex, pravix::kFieldPublic, int32_t) = -1;
    // Until the battle start ends the intro, and while a cleared stage is shown: the rounds, stages and resume.
    PRAVIX_FIELD(introRunning, pravix::kFieldPublic, bool) = true;
    // The battle's stage and HUD objects, found by the battle's start.
    PRAVIX_FIELD(sceneObjectA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(sceneObjectB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // The battle's counts: reset by the stages, restored by the battle's record, the round number raised by the
    // round loop, actionCount by the team strikes and joint assaults that others join, counterB by the walks and
    // eventFlag by the summoning moves.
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
    // Opposing units fallen so far: raised by the units' defeat, reset by the stages, restored by the record.
    PRAVIX_FIELD(defeatCount, pravix::kFieldPublic, int32_t) = 0;
    // The scene's: whether a stage's end restores the party.
    PRAVIX_FIELD(restoreOnStageEnd, pravix::kFieldPublic, bool) = true;
    // Clear only while a cell click is handled: the cells' picking.
    PRAVIX_FIELD(cellGuard, pravix::kFieldPublic, bool) = true;
    // Keeps two unit switches from overlapping: the turns.
    PRAVIX_FIELD(switchingUnit, pravix::kFieldPublic, bool) = false;
    // The battle is lost: set by each frame's check, cleared by the result panel's retry and the record.
    PRAVIX_FIELD(battleOver, pravix::kFieldPublic, bool) = false;
    // The scene's: a walk's feed timing (tuningA) and the joint assault's gains (tuningB to tuningE).
    PRAVIX_FIELD(tuningA, pravix::kFieldPublic, int32_t) = 6;
    PRAVIX_FIELD(tuningB, pravix::kFieldPublic, int32_t) = 15;
    PRAVIX_FIELD(tuningC, pravix::kFieldPublic, int32_t) = 20;
    PRAVIX_FIELD(tuningD, pravix::kFieldPublic, int32_t) = 25;
    PRAVIX_FIELD(tuningE, pravix::kFieldPublic, int32_t) = 40;
    // The entry's set-up starts the clock and clears the fast-forward; each frame marks its use.
    PRAVIX_FIELD(startRealtime, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(fastForwardUsed, pravix::kFieldPublic, bool) = false;
    // The scene's: shown while the board changes to a transition board.
    PRAVIX_FIELD(transitionObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Seconds touches have been down during the intro: each frame.
    PRAVIX_FIELD(touchHoldTime, pravix::kFieldPublic, float) = 0;
    // The units set aside by the withdrawal watcher; leaving takes a unit out of them too.
    PRAVIX_FIELD(spareUnits, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridUnit>>>);
    // Behaviours whose round routine the round loop runs once a round: the round actors add themselves.
    PRAVIX_FIELD(roundActors, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<RoundActor>>>);
    // Stored with a victory's result.
    PRAVIX_FIELD(battleResultFlag, pravix::kFieldPublic, bool) = false;
    // The scene's: whether the director's lines are typed and wait for the player.
    PRAVIX_FIELD(typedText, pravix::kFieldPublic, bool) = false;

#include "managed/game/state/GameStateHubUnits.h"

#include "managed/game/state/GameStateHubRounds.h"

#include "managed/game/state/GameStateHubRecords.h"

#include "managed/game/state/GameStateHubScripts.h"

#include "managed/game/state/GameStateHubBoard.h"

#include "managed/game/state/GameStateHubPresentation.h"

private:
    static inline pravix::Ref<GameStateHub> instance;
};
} // namespace Game
